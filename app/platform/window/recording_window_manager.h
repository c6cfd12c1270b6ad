#pragma once

#include "platform/window/window_manager.h"

#include <QStringList>

namespace zara {

// A window manager without a window, for tests and headless runs: it keeps the state the calls
// leave, writes each call into calls() (e.g. "setSize 500x700"), and can be told to throw from
// one named call. requestClose() plays the desktop's close command.
class RecordingWindowManager final : public WindowManager
{
    Q_OBJECT
public:
    explicit RecordingWindowManager(QObject *parent = nullptr);

    const QStringList &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // The named call (e.g. "show") throws std::runtime_error from now on.
    void failOn(const QString &call) { m_failing = call; }
    bool isCentered() const { return m_centered; }
    TitleBarStyle titleBarStyle() const { return m_titleBarStyle; }
    // Puts the window into a state as if the user had left it so.
    void setWindowStateForTest(WindowState state) { m_state = state; }

    // Plays the desktop's close command: tells the listeners and closes (hides) the window
    // unless closing is prevented.
    void requestClose();

    QCoro::Task<> ensureInitialized() override;
    QSize size() const override { return m_size; }
    void setSize(QSize size) override;
    QSize minimumSize() const override { return m_minimumSize; }
    void setMinimumSize(QSize size) override;
    bool isResizable() const override { return m_resizable; }
    void setResizable(bool resizable) override;
    void center() override;
    WindowState windowState() const override { return m_state; }
    void restoreNormal() override;
    void setTitleBarStyle(TitleBarStyle style, bool windowButtonVisibility) override;
    bool isVisible() const override { return m_visible; }
    void show() override;
    void hide() override;
    bool isFocused() const override { return m_focused; }
    void focus() override;
    bool isSkipTaskbar() const override { return m_skipTaskbar; }
    void setSkipTaskbar(bool skip) override;
    bool isAlwaysOnTop() const override { return m_alwaysOnTop; }
    void setAlwaysOnTop(bool onTop) override;
    bool isPreventClose() const override { return m_preventClose; }
    void setPreventClose(bool prevent) override;

private:
    void record(const QString &call, const QString &argument = {});

    QStringList m_calls;
    QString m_failing;
    QSize m_size{800, 600};
    QSize m_minimumSize;
    bool m_resizable = true;
    bool m_centered = false;
    WindowState m_state = WindowState::Normal;
    TitleBarStyle m_titleBarStyle = TitleBarStyle::Normal;
    bool m_visible = false;
    bool m_focused = false;
    bool m_skipTaskbar = false;
    bool m_alwaysOnTop = false;
    bool m_preventClose = false;
};

} // namespace zara
