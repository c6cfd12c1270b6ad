// The message bodies as a reader meets them: collapsing above the limit with "Xem thêm" /
// "Thu gọn", the system line, markdown with its chip and copy button, the plain texts of HTML
// and markdown, and hostile markup and links that stay inert.
#include "chat_screens_support.h"
#include "chatting/screens/content/chat_selectable_text.h"
#include "chatting/screens/content/expandable_html.h"
#include "chatting/screens/content/expandable_html_system.h"
#include "chatting/screens/content/expandable_markdown.h"
#include "chatting/screens/content/expandable_text.h"
#include "chatting/screens/text/chat_html_text.h"
#include "chatting/screens/text/chat_links.h"
#include "chatting/screens/text/chat_markdown.h"
#include "support/async.h"
#include "support/screenshots.h"
#include "ui/html/my_html_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::chatting;
using namespace zara::chatting::test;

namespace {

// Builds a body whose height grows with the paragraph count, so a test can push it past a limit.
QString longHtml(int paragraphs)
{
    QString html;
    for (int i = 0; i < paragraphs; ++i)
        html += QStringLiteral("<p>Đoạn %1: khách hỏi về đơn hàng và thời gian giao.</p>").arg(i);
    return html;
}

// Returns a single run such as "chữ0 chữ1 ", which can wrap at its spaces, so its height depends
// on the width it is given.
QList<ChatTextSpan> words(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("chữ%1 ").arg(i);
    return {ChatTextSpan{text}};
}

} // namespace

TEST(ExpandableHtml, CollapsesAbove230PixelsAndTogglesOnTap)
{
    ChatStage stage({400, 900});
    auto *tall = stage.hold(new ExpandableHtml(longHtml(30), unit(), unit()));
    auto *shortBody =
        stage.hold(new ExpandableHtml(QStringLiteral("<b>Xin chào</b>"), unit(), unit()));
    stage.addStretch();
    stage.show();
    // Lets pending layout and measuring events run; the heights checked below mean nothing until
    // the body has been measured.
    zara::test::spin(20);

    ASSERT_TRUE(tall->isMeasured());
    EXPECT_TRUE(tall->isOverflowing());
    // unit() returns its argument unchanged, so the limit comes out as exactly 230 pixels.
    EXPECT_EQ(tall->collapsedHeight(), 230);
    EXPECT_EQ(tall->shownBodyHeight(), 230);
    EXPECT_EQ(tall->labelText(), QStringLiteral("Xem thêm"));
    // While collapsed, the body lets mouse events through to what lies around it, so a click on
    // the text or a link in it counts as a tap that expands.
    EXPECT_TRUE(tall->body()->testAttribute(Qt::WA_TransparentForMouseEvents));
    zara::test::saveScreenshot(stage.window.get(),
                               QStringLiteral("chat_expandable_html_collapsed"));

    tall->tap();
    EXPECT_TRUE(tall->isExpanded());
    EXPECT_GT(tall->shownBodyHeight(), 230);
    EXPECT_EQ(tall->labelText(), QStringLiteral("Thu gọn"));
    tall->tap();
    EXPECT_EQ(tall->labelText(), QStringLiteral("Xem thêm"));

    EXPECT_TRUE(shortBody->isMeasured());
    EXPECT_FALSE(shortBody->isOverflowing());
    EXPECT_EQ(shortBody->labelText(), QString());
    shortBody->tap(); // a tap on a short body changes nothing
    EXPECT_FALSE(shortBody->isExpanded());
}

