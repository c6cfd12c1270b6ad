/*
 * Checks how HTML is filtered, cut into blocks and shown. The sanitizer tests compare strings:
 * sanitize() gives filtered markup, and split() gives markup blocks with the pictures between
 * them. The widget tests build a view from such HTML and follow its links and pictures. Link taps
 * end in a recording launcher set as the global one, so no browser opens. Pictures come from a
 * test server that serves one address and lets another fail, and the stage's route count tells
 * whether a tap opened the viewer.
 */
#include "image_test_support.h"
#include "manual_ui_clock.h"
#include "platform/widgets/url_launcher.h"
#include "sheet_test_stage.h"
#include "ui/html/html_picture.h"
#include "ui/html/html_sanitizer.h"
#include "ui/html/my_html_widget.h"
#include "ui/images/network_picture.h"
#include "ui/images/shimmer_image_card.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/viewer/image_view.h"
#include "ui_test_support.h"

#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// Records what would have been opened outside the application.
class RecordingLauncher final : public UrlLauncher
{
public:
    QList<QUrl> opened;
    RecordingLauncher() { UrlLauncher::setGlobal(this); }
    ~RecordingLauncher() override { UrlLauncher::setGlobal(nullptr); }

protected:
    // Returning true stands for a successful launch. A false from tapUrl() in the test below
    // therefore comes from a check made before this point.
    bool launchExternally(const QUrl &url) override
    {
        opened << url;
        return true;
    }
};

} // namespace

TEST(HtmlSanitizer, HostileMarkupRendersInert)
{
    struct Case
    {
        const char *what;
        QString html;
        QString expected;
    };
    // Some elements vanish with their content (script, style, form, iframe), an unknown one loses
    // its tags but keeps its text, and a refused attribute goes while its element stays. Entities
    // are decoded before an address is judged, so "jav&#x61;script&colon;" is read as
    // "javascript:". Tabs, line breaks and control characters are removed first, so "ht\ttps" is
    // kept as "https". A space inside the scheme is not removed, so "ht tps" is no http address
    // and the link is dropped.
    const Case cases[] = {
        {"script with content", "<p>a<script>alert(1)</script>b</p>", "<p>ab</p>"},
        {"script in capitals, unterminated", "x<SCRIPT>alert(1)", "x"},
        {"style element", "<style>p{color:red}</style><b>t</b>", "<b>t</b>"},
        {"event attribute", "<p onclick=\"steal()\" title=\"t\">x</p>", "<p title=\"t\">x</p>"},
        {"javascript link", "<a href=\"javascript:alert(1)\">x</a>", "<a>x</a>"},
        {"obfuscated javascript link", "<a href=\"jav&#x61;script&colon;alert(1)\">x</a>",
         "<a>x</a>"},
        {"javascript with a tab", "<a href=\"java\tscript:x\">y</a>", "<a>y</a>"},
        {"http link kept", "<a href=\"https://a.vn/x?a=1&amp;b=2\">x</a>",
         "<a href=\"https://a.vn/x?a=1&amp;b=2\">x</a>"},
        {"relative link dropped", "<a href=\"/admin\">x</a>", "<a>x</a>"},
        {"form and its fields", "<form action=\"/x\"><input name=a>t</form>ok", "ok"},
        {"iframe", "<iframe src=\"https://x\">in</iframe>ok", "ok"},
        {"style with url", "<span style=\"background:url(https://t/x)\">x</span>",
         "<span>x</span>"},
        {"safe style kept", "<span style=\"color: red\">x</span>",
         "<span style=\"color: red\">x</span>"},
        {"comment", "a<!-- <script>x</script> -->b", "ab"},
        {"unknown element keeps its text", "<marquee>hi</marquee>", "hi"},
        {"unclosed elements are closed", "<b><i>x", "<b><i>x</i></b>"},
        {"stray closing tag", "x</div>y", "xy"},
        {"lone angle bracket", "1 < 2", "1 &lt; 2"},
        {"quote in attribute", "<p title='a\"b'>x</p>", "<p title=\"a&quot;b\">x</p>"},
        {"data picture dropped", "<img src=\"data:image/png;base64,AAAA\">x", "x"},
        // Addresses are written as they were checked.
        {"tab inside a link", "<a href=\"ht\ttps://a.vn/x\">y</a>",
         "<a href=\"https://a.vn/x\">y</a>"},
        {"line break and control characters", "<a href=\" https://a.vn/\n\x01x&#13;\">y</a>",
         "<a href=\"https://a.vn/x\">y</a>"},
        {"encoded tab in a picture", "<img src=\"https://h/p&#9;.png\">",
         "<img src=\"https://h/p.png\">"},
        {"space inside the scheme", "<a href=\"ht tps://a.vn\">y</a>", "<a>y</a>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HtmlSanitizer::sanitize(c.html), c.expected) << c.what;
}

TEST(HtmlSanitizer, PicturesSplitTheMarkupAndReopenTheOpenElements)
{
    // The picture stands inside two open elements. The block before it must close them and the
    // block after it must open them again, or neither would be whole markup by itself. The last
    // picture has no address and gives no block, hence three blocks and not four.
    const auto blocks =
        HtmlSanitizer::split("<div><b>one<img src=\"https://h/p.png\" onerror=\"x()\">two</b></div>"
                             "<img alt=\"none\">");
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], (HtmlBlock{HtmlBlock::Kind::markup, "<div><b>one</b></div>", {}}));
    // A picture block carries the address alone; the event attribute is gone.
    EXPECT_EQ(blocks[1], (HtmlBlock{HtmlBlock::Kind::image, {}, "https://h/p.png"}));
    EXPECT_EQ(blocks[2], (HtmlBlock{HtmlBlock::Kind::markup, "<div><b>two</b></div>", {}}));
}

