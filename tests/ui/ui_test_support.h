#pragma once

#include "support/async.h"
#include "ui/sizing/relative_unit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>

// Readable QString values in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zara::test {

// The relative units of a RelativeBuilder at the default font size 16, for controls built
// outside one.
inline RelativeUnit unitSy()
{
    return [](double v) { return v * 1024.0 / 932.0 * 1.5 * 16.0 / 32.0; };
}
inline RelativeUnit unitSx()
{
    return [](double v) { return v * 720.0 / 430.0 * 1.5 * 16.0 / 32.0; };
}

// Sends one mouse event to a widget as the window would (the widget under a press keeps the
// following moves and the release).
inline void sendMouse(QWidget *widget, QEvent::Type type, QPoint local,
                      Qt::MouseButtons buttons = Qt::LeftButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The same with the pointer's screen position given (the widget may have moved meanwhile).
inline void sendMouseAt(QWidget *widget, QEvent::Type type, QPoint global,
                        Qt::MouseButtons buttons = Qt::LeftButton)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(widget->mapFromGlobal(global)), QPointF(global), button,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A left click (press and release) at a point of the widget, its centre by default.
inline void click(QWidget *widget, QPoint local = QPoint(-1, -1))
{
    // Pending layouts first, so that the widget has its real size and place.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (local == QPoint(-1, -1))
        local = widget->rect().center();
    sendMouse(widget, QEvent::MouseButtonPress, local);
    sendMouse(widget, QEvent::MouseButtonRelease, local, Qt::NoButton);
}

// A key press and release sent to a widget (it travels up to the parents when ignored).
inline void keyClick(QWidget *widget, int key, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

// Types text into a widget one character at a time, as a person would.
inline void keyClicks(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        keyClick(widget, 0, QString(c));
}

// The deepest visible widget of window at a window point (what a click there would reach).
inline QWidget *widgetAt(QWidget *window, QPoint point)
{
    QWidget *w = window->childAt(point);
    return w ? w : window;
}

// The texts a person reads under root: of the visible labels, buttons and line edits (their
// text, else their placeholder).
inline QStringList visibleTexts(QWidget *root)
{
    QStringList texts;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << button->text();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            texts << (edit->text().isEmpty() ? edit->placeholderText() : edit->text());
    }
    texts.removeAll(QString());
    return texts;
}

// Whether one of visibleTexts(root) holds text.
inline bool showsText(QWidget *root, const QString &text)
{
    for (const QString &shown : visibleTexts(root)) {
        if (shown.contains(text))
            return true;
    }
    return false;
}

} // namespace zara::test