TEST(ExpandableText, ABodyExactlyAsTallAsTheLimitDoesNotCollapse)
{
    // The body's height at the stage's width decides; one pixel less makes it overflow.
    ChatStage probe({400, 300});
    // Font, size and line height must match what ExpandableText uses for its own body, or the
    // height measured here would not be the point where it starts to overflow.
    auto *measure =
        probe.hold(new ChatSelectableText(words(60), AppFonts::inter(14), 0xFF000000, 1.6));
    probe.show();
    // The text takes at most 72 % of the window's width.
    const int full = measure->heightForWidth(int(400 * 0.72));
    // Guards the probe: at 288 pixels (400 * 0.72) the sixty words must wrap to a real height, or
    // the limits taken from it would prove nothing.
    ASSERT_GT(full, 40);

    struct Case
    {
        int limit;
        bool overflowing;
        QString label;
    };
    // The comparison is strict: a body of height full fits a limit of full, and a limit of full -
    // 1 is exceeded by a single pixel.
    const Case cases[] = {{full, false, QString()}, {full - 1, true, QStringLiteral("See more")}};
    for (const Case &c : cases) {
        // The width must equal the probe's 400, since another width would wrap the words
        // differently and change the height. English also shows that the label follows the stage's
        // language.
        ChatStage stage({400, 600}, QLocale::English);
        auto *view = stage.hold(new ExpandableText(words(60), c.limit, unit()));
        stage.addStretch();
        stage.show();
        zara::test::spin(10);
        EXPECT_TRUE(view->isMeasured());
        EXPECT_EQ(view->isOverflowing(), c.overflowing) << c.limit;
        EXPECT_EQ(view->labelText(), c.label) << c.limit;
    }
}

TEST(ExpandableText, ExpandedTextIsSelectableAndATapCollapsesIt)
{
    ChatStage stage({400, 600});
    auto *view = stage.hold(new ExpandableText(words(80), 40, unit()));
    stage.addStretch();
    stage.show();
    zara::test::spin(10);
    // Must hold before the tap, because a body that does not overflow ignores taps.
    ASSERT_TRUE(view->isOverflowing());
    view->tap();
    EXPECT_EQ(view->labelText(), QStringLiteral("Thu gọn"));
    EXPECT_TRUE(view->text()->textInteractionFlags() & Qt::TextSelectableByMouse);
    // Selectable text takes the mouse itself, so an expanded body collapses through the text's own
    // signal instead of a tap on the surrounding view.
    Q_EMIT view->text()->tapped(); // a click that selected nothing
    EXPECT_FALSE(view->isExpanded());
    EXPECT_EQ(view->labelText(), QStringLiteral("Xem thêm"));
}

TEST(ExpandableHtmlSystem, CollapsedShowsOneLineOfTimeAndPlainText)
{
    ChatStage stage({360, 600});
    // The tags inside the first paragraph check that its pieces join into plain text, and the four
    // further paragraphs make the body too long for one line.
    auto *view = stage.hold(new ExpandableHtmlSystem(
        QStringLiteral("09:41"),
        QStringLiteral("<p>Phiếu <b>#12</b> đã được giao</p>") + longHtml(4), 20, unit(), unit()));
    stage.addStretch();
    stage.show();
    zara::test::spin(20);
    ASSERT_TRUE(view->isOverflowing());
    EXPECT_EQ(view->labelText(), QString()); // no "Xem thêm" while folded
    EXPECT_EQ(view->lineTime(), QStringLiteral("09:41"));
    EXPECT_TRUE(view->lineText().startsWith(QStringLiteral("Phiếu #12 đã được giao")));
    // The ellipsis shows that the line was cut to fit instead of wrapping.
    EXPECT_TRUE(view->lineText().endsWith(QStringLiteral("…")));
    zara::test::saveScreenshot(stage.window.get(), QStringLiteral("chat_html_system_line"));
    view->tap();
    EXPECT_EQ(view->labelText(), QStringLiteral("Thu gọn"));
}