TEST(HtmlSanitizer, DeepNestingAndManyPicturesGiveBoundedMarkup)
{
    // Thousands of open elements repeated after each of thousands of pictures, then closing
    // tags that match nothing.
    QString html;
    // These elements are left open on purpose. With no limit, 2000 of them would be opened again
    // after each of 2000 pictures, at 16 characters a tag: some 64 million characters of opening
    // tags.
    for (int i = 0; i < 2000; ++i)
        html += QStringLiteral("<span title=\"t\">a");
    for (int i = 0; i < 2000; ++i)
        html += QStringLiteral("<img src=\"https://h/p.png\">x");
    for (int i = 0; i < 2000; ++i)
        html += QStringLiteral("</b>");
    const auto blocks = HtmlSanitizer::split(html);
    // Adds up the markup of all blocks, since the growth comes from the repeated tags and not from
    // one large block.
    qsizetype markup = 0;
    int pictures = 0;
    for (const HtmlBlock &block : blocks) {
        markup += block.html.size();
        pictures += block.kind == HtmlBlock::Kind::image ? 1 : 0;
    }
    // The bound is relative to the input, which is 98,000 characters here, so the output may reach
    // 3,920,000.
    EXPECT_LE(markup, 40 * html.size());
    EXPECT_EQ(pictures, HtmlSanitizer::MaxPictures);
    ASSERT_FALSE(blocks.empty());
    // The first block ends at the first picture, so its opening tags are those of the nested
    // elements, cut off at the depth limit.
    EXPECT_EQ(blocks.front().html.count(QStringLiteral("<span")),
              qsizetype(HtmlSanitizer::MaxDepth));
    // What stays is still balanced.
    EXPECT_EQ(blocks.front().html.count(QStringLiteral("<span")),
              blocks.front().html.count(QStringLiteral("</span>")));
}

TEST(MyHtmlWidget, LinksAreBrandRedAndOpenOnlyOverHttp)
{
    RecordingLauncher launcher;
    // The first link brings its own blue, which the view has to override with its link colour.
    MyHtmlWidget view("<p>Xem <a href=\"https://zara.vn/a\" style=\"color:blue\">trang</a> và "
                      "<a href=\"mailto:a@b.vn\">thư</a></p>",
                      unitSy(), unitSx());
    view.resize(400, 200);
    view.show();
    // Without pictures the markup is not split, so a single text block holds it all.
    ASSERT_EQ(view.blocks().size(), 1);
    auto *text = qobject_cast<QTextBrowser *>(view.blocks().first());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(view.plainText(), "Xem trang và thư");
    int anchors = 0;
    // Link colours are stored with the text fragments, so the walk goes through the blocks and the
    // fragments inside them. The mail link is coloured too, although tapping it is refused.
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isAnchor())
                continue;
            ++anchors;
            EXPECT_EQ(f.foreground().color(), QColor(0xC8, 0x44, 0x25));
            EXPECT_EQ(f.underlineColor(), QColor(0xC8, 0x44, 0x25));
        }
    // Without this count the colour checks would also pass if no link were found.
    EXPECT_EQ(anchors, 2);

    EXPECT_TRUE(view.tapUrl(QUrl("https://zara.vn/a")));
    EXPECT_FALSE(view.tapUrl(QUrl("mailto:a@b.vn"))) << "no Part asks for mail links here";
    EXPECT_FALSE(view.tapUrl(QUrl("javascript:alert(1)")));
    EXPECT_FALSE(view.tapUrl(QUrl("file:///etc/passwd")));
    // Only the https link got as far as the launcher; the three refused addresses left no trace in
    // the list.
    EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl("https://zara.vn/a")});
}

