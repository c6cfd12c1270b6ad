/*
 * Commands and queries reach the window through widget(), while its events arrive through an event
 * filter and leave as signals. Size, state, visibility and focus are read from the widget each
 * time. The taskbar, on-top and close settings are remembered in members instead. The window
 * belongs to someone else and may be destroyed first, which turns later calls into exceptions.
 */
#include "platform/widgets/qt_window_manager.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <stdexcept>

namespace zara {

QtWindowManager::QtWindowManager(QWidget *window, QObject *parent)
    : WindowManager(parent)
    , m_window(window)
{
    if (!window)
        throw std::invalid_argument("QtWindowManager needs a window");
    window->installEventFilter(this);
}

QtWindowManager::~QtWindowManager()
{
    // The pointer is null when the window was destroyed first, and then there is no filter to
    // remove.
    if (m_window)
        m_window->removeEventFilter(this);
}

QWidget *QtWindowManager::window() const
{
    return m_window;
}

// Turns a destroyed window into an exception instead of a null dereference. window() answers null
// in the same case.
QWidget &QtWindowManager::widget() const
{
    if (!m_window)
        throw std::runtime_error("The main window no longer exists");
    return *m_window;
}

QSize QtWindowManager::size() const
{
    return widget().size();
}

void QtWindowManager::setSize(QSize size)
{
    widget().resize(size);
}

QSize QtWindowManager::minimumSize() const
{
    return widget().minimumSize();
}

void QtWindowManager::setMinimumSize(QSize size)
{
    widget().setMinimumSize(size);
}

bool QtWindowManager::isResizable() const
{
    const QWidget &w = widget();
    // A fixed size is a minimum equal to the maximum, which is what setResizable(false) produces:
    // at 800x600 both become 800x600.
    return w.minimumSize() != w.maximumSize();
}

void QtWindowManager::setResizable(bool resizable)
{
    QWidget &w = widget();
    if (resizable)
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    else
        w.setFixedSize(w.size());
}

void QtWindowManager::center()
{
    QWidget &w = widget();
    QScreen *screen = w.screen() ? w.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The available area leaves out task bars and docks. With 1920x1040 available from 0,0, an
    // 800x600 frame lands at 560,220.
    const QRect area = screen->availableGeometry();
    // The frame (title bar and borders) is known only once the window is on screen; before that
    // the client area is centred, which is within a few pixels of the same place.
    QRect frame = w.frameGeometry();
    if (!w.isVisible())
        frame = QRect(w.pos(), w.size());
    frame.moveCenter(area.center());
    w.move(frame.topLeft());
}

WindowState QtWindowManager::windowState() const
{
    // The states are bits that can be set together, so the order of the tests decides. A maximized
    // window that is then minimized carries both bits and counts as minimized; full screen comes
    // before either.
    const Qt::WindowStates states = widget().windowState();
    if (states & Qt::WindowFullScreen)
        return WindowState::FullScreen;
    if (states & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (states & Qt::WindowMaximized)
        return WindowState::Maximized;
    return WindowState::Normal;
}

void QtWindowManager::restoreNormal()
{
    QWidget &w = widget();
    // Only these three bits are cleared; others, such as the active state, stay as they are.
    w.setWindowState(w.windowState() &
                     ~(Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized));
}

void QtWindowManager::setTitleBarStyle(TitleBarStyle style, bool windowButtonVisibility)
{
    QWidget &w = widget();
    Qt::WindowFlags flags = w.windowFlags();
    flags.setFlag(Qt::FramelessWindowHint, style == TitleBarStyle::Hidden);
    if (windowButtonVisibility) {
        flags &= ~Qt::CustomizeWindowHint;
    } else {
        // The customize hint turns off the default decorations, so the title bar has to be asked
        // for by name while the buttons are taken out.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        flags &= ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    }
    // Equal flags leave the window untouched, which spares it being hidden and shown again.
    if (flags != w.windowFlags()) {
        // Changing the flags of a shown widget hides it; keep it where it was.
        const bool wasVisible = w.isVisible();
        w.setWindowFlags(flags);
        if (wasVisible)
            w.show();
    }
}

bool QtWindowManager::isVisible() const
{
    return widget().isVisible();
}

void QtWindowManager::show()
{
    QWidget &w = widget();
    // Only the minimized bit goes, so a window that was maximized before comes back maximized.
    if (w.isMinimized())
        w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    w.show();
}

void QtWindowManager::hide()
{
    widget().hide();
}

bool QtWindowManager::isFocused() const
{
    return widget().isActiveWindow();
}

void QtWindowManager::focus()
{
    QWidget &w = widget();
    // Raising changes only the stacking order; the keyboard focus needs the activation after it.
    w.raise();
    w.activateWindow();
    w.setFocus(Qt::ActiveWindowFocusReason);
}

void QtWindowManager::setNativeFlag(Qt::WindowType flag, bool on)
{
    // On the native window the flag is applied in place; QWidget::setWindowFlags would recreate
    // the window and hide it.
    QWidget &w = widget();
    // There is no native window before the widget is first created as one. The flag then goes to
    // the widget, which uses it when the window is made.
    if (QWindow *native = w.windowHandle())
        native->setFlag(flag, on);
    else
        w.setWindowFlag(flag, on);
}

void QtWindowManager::setSkipTaskbar(bool skip)
{
    if (skip == m_skipTaskbar)
        return;
    // A tool window has no taskbar entry on the desktops Qt serves.
    setNativeFlag(Qt::Tool, skip);
    // Set after the native call: if the window is gone, the exception leaves the remembered value
    // as it was.
    m_skipTaskbar = skip;
}

void QtWindowManager::setAlwaysOnTop(bool onTop)
{
    if (onTop == m_alwaysOnTop)
        return;
    setNativeFlag(Qt::WindowStaysOnTopHint, onTop);
    if (onTop)
        widget().raise();
    m_alwaysOnTop = onTop;
}

void QtWindowManager::setPreventClose(bool prevent)
{
    m_preventClose = prevent;
}

bool QtWindowManager::eventFilter(QObject *watched, QEvent *event)
{
    // Answering false lets the widget handle the event as usual; only a prevented close is held
    // back below.
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        // Ignoring the event tells Qt that the close was refused, and answering true keeps the
        // widget's own close handler from running. The signal goes out in both cases, so a
        // listener hears of the wish to close even when the window stays.
        if (m_preventClose)
            event->ignore();
        Q_EMIT closeRequested();
        return m_preventClose;
    case QEvent::WindowActivate:
        Q_EMIT focused();
        break;
    case QEvent::WindowDeactivate:
        Q_EMIT blurred();
        break;
    case QEvent::Show:
        Q_EMIT shown();
        break;
    case QEvent::Hide:
        Q_EMIT hidden();
        break;
    case QEvent::WindowStateChange:
        // The event carries only the old state, so the new one is read from the widget.
        Q_EMIT stateChanged(windowState());
        break;
    case QEvent::Resize:
        Q_EMIT resized(m_window->size());
        break;
    case QEvent::Move:
        Q_EMIT moved();
        break;
    default:
        break;
    }
    return false;
}

} // namespace zara