TEST(ExpandableMarkdown, ShowsTheChipAndCopiesTheSource)
{
    // Mixes a fence that names a language, bold text and inline code, so that the chip, the copied
    // source and the shown text each have something to prove.
    const QString source =
        QStringLiteral("Kết quả:\n\n```json\n{\"ok\": true}\n```\n\n**Đã xong** và `mã`");
    ChatStage stage({500, 600});
    auto *view = stage.hold(new ExpandableMarkdown(QStringLiteral("10:05"), source, unit(), unit()),
                            Qt::AlignLeft);
    stage.addStretch();
    stage.show();
    zara::test::spin(20);
    ASSERT_NE(view->chip(), nullptr);
    EXPECT_EQ(view->chip()->text(), QStringLiteral("json"));
    ASSERT_NE(view->copyButton(), nullptr);
    zara::test::saveScreenshot(stage.window.get(), QStringLiteral("chat_markdown"));

    // Cleared first so that text left by an earlier test cannot satisfy the check.
    QApplication::clipboard()->clear();
    view->copyButton()->click();
    EXPECT_EQ(QApplication::clipboard()->text(), source); // fences and markers included

    // The shown text: blocks run together, without the markers.
    const QString shown = view->text()->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Kết quả:{\"ok\": true}")));
    EXPECT_FALSE(shown.contains(QStringLiteral("```")));
    EXPECT_FALSE(shown.contains(QStringLiteral("**")));
}

TEST(ExpandableMarkdown, EmptyAndFenceWithoutWord)
{
    ChatStage stage;
    auto *empty =
        stage.hold(new ExpandableMarkdown(QStringLiteral("10:05"), QString(), unit(), unit()));
    auto *plainFence = stage.hold(new ExpandableMarkdown(
        QStringLiteral("10:05"), QStringLiteral("```\ncode\n```"), unit(), unit()));
    stage.show();
    // The label is found by its object name, so renaming it in the widget breaks this lookup.
    const auto *label = empty->findChild<QLabel *>(QStringLiteral("emptyMarkdown"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Không có nội dung"));
    // With no source there is nothing to copy, so the button is not created at all.
    EXPECT_EQ(empty->copyButton(), nullptr);
    // A fence without a language word gets no chip, not an empty one.
    EXPECT_EQ(plainFence->chip(), nullptr);
}

TEST(ChatMarkdown, TopLevelBlocksBecomeRuns)
{
    struct Case
    {
        QString markdown;
        QString text;
        int weight;
        bool monospace;
    };
    const Case cases[] = {
        {QStringLiteral("một\n\nhai"), QStringLiteral("mộthai"), 400, false},
        // A line of bold text is a paragraph: shown plain.
        {QStringLiteral("**đậm**"), QStringLiteral("đậm"), 400, false},
        {QStringLiteral("# Tiêu đề"), QStringLiteral("Tiêu đề"), 400, false},
        {QStringLiteral("<div>x</div>"), QStringLiteral("<div>x</div>"), 400, false},
    };
    for (const Case &c : cases) {
        const auto spans = ChatMarkdown::markdownToSpans(c.markdown, 0xFFEEEEEE);
        // plainText joins the runs with nothing between them, which is why two paragraphs read as
        // "mộthai".
        EXPECT_EQ(ChatTextSpan::plainText(spans), c.text) << c.markdown.toStdString();
        for (const auto &span : spans)
            EXPECT_EQ(span.weight, c.weight);
    }
    // Raw HTML in markdown is shown as text, never as markup.
    const auto html = ChatTextSpan::toHtml(
        ChatMarkdown::markdownToSpans(QStringLiteral("<script>x()</script>"), 0));
    // Covers both stages: the markdown pass keeps the tag as plain text, and toHtml then escapes
    // it.
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));

    // Only the first fence's word counts, so dart wins over the later js. A bare fence gives no
    // value instead of an empty string, and a space before the backticks keeps the line from
    // counting as a fence.
    EXPECT_EQ(ChatMarkdown::extractFirstCodeLang(QStringLiteral("a\n```dart\nx\n```\n```js")),
              QStringLiteral("dart"));
    EXPECT_EQ(ChatMarkdown::extractFirstCodeLang(QStringLiteral("```\nx\n```")), std::nullopt);
    EXPECT_EQ(ChatMarkdown::extractFirstCodeLang(QStringLiteral(" ```js")), std::nullopt);
}

