#pragma once

#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace zara::chatting {

// Wraps a piece of an internal chat message (body, quote, picture, video or file row) and opens
// the message's menu at the pointer on a right click: copy (not for videos), reply, forward,
// pin, edit (own text messages), recall (own messages) and download (pictures and videos). The
// labels are Vietnamese in both languages. The menu is lifted and moved left so that it stays
// inside the window.
class RightClickCopyText final : public QWidget
{
    Q_OBJECT
public:
    struct Actions
    {
        std::function<void()> copy;
        std::function<void()> reply;
        std::function<void()> forward;
        std::function<void()> pin;
        std::function<void()> edit;
        std::function<void()> recall;
        std::function<void()> download;
    };

    struct Entry
    {
        const char *icon;
        QString label;
        std::function<void()> Actions::*action;
    };

    // Message types as the server numbers them.
    static constexpr int textType = 1;
    static constexpr int imageType = 2;
    static constexpr int videoType = 6;

    RightClickCopyText(QWidget *child, Actions actions, int messageType, bool own,
                       QWidget *parent = nullptr);

    // The entries for a message, in menu order.
    static QList<Entry> menuEntries(int messageType, bool own);
    // The entry count the placement reckons with (it counts copy also for videos).
    static int estimatedEntries(int messageType, bool own);
    // The menu's top-left corner, in window coordinates, for a click at `pointer`.
    static QPoint placement(QPoint pointer, QSize window, int messageType, bool own);

    // Opens the menu for a click at `windowPos` (window coordinates) and answers it; it goes
    // when closed.
    QMenu *openMenu(QPoint windowPos);
    QMenu *menu() const { return m_menu; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Actions m_actions;
    int m_type;
    bool m_own;
    QPointer<QMenu> m_menu;
};

} // namespace zara::chatting
