// Outside text on the kit's labels and tool tips stays text, and the screenshot helper's check
// catches a label or text view that reads markup without being marked as sanitised.
#include "support/screenshots.h"
#include "ui/text/plain_label.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace zara;

namespace {

// A picture on disk that a label reading markup would load and grow to.
QString bigPicture(const QTemporaryDir &dir)
{
    // The picture lies inside the caller's temporary folder, so it goes away with that
    // QTemporaryDir, which has to outlive every use of the returned path.
    const QString path = dir.filePath(QStringLiteral("big.png"));
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(image.save(path));
    return path;
}

} // namespace

// Each text goes in once through the constructor and once through setText, since either way could
// leave the label guessing the format from the text.
TEST(OutsideText, LabelsAndToolTipsShowMarkupAsText)
{
    QTemporaryDir dir;
    const QString picture = bigPicture(dir);
    QString escapedPath = picture;
    // Character references stand in for the slashes, so /tmp/big.png becomes &#47;tmp&#47;big.png.
    // A reader of markup would decode that back to the real path and load the picture.
    escapedPath.replace(QLatin1Char('/'), QStringLiteral("&#47;"));
    const QString hostile[] = {
        QStringLiteral("<u>Boss</u>"),
        QStringLiteral("<img src=%1>").arg(picture),
        QStringLiteral("<img src=\"file:%1\">").arg(QString(picture).replace('/', "%2F")),
        QStringLiteral("<img src=%1>").arg(escapedPath),
        QStringLiteral("<b>Lan</b> <a href=\"https://x.example\">x</a>"),
    };
    for (const QString &text : hostile) {
        PlainLabel made(text);
        PlainLabel set;
        set.setText(text);
        for (PlainLabel *label : {&made, &set}) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << text.toStdString();
            EXPECT_EQ(label->text(), text);
            // One line of text, the tags in it; never the picture's 300 pixels.
            EXPECT_LT(label->sizeHint().height(), 3 * label->fontMetrics().height())
                << text.toStdString();
            EXPECT_GE(label->sizeHint().width(),
                      label->fontMetrics().horizontalAdvance(QStringLiteral("<u>")));
        }
        // A tool tip of the text reads as the text itself.
        QTextDocument tip;
        // Parsing the tool tip as HTML and reading it back gives what a user would see. Unescaped,
        // "<u>Boss</u>" would come back as "Boss", without its tags.
        tip.setHtml(OutsideText::toolTip(text));
        EXPECT_EQ(tip.toPlainText(), text);
        EXPECT_FALSE(OutsideText::toolTip(text).contains(QLatin1String("<img")));
    }
    // Text without markup characters comes back unchanged, and an empty text stays empty, so no
    // wrapping is added around either.
    EXPECT_EQ(OutsideText::toolTip(QStringLiteral("Nguyễn Văn Lan")),
              QStringLiteral("Nguyễn Văn Lan"));
    EXPECT_EQ(OutsideText::toolTip(QString()), QString());
}

TEST(OutsideText, ScreenshotCheckNamesLabelsThatReadMarkup)
{
    QWidget screen;
    auto *column = new QVBoxLayout(&screen);
    column->addWidget(new PlainLabel(QStringLiteral("<u>Boss</u>")));
    auto *sanitised = new QLabel(QStringLiteral("<b>Tên</b>: Lan"));
    OutsideText::markSanitisedHtml(sanitised);
    column->addWidget(sanitised);
    auto *view = new QTextBrowser;
    OutsideText::markSanitisedHtml(view);
    column->addWidget(view);
    auto *hidden = new QLabel(QStringLiteral("hidden"));
    column->addWidget(hidden);
    // This label is unmarked and in the default format, like the "automatic" case below. Hidden,
    // it must not be reported.
    hidden->hide();
    screen.show();
    // The screen has to pass before any offender is added, so that the failures below can only
    // come from the offender.
    test::expectPlainTextViews(&screen, QStringLiteral("clean"));

    struct Case
    {
        const char *what;
        std::function<QWidget *()> make;
        const char *named;
    };
    const Case cases[] = {
        {"automatic", [] { return new QLabel(QStringLiteral("Lan")); }, "reads markup"},
        {"rich",
         [] {
             // Starting from a PlainLabel shows that the check goes by the format in force and not
             // by the class.
             auto *label = new PlainLabel(QStringLiteral("Lan"));
             label->setTextFormat(Qt::RichText);
             return label;
         },
         "reads markup"},
        {"view", [] { return new QTextBrowser; }, "text view not marked"},
    };
    for (const Case &c : cases) {
        QWidget *offender = c.make();
        column->addWidget(offender);
        // The screen is already shown, and a widget added to its layout does not become visible at
        // once, so it is shown by hand before the check looks.
        offender->show();
        SCOPED_TRACE(c.what);
        // The macro passes only on exactly one non-fatal failure whose message contains c.named.
        EXPECT_NONFATAL_FAILURE(test::expectPlainTextViews(&screen, QStringLiteral("screen")),
                                c.named);
        // Deleting the offender also takes it out of the layout. Left in place, it would add a
        // second failure to the next case.
        delete offender;
    }
}