TEST(ChatHtmlText, PlainTextOfTheBody)
{
    // Line breaks and paragraph ends add no separator, entities are decoded, and the title in the
    // head is not part of the text.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("hai<br>từ"), QStringLiteral("haitừ")},
        {QStringLiteral("chữ thường"), QStringLiteral("chữ thường")},
        {QString(), QString()},
        {QStringLiteral("<p>a</p><p>b</p>"), QStringLiteral("ab")},
        {QStringLiteral("Tom &amp; Jerry &lt;3"), QStringLiteral("Tom & Jerry <3")},
        {QStringLiteral("<b>"), QString()},
        {QStringLiteral("<head><title>t</title></head>"), QString()},
    };
    for (const auto &[html, text] : cases)
        EXPECT_EQ(ChatHtmlText::htmlToPlainText(html), text) << html.toStdString();
    // Deep nesting neither crashes nor loses the text.
    const QString deep = QString(QStringLiteral("<i>")).repeated(20000) + QStringLiteral("x");
    // The 20,000 tags are never closed, so each one nests inside the one before.
    EXPECT_EQ(ChatHtmlText::htmlToPlainText(deep), QStringLiteral("x"));
}

// Markup that the parser would read in quadratic time or memory, or free by deep recursion, is
// read by the linear pass: the same text for the common shapes, and a row stops at its length.
TEST(ChatHtmlText, LargeMarkupIsReadInOnePass)
{
    // Padding that carries tags but no text: it pushes a short sample over the tag limit while the
    // expected text stays the same.
    const QString many = QStringLiteral("<i></i>").repeated(ChatHtmlText::MaxParsedTags);
    // A "<" before a space is text, and a comment vanishes with the tags inside it, leaving the
    // spaces on both sides. Numeric references are decoded, with zero becoming U+FFFD, while
    // unknown names and an entity without its semicolon stay as written. A ">" inside quotes does
    // not end a tag, and an unclosed tag or quote takes its own characters out of the text.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("<p>Tom &amp; Jerry &lt;3 &quot;x&quot;&nbsp;</p>"),
         QStringLiteral("Tom & Jerry <3 \"x\"\u00A0")},
        {QStringLiteral("a < b <!-- <b>gone</b> --> c"), QStringLiteral("a < b  c")},
        {QStringLiteral("&#x1F600;&#65;&#0;&bogus; &amp"),
         QStringLiteral("\U0001F600A\uFFFD&bogus; &amp")},
        {QStringLiteral("x<b"), QStringLiteral("x")},
        {QStringLiteral("<div title=\"a>b\" x='>'>t</div><a b=\"c>"), QStringLiteral("t")},
    };
    for (const auto &[html, text] : cases) {
        const QString large = html + many;
        // Without this the samples might go through the parser, and the linear pass would go
        // untested.
        ASSERT_TRUE(ChatHtmlText::tooLargeToParse(large));
        EXPECT_EQ(ChatHtmlText::documentText(large), text) << html.toStdString();
        EXPECT_EQ(ChatHtmlText::htmlToPlainText(large), text) << html.toStdString();
    }
    EXPECT_FALSE(ChatHtmlText::tooLargeToParse(QStringLiteral("<p>a</p>")));
    // Length alone is enough: this text has no tags and is one character over the limit.
    EXPECT_TRUE(ChatHtmlText::tooLargeToParse(QString(ChatHtmlText::MaxParsedLength + 1, 'a')));

    // The shapes that froze or ended the program: 60,000 characters of <q>, 100,000 <div>,
    // 400,000 nested <q>.
    const QString hostile[] = {
        QStringLiteral("<q>").repeated(20000) + QStringLiteral("x"),
        QStringLiteral("<div>").repeated(100000) + QStringLiteral("x"),
        QStringLiteral("<q>").repeated(400000) + QStringLiteral("x"),
    };
    for (const QString &html : hostile) {
        // Both entry points are tried, since each must avoid the parser for such input.
        EXPECT_EQ(ChatHtmlText::documentText(html), QStringLiteral("x"));
        EXPECT_EQ(ChatHtmlText::htmlToPlainText(html), QStringLiteral("x"));
    }

    // A row converts no more than it shows, parsed or not.
    for (const QString &html : {QStringLiteral("<b>%1</b>").arg(QString(5000, 'a')),
                                QStringLiteral("<b>%1</b>").arg(QString(200000, 'a'))}) {
        // Equality, not just an upper bound: both bodies are longer than a row, so both must be
        // cut at exactly RowLength.
        EXPECT_EQ(ChatHtmlText::documentText(html, ChatHtmlText::RowLength).size(),
                  ChatHtmlText::RowLength);
        // Without a length nothing is cut. The 7 is the markup, "<b>" and "</b>", so 5007
        // characters of source give 5000 of text.
        EXPECT_EQ(ChatHtmlText::documentText(html).size(), html.size() - 7);
    }
}

