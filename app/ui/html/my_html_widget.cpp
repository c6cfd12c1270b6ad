/*
 * Shows server HTML as a column of widgets. The constructor lets HtmlSanitizer::split() cut the
 * markup into blocks and adds, in the same order, a text browser for a run of markup or an
 * HtmlPicture for an image. The layout is then the only record of these widgets, and blocks(),
 * pictures() and plainText() read it back. A click on a link travels from the text block through
 * anchorClicked to tapUrl(), which hands valid addresses to the UrlLauncher. Text blocks follow
 * the height of their laid-out text, so they need no scroll bars.
 */
#include "ui/html/my_html_widget.h"

#include "platform/widgets/url_launcher.h"
#include "ui/html/html_picture.h"
#include "ui/html/html_sanitizer.h"
#include "ui/images/images_style.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <cmath>

namespace zara {

namespace {

// One run of rich text: as high as its laid-out text, no scroll bars, nothing loaded from
// anywhere (pictures are blocks of their own), links handed to the view.
class HtmlTextBlock final : public QTextBrowser
{
public:
    HtmlTextBlock(const QString &html, const QFont &font)
    {
        OutsideText::markSanitisedHtml(this);
        setFrameShape(QFrame::NoFrame);
        // Without this QTextBrowser would itself navigate to a clicked link and replace the shown
        // text; anchorClicked is still emitted.
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTextInteractionFlags(Qt::TextBrowserInteraction);
        viewport()->setAutoFillBackground(false);
        setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
        document()->setDocumentMargin(0);
        document()->setDefaultFont(font);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Text, Qt::black);
        setPalette(palette);
        // Comes after the margin and default font, so the first layout already uses them, and
        // before paintLinks(), because setHtml() replaces the whole content and with it any link
        // formats set earlier.
        setHtml(html);
        paintLinks();
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                this, [this] { fitHeight(); });
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Measures on a copy: setting the width on the live document would lay it out anew and
        // could set off fitHeight() in the middle of a layout query.
        QTextDocument *doc = document()->clone();
        doc->setTextWidth(width);
        // Rounds up, so that a text 40.2 high gets 41 pixels and its last line is not cut.
        const int h = int(std::ceil(doc->size().height()));
        delete doc;
        return h;
    }

protected:
    // An empty answer keeps QTextBrowser from reading any file or resource the markup refers to.
    QVariant loadResource(int, const QUrl &) override { return {}; }
    void resizeEvent(QResizeEvent *event) override
    {
        QTextBrowser::resizeEvent(event);
        fitHeight();
    }

private:
    void fitHeight()
    {
        document()->setTextWidth(viewport()->width());
        const int h = int(std::ceil(document()->size().height()));
        // setFixedHeight() leads to another resizeEvent() and so back here; the comparison ends
        // that circle once the height fits.
        if (h != height())
            setFixedHeight(h);
    }

    // Links in the brand red, their underline too, whatever the markup says.
    void paintLinks()
    {
        const QColor link = AppColors::of(ImagesStyle::link);
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || !fragment.charFormat().isAnchor())
                    continue;
                QTextCursor cursor(document());
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(),
                                   QTextCursor::KeepAnchor);
                QTextCharFormat format;
                format.setForeground(link);
                format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
                format.setUnderlineColor(link);
                // Merging changes just the properties set above, so the link keeps its address,
                // font and weight.
                cursor.mergeCharFormat(format);
            }
        }
    }
};

} // namespace

MyHtmlWidget::MyHtmlWidget(QString html, RelativeUnit sy, RelativeUnit sx,
                           std::optional<QFont> textStyle, QWidget *parent, Pictures pictures)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Reads m_sy, not sy, which was moved from in the initialiser list.
    const QFont font = textStyle ? *textStyle : AppFonts::inter(m_sy(ImagesStyle::htmlTextSize));
    // The same address in two views flies under two tags.
    const QString identity = QString::number(quintptr(this), 16);
    for (const HtmlBlock &block : HtmlSanitizer::split(html)) {
        if (block.kind == HtmlBlock::Kind::image) {
            column->addWidget(new HtmlPicture(
                block.src, block.src + QStringLiteral(" - ") + identity, m_sy, nullptr,
                pictures == Pictures::onTap ? HtmlPicture::Loading::onTap
                                            : HtmlPicture::Loading::atOnce));
            continue;
        }
        auto *text = new HtmlTextBlock(block.html, font);
        connect(text, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) { tapUrl(url); });
        // The layout makes this view the parent of the added widget, which is therefore deleted
        // with it.
        column->addWidget(text);
    }
}

MyHtmlWidget::~MyHtmlWidget() = default;

QList<QWidget *> MyHtmlWidget::blocks() const
{
    QList<QWidget *> list;
    // widget() is null for layout items that are not widgets, such as spacers. The returned
    // pointers stay owned by the view.
    for (int i = 0; i < layout()->count(); ++i)
        if (QWidget *w = layout()->itemAt(i)->widget())
            list << w;
    return list;
}

QList<HtmlPicture *> MyHtmlWidget::pictures() const
{
    QList<HtmlPicture *> list;
    for (QWidget *w : blocks())
        if (auto *picture = qobject_cast<HtmlPicture *>(w))
            list << picture;
    return list;
}

QString MyHtmlWidget::plainText() const
{
    QStringList texts;
    // Casts to QTextBrowser because HtmlTextBlock has no Q_OBJECT, which qobject_cast requires.
    // Pictures are skipped: "A", a picture and "B" give "A" and "B" on two lines.
    for (QWidget *w : blocks())
        if (auto *text = qobject_cast<QTextBrowser *>(w))
            texts << text->toPlainText();
    return texts.join(QLatin1Char('\n'));
}

bool MyHtmlWidget::tapUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    return UrlLauncher::global().open(url);
}

} // namespace zara