TEST(MyHtmlWidget, PicturesLoadBehindTheSheenAndOpenTheViewer)
{
    test::PictureServer server;
    const QString good = server.serve("/pic.png", {200, 100});
    // This address is not served, so its picture ends in the failed state.
    const QString bad = server.backend.url("/missing.png");
    test::SheetStage stage;
    auto *view =
        new MyHtmlWidget(QStringLiteral("<p>a</p><img src=\"%1\"><img src=\"%2\">").arg(good, bad),
                         unitSy(), unitSx(), std::nullopt, stage.page);
    view->setGeometry(0, 0, 400, 800);
    view->show();
    const auto pictures = view->pictures();
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_TRUE(pictures[0]->shimmer()->isVisibleTo(pictures[0])) << "a sheen while loading";
    // The tag joins the address with the view's own pointer in hex, so the same picture in two
    // views gets two different tags.
    EXPECT_EQ(pictures[0]->heroTag(), good + " - " + QString::number(quintptr(view), 16));
    // Both loads have to settle, one as loaded and one as failed, because the heights checked
    // below depend on the outcome.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return pictures[0]->picture()->state() == NetworkPicture::State::loaded &&
                   pictures[1]->picture()->state() == NetworkPicture::State::failed;
        },
        10000));
    test::spin(10);
    EXPECT_EQ(pictures[0]->width(), view->width()) << "full width";
    // The picture is 200 by 100, so its height is half its width: 400 gives 200. The tolerance of
    // 1 allows for rounding to whole pixels.
    EXPECT_NEAR(pictures[0]->height(), pictures[0]->width() / 2.0, 1) << "natural height";
    // A broken picture has no size of its own, so it gets a fixed height of 120 scaled units.
    EXPECT_EQ(pictures[1]->height(), px(unitSy()(120)));
    EXPECT_TRUE(pictures[1]->brokenBox()->isVisibleTo(pictures[1]));

    // Even the broken one opens the viewer with its address.
    test::click(pictures[1]);
    test::spin(10);
    ASSERT_EQ(stage.routeCount(), 2);
    auto *route = qobject_cast<ModalSheetRoute *>(stage.navigator->topRoute());
    ASSERT_NE(route, nullptr);
    auto *viewer = qobject_cast<ImageView *>(route->content());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->options().url, bad);
    // The viewer is given the width that the picture has in the page.
    EXPECT_EQ(viewer->options().width, double(pictures[1]->width()));
}

// Content anyone may write (a ticket's, a task's): its pictures fetch nothing when the view
// shows; a box with a picture icon stands in until a tap loads the picture, and a later tap opens
// the viewer as before.
TEST(MyHtmlWidget, PicturesOnTapLoadOnlyWhenTapped)
{
    test::PictureServer server;
    const QString good = server.serve("/pic.png", {200, 100});
    test::SheetStage stage;
    auto *view =
        new MyHtmlWidget(QStringLiteral("<p>a</p><img src=\"%1\">").arg(good), unitSy(), unitSx(),
                         std::nullopt, stage.page, MyHtmlWidget::Pictures::onTap);
    view->setGeometry(0, 0, 400, 800);
    view->show();
    const auto pictures = view->pictures();
    ASSERT_EQ(pictures.size(), 1);
    HtmlPicture *picture = pictures[0];
    // Time for an unwanted request to reach the server; without it the empty list below would
    // prove little.
    test::spin(300);
    EXPECT_TRUE(server.backend.requests().isEmpty()) << "nothing fetched before a tap";
    // The loading widget does not exist before the tap, so callers have to expect null from
    // picture() in this mode.
    EXPECT_EQ(picture->picture(), nullptr);
    EXPECT_TRUE(picture->tapToLoadBox()->isVisibleTo(picture));
    EXPECT_EQ(picture->height(), px(unitSy()(120)));

    test::click(picture);
    // The tap creates the loading widget at once, so it can be checked without a wait, although
    // the picture itself arrives later.
    ASSERT_NE(picture->picture(), nullptr);
    EXPECT_EQ(stage.routeCount(), 1) << "the first tap loads, it opens nothing";
    ASSERT_TRUE(test::waitUntil(
        [&] { return picture->picture()->state() == NetworkPicture::State::loaded; }, 10000));
    test::spin(10);
    // The one tap caused one request, so showing the picture did not fetch it a second time.
    EXPECT_EQ(server.backend.requests().size(), 1);
    EXPECT_FALSE(picture->tapToLoadBox()->isVisibleTo(picture));
    EXPECT_NEAR(picture->height(), picture->width() / 2.0, 1);
    // Once the picture is loaded, a tap has its usual meaning and puts the viewer on a second
    // route.
    test::click(picture);
    test::spin(10);
    EXPECT_EQ(stage.routeCount(), 2);
}