TEST(ChatContent, ScriptsEventsAndForeignLinksAreInert)
{
    // Becomes the global launcher for the length of this test, so it must exist before a link is
    // opened; the allowed links are then recorded instead of starting a browser.
    RecordingLauncher launcher;
    const QString hostile =
        QStringLiteral("<script>alert('x')</script><b onclick=\"steal()\">đậm</b>"
                       "<a href=\"javascript:alert(1)\">js</a> <a href=\"file:///etc/passwd\">f</a>"
                       " <a href=\"https://crm.example.vn/a\">ok</a><style>b{}</style>"
                       "<iframe src=\"https://x.example\"></iframe><form><input></form>");
    ChatStage stage;
    auto *view = stage.hold(new ExpandableHtml(hostile, unit(), unit()));
    stage.show();
    QString markup;
    // Gathers what the text widgets really hold after conversion, not the source that was passed
    // in.
    for (auto *block : view->html()->findChildren<QTextBrowser *>())
        markup += block->toHtml();
    for (const char *gone : {"alert", "onclick", "steal", "javascript:", "file:", "iframe"})
        EXPECT_FALSE(markup.contains(QLatin1String(gone), Qt::CaseInsensitive)) << gone;
    // Checks that the harmless text survives; an empty body would pass all the checks above.
    EXPECT_TRUE(view->html()->plainText().contains(QStringLiteral("đậm")));

    // Taps on links: only http and https leave the program.
    const std::pair<const char *, bool> links[] = {
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"data:text/html,x", false},
        {"mailto:a@b.vn", false},
        {"https://crm.example.vn/a", true},
        {"http://crm.example.vn/b", true},
        {"https://", false},
    };
    for (const auto &[link, opens] : links)
        EXPECT_EQ(ChatLinks::open(QUrl(QString::fromLatin1(link))), opens) << link;
    // Exactly the two web links were recorded, so the refused ones never reached the launcher.
    EXPECT_EQ(launcher.opened.size(), 2);

    // A text run's link through the selectable text goes the same way.
    auto *text = stage.hold(
        new ChatSelectableText({ChatTextSpan{QStringLiteral("mở"), 400, false, false, 0, 0,
                                             QUrl(QStringLiteral("javascript:alert(1)"))}},
                               AppFonts::inter(14), 0xFF000000, 1.6));
    EXPECT_FALSE(text->tapLink(QUrl(QStringLiteral("javascript:alert(1)"))));
    // Still the two from before: the selectable text applies the same rule and hands nothing over.
    EXPECT_EQ(launcher.opened.size(), 2);
}

TEST(ChatTextSpan, TextsAreEscaped)
{
    // One run carries markup in its text, the other carries quotes and angle brackets in its link
    // address.
    const QString html =
        ChatTextSpan::toHtml({ChatTextSpan{QStringLiteral("<img src=x onerror=alert(1)>")},
                              ChatTextSpan{QStringLiteral("link"), 700, false, false, 0, 0,
                                           QUrl(QStringLiteral("https://a.vn/?q=\"x\"&y=<z>"))}});
    EXPECT_FALSE(html.contains(QStringLiteral("<img")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;img")));
    // A raw quote from the address would end the link's attribute early and let the rest be read
    // as markup.
    EXPECT_FALSE(html.contains(QStringLiteral("\"x\"")));
}
