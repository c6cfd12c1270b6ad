/*
 * Wraps a message widget and turns a right button press on it, or on a widget inside it, into a
 * popup of actions for that message. Presses come in through the event filter or through
 * mousePressEvent; both convert the position to window coordinates and hand it to openMenu. There
 * the message type and ownership decide the entries, a separate estimate of their number decides
 * the position, and each entry runs one of the callbacks given to the constructor.
 */
#include "chatting/screens/menu/right_click_copy_text.h"

#include "chatting/screens/chatting_icons.h"
#include "chatting/screens/chatting_style.h"
#include "ui/theme/app_fonts.h"

#include <QMenu>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zara::chatting {

RightClickCopyText::RightClickCopyText(QWidget *child, Actions actions, int messageType, bool own,
                                       QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_type(messageType)
    , m_own(own)
{
    setObjectName(QStringLiteral("RightClickCopyText"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // A right click anywhere on the child opens the menu, also where the child handles mouse
    // presses itself (selectable text).
    child->installEventFilter(this);
    // The filter goes on the descendants that exist at this moment, so the child must be fully
    // built before it is wrapped.
    for (QWidget *inner : child->findChildren<QWidget *>())
        inner->installEventFilter(this);
}

QList<RightClickCopyText::Entry> RightClickCopyText::menuEntries(int messageType, bool own)
{
    QList<Entry> entries;
    if (messageType != videoType)
        entries.append({ChattingIcons::copy, QStringLiteral("Sao chép"), &Actions::copy});
    entries.append({ChattingIcons::reply, QStringLiteral("Trả lời"), &Actions::reply});
    entries.append({ChattingIcons::forward, QStringLiteral("Chuyển tiếp"), &Actions::forward});
    entries.append({ChattingIcons::pin, QStringLiteral("Ghim tin nhắn"), &Actions::pin});
    if (own && messageType == textType)
        entries.append({ChattingIcons::edit, QStringLiteral("Chỉnh sửa"), &Actions::edit});
    if (own)
        entries.append({ChattingIcons::recall, QStringLiteral("Thu hồi"), &Actions::recall});
    if (messageType == videoType || messageType == imageType)
        entries.append({ChattingIcons::download, QStringLiteral("Tải xuống"), &Actions::download});
    return entries;
}

int RightClickCopyText::estimatedEntries(int messageType, bool own)
{
    // Four stands for copy, reply, forward and pin. An own video counts 4 + 1 + 1 = 6 here while
    // menuEntries gives it five entries, so the placement reserves one row more than is shown.
    int count = 4;
    if (own && messageType == textType)
        ++count;
    if (own)
        ++count;
    if (messageType == videoType || messageType == imageType)
        ++count;
    return count;
}

QPoint RightClickCopyText::placement(QPoint pointer, QSize window, int messageType, bool own)
{
    const int c = estimatedEntries(messageType, own);
    int x = pointer.x();
    int y = pointer.y();
    if (x + ChattingStyle::menuWidth > window.width())
        x = window.width() - ChattingStyle::menuWidth - ChattingStyle::menuRightMargin;
    // With an entry height of 40, a bottom margin of 10 and six entries, a click at y 500 in a
    // window 600 high gives 500 + 240 > 590, so the menu moves up to 600 - 240 - 10 = 350.
    const int menuHeight = ChattingStyle::menuEntryHeight * c;
    if (y + menuHeight > window.height() - ChattingStyle::menuBottomMargin)
        y = window.height() - menuHeight - ChattingStyle::menuBottomMargin;
    return {x, y};
}

QMenu *RightClickCopyText::openMenu(QPoint windowPos)
{
    if (m_menu)
        m_menu->close();
    QWidget *top = window();
    auto *menu = new QMenu(top);
    menu->setObjectName(QStringLiteral("messageMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setFont(AppFonts::inter(ChattingStyle::bodyFont));
    menu->setStyleSheet(
        QStringLiteral("QMenu { background: %1; min-width: %2; }"
                       "QMenu::item { height: %3; padding: 0 %6; color: %4; }"
                       "QMenu::item:selected { background: %5; }"
                       "QMenu::icon { padding-left: %6; }")
            .arg(AppColors::css(ChattingStyle::menuFill), cssPx(ChattingStyle::menuWidth),
                 cssPx(ChattingStyle::menuEntryHeight), AppColors::css(ChattingStyle::menuText),
                 AppColors::css(ChattingStyle::menuHover), cssPx(ChattingStyle::menuPadding)));
    for (const Entry &entry : menuEntries(m_type, m_own)) {
        QAction *action = menu->addAction(QIcon(ChattingIcons::resource(entry.icon)), entry.label);
        // The pointer to member picks this entry's callback. Calling an empty std::function
        // throws, hence the test in the lambda. With this as context the connection ends with the
        // wrapper, although the menu belongs to the window.
        const std::function<void()> run = m_actions.*(entry.action);
        connect(action, &QAction::triggered, this, [run] {
            if (run)
                run();
        });
    }
    const QPoint at = placement(windowPos, top->size(), m_type, m_own);
    menu->popup(top->mapToGlobal(at));
    m_menu = menu;
    return menu;
}

void RightClickCopyText::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        openMenu(mapTo(window(), event->position().toPoint()));
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool RightClickCopyText::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::RightButton) {
            auto *widget = static_cast<QWidget *>(watched);
            // The position is relative to the watched widget, which may sit deep inside the child,
            // so it is mapped from there. Returning true keeps the press from the widget itself.
            openMenu(widget->mapTo(window(), press->position().toPoint()));
            return true;
        }
    }
    if (event->type() == QEvent::ContextMenu)
        return true; // the message menu replaces the standard one
    return QWidget::eventFilter(watched, event);
}

} // namespace zara::chatting
