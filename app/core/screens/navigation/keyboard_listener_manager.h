#pragma once

#include <QWidget>
#include <functional>

namespace zara {

// A wrapper that calls its callback when Escape is pressed while it or anything inside it has
// the keyboard focus (viewers close on it). It takes the focus when it is shown; key releases
// and every other key are ignored.
class KeyboardListenerManager final : public QWidget
{
    Q_OBJECT
public:
    KeyboardListenerManager(std::function<void()> callback, QWidget *child,
                            QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    std::function<void()> m_callback;
};

} // namespace zara
