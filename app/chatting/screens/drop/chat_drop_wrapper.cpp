/*
 * Wraps a child widget, takes files dropped on it and passes the usable ones to a callback. Drag
 * events switch the overlay through setDragging(), and dropEvent() turns the URLs into paths for
 * processDrop(), which sorts them. Each refused path gets a bar from showBar(), which a timer
 * removes. Overlay and bars lie outside the layout, so resizeEvent() has to place them by hand.
 */
#include "chatting/screens/drop/chat_drop_wrapper.h"

#include "chatting/screens/chatting_style.h"
#include "chatting/screens/text/chat_text_colour.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QVBoxLayout>

namespace zara::chatting {

ChatDropWrapper::ChatDropWrapper(QWidget *child,
                                 std::function<void(const QStringList &)> onFilesDropped,
                                 QWidget *parent)
    : QWidget(parent)
    , m_onFilesDropped(std::move(onFilesDropped))
{
    setObjectName(QStringLiteral("ChatDropWrapper"));
    setAcceptDrops(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);

    m_overlay = new QWidget(this);
    m_overlay->setObjectName(QStringLiteral("dropOverlay"));
    m_overlay->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background from spreading to the two labels inside.
    m_overlay->setStyleSheet(QStringLiteral("#dropOverlay { background: %1; }")
                                 .arg(AppColors::css(ChattingStyle::dropOverlay)));
    auto *column = new QVBoxLayout(m_overlay);
    column->setAlignment(Qt::AlignCenter);
    auto *title = new PlainLabel(QStringLiteral("Gửi nhanh"), m_overlay);
    title->setFont(AppFonts::inter(ChattingStyle::dropTitleFont, 700));
    ChatTextColour::apply(title, ChattingStyle::dropTitle);
    title->setAlignment(Qt::AlignCenter);
    auto *hint =
        new PlainLabel(QStringLiteral("Thả File hoặc Ảnh vào đây để gửi nhanh"), m_overlay);
    hint->setFont(AppFonts::inter(ChattingStyle::dropHintFont));
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addWidget(hint);
    m_overlay->hide();
}

QList<QLabel *> ChatDropWrapper::messageBars() const
{
    return m_bars;
}

void ChatDropWrapper::processDrop(const QStringList &paths)
{
    QStringList accepted;
    for (const QString &path : paths) {
        // Tested before the file checks, so that a shortcut such as "A.LNK" is refused even when
        // it exists and can be read.
        if (path.toLower().endsWith(QLatin1String(".lnk"))) {
            showBar(QStringLiteral("❌ Không hỗ trợ file Shortcut (.lnk).\nHãy kéo thả file thật."));
            continue;
        }
        const QFileInfo info(path);
        // Folders fail isFile() and an empty path is stopped first; both end up with the bar
        // below.
        if (!path.isEmpty() && info.isFile() && info.isReadable()) {
            accepted << info.absoluteFilePath();
            continue;
        }
        showBar(QStringLiteral("❌ File không tồn tại hoặc không thể đọc:\n") + path);
    }
    if (!accepted.isEmpty() && m_onFilesDropped)
        m_onFilesDropped(accepted);
    // Needed for direct calls; after a drop event the overlay is already hidden.
    setDragging(false);
}

void ChatDropWrapper::dragEnterEvent(QDragEnterEvent *event)
{
    // An enter event that is not accepted makes Qt leave this widget out of the rest of the drag,
    // so the overlay must not be shown either.
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    setDragging(true);
}

void ChatDropWrapper::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void ChatDropWrapper::dragLeaveEvent(QDragLeaveEvent *event)
{
    QWidget::dragLeaveEvent(event);
    setDragging(false);
}

void ChatDropWrapper::dropEvent(QDropEvent *event)
{
    setDragging(false);
    QStringList paths;
    // An item that is no local file keeps its URL as text, so it fails the file check and gets a
    // bar instead of vanishing silently.
    for (const QUrl &url : event->mimeData()->urls())
        paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
    event->acceptProposedAction();
    processDrop(paths);
}

void ChatDropWrapper::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_overlay->setGeometry(rect());
    // The bars' text wraps, so a new width can change their heights and all of them must be
    // stacked again.
    placeBars();
}

void ChatDropWrapper::setDragging(bool dragging)
{
    m_dragging = dragging;
    m_overlay->setGeometry(rect());
    m_overlay->setVisible(dragging);
    if (dragging)
        m_overlay->raise();
}

void ChatDropWrapper::showBar(const QString &text)
{
    auto *bar = new PlainLabel(text, this);
    // Clicks go through the bar to what lies under it.
    bar->setAttribute(Qt::WA_TransparentForMouseEvents);
    bar->setTextFormat(Qt::PlainText);
    bar->setWordWrap(true);
    bar->setFont(AppFonts::inter(ChattingStyle::dropBarFont));
    ChatTextColour::apply(bar, ChattingStyle::dropBarText);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, QColor::fromRgba(ChattingStyle::dropBarFill));
    bar->setPalette(palette);
    bar->setAutoFillBackground(true);
    const int pad = ChattingStyle::dropBarPadding;
    bar->setContentsMargins(pad, pad, pad, pad);
    m_bars.append(bar);
    bar->show();
    placeBars();
    // With the bar as context, the timer is dropped if the bar is destroyed first. The bar leaves
    // m_bars before its deletion, so placeBars() does not touch a dying widget.
    QTimer::singleShot(ChattingStyle::dropBarMs, bar, [this, bar] {
        m_bars.removeOne(bar);
        bar->deleteLater();
        placeBars();
    });
}

void ChatDropWrapper::placeBars()
{
    // The newest bar at the foot, the older ones above it; each as tall as its wrapped text.
    int bottom = height();
    // With a height of 600, a gap of 8 and bars of 60 (newest) and 40, the newest starts at 540
    // and the older one at 492.
    for (auto it = m_bars.crbegin(); it != m_bars.crend(); ++it) {
        QLabel *bar = *it;
        const int h = bar->heightForWidth(width());
        bottom -= h;
        bar->setGeometry(0, bottom, width(), h);
        bar->raise();
        bottom -= ChattingStyle::dropBarGap;
    }
}

} // namespace zara::chatting
