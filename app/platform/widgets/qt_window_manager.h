/*
 * Declares a window port that drives one widget it does not own. The overrides act on the widget,
 * and the event filter reports back what happens to it. Three settings are remembered here, so
 * their getters work even after the window is gone.
 */
#pragma once

#include "platform/window/window_manager.h"

#include <QPointer>

class QWidget;

namespace zara {

// The window port over a Qt top-level widget (the host's main window). Desktop events of the
// widget (close, activation, show, hide, state, resize, move) become the port's signals.
class QtWindowManager final : public WindowManager
{
    Q_OBJECT
public:
    // Throws std::invalid_argument when the window is null.
    explicit QtWindowManager(QWidget *window, QObject *parent = nullptr);
    ~QtWindowManager() override;

    // Null once the window has been destroyed.
    QWidget *window() const;

    QSize size() const override;
    void setSize(QSize size) override;
    QSize minimumSize() const override;
    void setMinimumSize(QSize size) override;
    bool isResizable() const override;
    void setResizable(bool resizable) override;
    void center() override;
    WindowState windowState() const override;
    void restoreNormal() override;
    void setTitleBarStyle(TitleBarStyle style, bool windowButtonVisibility) override;
    bool isVisible() const override;
    void show() override;
    void hide() override;
    bool isFocused() const override;
    void focus() override;
    bool isSkipTaskbar() const override { return m_skipTaskbar; }
    void setSkipTaskbar(bool skip) override;
    bool isAlwaysOnTop() const override { return m_alwaysOnTop; }
    void setAlwaysOnTop(bool onTop) override;
    bool isPreventClose() const override { return m_preventClose; }
    // Takes effect at the next close event; closeRequested() is emitted whether or not the close
    // is prevented.
    void setPreventClose(bool prevent) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &widget() const;
    void setNativeFlag(Qt::WindowType flag, bool on);

    // Turns null by itself when the window is destroyed.
    QPointer<QWidget> m_window;
    // This and the next flag hold what was last set through this class, whatever flags the widget
    // came with. Both setters compare with them, so a first call with false does nothing.
    bool m_skipTaskbar = false;
    bool m_alwaysOnTop = false;
    bool m_preventClose = false;
};

} // namespace zara
