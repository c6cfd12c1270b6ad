/*
 * Draws a pill-shaped two-state switch and reports each flip to a callback. A left-button release
 * inside the widget calls toggle(), which flips the state, schedules a repaint and then runs the
 * callback; painting reads only that state. The starting value is not reported.
 */
#include "tasks/screens/task_overtime_switch.h"

#include "tasks/screens/tasks_style.h"

#include <QMouseEvent>
#include <QPainter>

namespace zara::tasks {

TaskOvertimeSwitch::TaskOvertimeSwitch(bool on, int height, std::function<void(bool)> onToggled,
                                       QWidget *parent)
    : QWidget(parent)
    , m_on(on)
    , m_height(std::max(height, 12))
    , m_onToggled(std::move(onToggled))
{
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

QSize TaskOvertimeSwitch::sizeHint() const
{
    return {m_height * 2, m_height};
}

void TaskOvertimeSwitch::toggle()
{
    m_on = !m_on;
    update();
    // m_on already holds the new value, so isOn() agrees with the argument inside the callback.
    if (m_onToggled)
        m_onToggled(m_on);
}

void TaskOvertimeSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double r = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_on ? QColor::fromRgba(TasksStyle::accent)
                          : QColor::fromRgba(TasksStyle::switchOff));
    painter.drawRoundedRect(track, r, r);
    // At height 20 the track spans x 1 to 39 and the knob is 14 wide, so its left edge sits at 3
    // when off and 23 when on.
    const double knob = track.height() - 4;
    const double x = m_on ? track.right() - 2 - knob : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

void TaskOvertimeSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        toggle();
}

} // namespace zara::tasks
