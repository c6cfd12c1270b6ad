#pragma once

#include "platform/window/window_options.h"
#include "platform/window/window_state.h"

#include <QObject>
#include <QSize>
#include <qcoro/qcorotask.h>

namespace zara {

// Port to the desktop's management of the program's one main window: geometry, visibility,
// focus, taskbar presence, and the events a window listener reacts to. The Qt implementation
// wraps the host's main widget; tests use RecordingWindowManager. Sizes are logical pixels.
// A call the desktop refuses throws.
class WindowManager : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~WindowManager() override;

    // Completes when the facility can be used (the Qt window exists from the start).
    virtual QCoro::Task<> ensureInitialized();

    // Puts the window into its start geometry before it is first shown: out of full screen,
    // maximised and minimised states, then sized, decorated and centred as the options ask.
    QCoro::Task<> waitUntilReadyToShow(WindowOptions options);

    virtual QSize size() const = 0;
    virtual void setSize(QSize size) = 0;
    virtual QSize minimumSize() const = 0;
    virtual void setMinimumSize(QSize size) = 0;
    virtual bool isResizable() const = 0;
    virtual void setResizable(bool resizable) = 0;
    // Moves the window to the middle of the screen's available area.
    virtual void center() = 0;
    virtual WindowState windowState() const = 0;
    // Leaves full screen, maximised and minimised states.
    virtual void restoreNormal() = 0;
    virtual void setTitleBarStyle(TitleBarStyle style, bool windowButtonVisibility) = 0;

    virtual bool isVisible() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isFocused() const = 0;
    // Raises and activates the window and gives it the keyboard focus.
    virtual void focus() = 0;
    virtual bool isSkipTaskbar() const = 0;
    virtual void setSkipTaskbar(bool skip) = 0;
    virtual bool isAlwaysOnTop() const = 0;
    virtual void setAlwaysOnTop(bool onTop) = 0;
    // While true, the desktop's close command does not close the window; closeRequested()
    // still tells the listeners, who decide (hide to the tray, for instance).
    virtual bool isPreventClose() const = 0;
    virtual void setPreventClose(bool prevent) = 0;

Q_SIGNALS:
    void closeRequested();
    void focused();
    void blurred();
    void shown();
    void hidden();
    void stateChanged(zara::WindowState state);
    void resized(QSize size);
    void moved();
};

} // namespace zara
