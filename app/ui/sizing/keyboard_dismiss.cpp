/*
 * Takes the focus from a control inside a region, either when a press reaches the wrapper
 * unhandled or when a caller asks through the static function.
 */
#include "ui/sizing/keyboard_dismiss.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace zara {

KeyboardDismiss::KeyboardDismiss(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
}

void KeyboardDismiss::dismiss(QWidget *scope)
{
    QWidget *focused = QApplication::focusWidget();
    // isAncestorOf stops at window boundaries, so a focused field in a separate dialog keeps its
    // focus even if the dialog's parent lies inside the scope.
    if (!scope || !focused || focused == scope || !scope->isAncestorOf(focused))
        return;
    focused->clearFocus();
}

void KeyboardDismiss::mousePressEvent(QMouseEvent *event)
{
    // Only presses that no control inside accepted arrive here.
    dismiss(this);
    // Ignoring the press lets it travel on to the parent widget, as if the wrapper were not there.
    event->ignore();
}

} // namespace zara
