#pragma once

// Drawing on a widget as a mouse would: press at the first point, move through the others,
// release at the last.
#include <QApplication>
#include <QList>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace zara::test {

inline void drawStroke(QWidget *widget, const QList<QPoint> &points)
{
    if (points.isEmpty())
        return;
    const auto send = [widget](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, points.first(), Qt::LeftButton);
    for (const QPoint &point : points.mid(1))
        send(QEvent::MouseMove, point, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, points.last(), Qt::NoButton);
}

} // namespace zara::test
