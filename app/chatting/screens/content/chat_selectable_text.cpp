/*
 * Turns styled runs into HTML inside a read-only text browser whose height follows its content.
 * Layouts ask heightForWidth, which lays out the document and caches the result, while resizes and
 * document size changes go through fitHeight, which fixes the widget's height to the text. The two
 * share one document, so m_measuring keeps a measurement from resizing the widget. Mouse releases
 * are sorted into link clicks, selections and plain taps.
 */
#include "chatting/screens/content/chat_selectable_text.h"

#include "chatting/screens/text/chat_links.h"
#include "ui/text/plain_label.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <cmath>

namespace zara::chatting {

ChatSelectableText::ChatSelectableText(const QList<ChatTextSpan> &spans, const QFont &font,
                                       QRgb colour, double lineHeight, QWidget *parent)
    : QTextBrowser(parent)
{
    OutsideText::markSanitisedHtml(this);
    setFrameShape(QFrame::NoFrame);
    // With both kinds of opening off, a clicked link only emits anchorClicked, which tapLink
    // handles; the browser never navigates away from the message.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard |
                            Qt::LinksAccessibleByMouse);
    viewport()->setAutoFillBackground(false);
    document()->setDocumentMargin(0);
    document()->setDefaultFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Text, QColor::fromRgba(colour));
    palette.setColor(QPalette::Base, Qt::transparent);
    setPalette(palette);
    setHtml(ChatTextSpan::toHtml(spans));
    // The line height as a share of the font's size, on every block.
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    // Merged after setHtml, which replaces the blocks and their formats; a lineHeight of 1.4
    // becomes 140 percent.
    cursor.mergeBlockFormat(block);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) { tapLink(url); });
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeight(); });
}

int ChatSelectableText::heightForWidth(int width) const
{
    width = qMax(1, width);
    if (width == m_cachedWidth)
        return m_cachedHeight;
    // The text is laid out at the asked width in place: the width asked is nearly always the
    // width the widget gets next, which then lays out nothing again.
    QTextDocument *doc = document();
    // setTextWidth can emit documentSizeChanged at once; without the flag fitHeight would put the
    // viewport's width back in the middle of the measurement.
    m_measuring = true;
    doc->setTextWidth(width);
    m_measuring = false;
    m_cachedWidth = width;
    m_cachedHeight = int(std::ceil(doc->size().height()));
    return m_cachedHeight;
}

int ChatSelectableText::naturalWidth() const
{
    if (m_naturalWidth < 0) {
        // A copy is laid out without wrapping, so the width of the visible document is left alone.
        // The result is kept for good, as the text is set only in the constructor.
        std::unique_ptr<QTextDocument> doc(document()->clone());
        doc->setTextWidth(-1);
        m_naturalWidth = int(std::ceil(doc->idealWidth()));
    }
    return m_naturalWidth;
}

QSize ChatSelectableText::sizeHint() const
{
    const int w = naturalWidth();
    return {w, heightForWidth(w)};
}

bool ChatSelectableText::tapLink(const QUrl &url)
{
    return ChatLinks::open(url);
}

// Images and style sheets named in the HTML are requested here; the empty answer replaces the base
// class's reading of local files.
QVariant ChatSelectableText::loadResource(int, const QUrl &)
{
    return {};
}

void ChatSelectableText::resizeEvent(QResizeEvent *event)
{
    QTextBrowser::resizeEvent(event);
    fitHeight();
}

void ChatSelectableText::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position().toPoint();
    QTextBrowser::mousePressEvent(event);
}

void ChatSelectableText::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first so that the selection and any link click are settled before the
    // tap test. A move of 2 right and 1 down (3) still counts as a tap, 2 and 2 (4) does not.
    QTextBrowser::mouseReleaseEvent(event);
    const bool still = (event->position().toPoint() - m_pressAt).manhattanLength() < 4;
    if (event->button() == Qt::LeftButton && still && !textCursor().hasSelection() &&
        anchorAt(event->position().toPoint()).isEmpty())
        Q_EMIT tapped();
}

void ChatSelectableText::fitHeight()
{
    if (m_measuring)
        return;
    // A measurement may have left the document at another width. The nested calls that
    // setTextWidth and setFixedHeight cause end by themselves, since width and height then already
    // match.
    if (document()->textWidth() != viewport()->width())
        document()->setTextWidth(viewport()->width());
    const int h = int(std::ceil(document()->size().height()));
    if (h != height())
        setFixedHeight(h);
}

} // namespace zara::chatting
