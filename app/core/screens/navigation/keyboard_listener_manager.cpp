/*
 * Wraps a child without margins and turns an Escape press that reaches the wrapper into a call of
 * the callback.
 */
#include "core/screens/navigation/keyboard_listener_manager.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace zara {

KeyboardListenerManager::KeyboardListenerManager(std::function<void()> callback, QWidget *child,
                                                 QWidget *parent)
    : QWidget(parent)
    , m_callback(std::move(callback))
{
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

void KeyboardListenerManager::keyPressEvent(QKeyEvent *event)
{
    // A child that accepts Escape itself keeps it from arriving here. With an empty callback the
    // key takes QWidget's default path.
    if (event->key() == Qt::Key_Escape && m_callback) {
        m_callback();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KeyboardListenerManager::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

} // namespace zara
