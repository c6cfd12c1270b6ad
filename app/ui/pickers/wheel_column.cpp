/*
 * Draws a column of text rows around a fixed middle band and lets a drag or a turn of the mouse
 * wheel choose the row in it. During a drag m_index stays as it was and m_drag holds the offset in
 * pixels, which painting adds to the rows; the release turns it into whole rows. Both kinds of
 * input end in settle, the one place that calls m_onChanged, while setIndex and setValues change
 * the index silently.
 */
#include "ui/pickers/wheel_column.h"

#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace zara {

WheelColumn::WheelColumn(double rowHeight, double fontSize, QWidget *parent)
    : QWidget(parent)
    , m_rowHeight(rowHeight)
    , m_fontSize(fontSize)
{
}

void WheelColumn::setValues(const QStringList &values)
{
    m_values = values;
    m_index = qBound(0, m_index, int(m_values.size()) - 1);
    update();
}

void WheelColumn::setIndex(int index)
{
    m_index = qBound(0, index, qMax(0, int(m_values.size()) - 1));
    m_drag = 0;
    update();
}

QSize WheelColumn::sizeHint() const
{
    return {int(m_fontSize * 4), int(m_rowHeight * 5)};
}

// Clamps the target, so a drag past either end stops at the last value there, and clears the
// offset even when the index stays the same.
void WheelColumn::settle(int index)
{
    const int target = qBound(0, index, qMax(0, int(m_values.size()) - 1));
    m_drag = 0;
    const bool changed = target != m_index;
    m_index = target;
    update();
    if (changed && m_onChanged)
        m_onChanged(m_index);
}

void WheelColumn::mousePressEvent(QMouseEvent *event)
{
    m_dragging = true;
    m_pressY = event->position().y();
    m_drag = 0;
}

void WheelColumn::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    m_drag = event->position().y() - m_pressY;
    update();
}

void WheelColumn::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    // Dragging down brings earlier values to the middle; snap to the nearest row.
    settle(m_index - int(std::lround(m_drag / m_rowHeight)));
}

void WheelColumn::wheelEvent(QWheelEvent *event)
{
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        settle(m_index - steps);
    event->accept();
}

void WheelColumn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    // The band of the chosen value.
    painter.fillRect(QRectF(0, middle - m_rowHeight / 2, width(), m_rowHeight),
                     AppColors::withOpacity(AppColors::black, 0.05));
    painter.setFont(AppFonts::inter(m_fontSize));
    const int reach = int(std::ceil(height() / m_rowHeight / 2)) + 1;
    for (int k = -reach; k <= reach; ++k) {
        // With rows of 36 pixels and a drag of 50, rows shift by 14 pixels and indexes by 1, so
        // the value at m_index is drawn at k = 1, 50 pixels below the middle.
        const double y = middle + k * m_rowHeight + std::fmod(m_drag, m_rowHeight);
        const int i = m_index + k - int(m_drag / m_rowHeight);
        if (i < 0 || i >= m_values.size())
            continue;
        // In a height of 180, a row 36 pixels from the middle gets an opacity of 1 - 36/90 = 0.6.
        const double distance = std::abs(y - middle) / (height() / 2.0);
        painter.setPen(AppColors::withOpacity(AppColors::black, qBound(0.2, 1.0 - distance, 1.0)));
        painter.drawText(QRectF(0, y - m_rowHeight / 2, width(), m_rowHeight), Qt::AlignCenter,
                         m_values[i]);
    }
}

} // namespace zara
