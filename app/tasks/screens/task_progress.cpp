/*
 * Turns a task's percent and status id into a fill, colour and label, and paints them as a
 * pill-shaped bar. The look is worked out once in the constructor, so a bar keeps its values for
 * life. Painting draws the track, then the fill, then the label scaled into labelArea().
 */
#include "tasks/screens/task_progress.h"

#include "tasks/screens/tasks_style.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zara::tasks {

namespace {

constexpr QRgb green = 0xFF4CAF50;
constexpr QRgb track = 0x33000000;

} // namespace

TaskProgressLook TaskProgressLook::of(int percent, int statusId)
{
    // The label is not clamped as the fill is: 150 gives a full bar reading 150%, while -1 reads
    // 0%.
    const int value = percent == -1 ? 0 : percent;
    TaskProgressLook look;
    // A percent below -1 draws an empty fill rather than a negative one.
    look.fraction = std::clamp(value / 100.0, 0.0, 1.0);
    // Status 5 is green at any percent; otherwise each band includes its lower bound, so 30
    // already takes the second colour.
    if (percent < 30 || statusId == 5)
        look.fill = green;
    else if (percent < 50)
        look.fill = 0xFFEDA863;
    else if (percent < 80)
        look.fill = 0xFFFC774B;
    else if (percent < 100)
        look.fill = 0xFFC84425;
    else
        look.fill = 0xFFFF4D4D;
    look.label = QString::number(value) + QLatin1Char('%');
    look.labelInFill = percent >= 30;
    return look;
}

TaskProgressBar::TaskProgressBar(int percent, int statusId, int height, QWidget *parent)
    : QWidget(parent)
    , m_look(TaskProgressLook::of(percent, statusId))
    , m_height(std::max(height, 4))
{
    setFixedHeight(m_height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TaskProgressBar::sizeHint() const
{
    return {200, m_height};
}

QRectF TaskProgressBar::labelArea() const
{
    QRectF area(rect());
    // At 40% of a 200-wide bar the label gets 80 pixels; at 20% it gets all 200.
    if (m_look.labelInFill)
        area.setWidth(area.width() * m_look.fraction);
    return area;
}

void TaskProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(rect());
    const double radius = whole.height() / 2;
    QPainterPath pill;
    pill.addRoundedRect(whole, radius, radius);
    painter.fillPath(pill, QColor::fromRgba(track));
    if (m_look.fraction > 0) {
        QPainterPath filled;
        filled.addRoundedRect(
            QRectF(whole.topLeft(), QSizeF(whole.width() * m_look.fraction, whole.height())),
            radius, radius);
        // A narrow fill has tighter corners than the track, so without the intersection it would
        // stick out past the pill's round end.
        painter.fillPath(filled.intersected(pill), QColor::fromRgba(m_look.fill));
    }
    // The label keeps its proportions and shrinks to fit the area that holds it.
    const QRectF area = labelArea();
    if (area.width() <= 1)
        return;
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(std::max(1, int(whole.height() * TasksStyle::progressLabelShare)));
    const QFontMetricsF metrics(font);
    const double textWidth = metrics.horizontalAdvance(m_look.label);
    // A 60-wide text in a 42-wide area scales by 40 / 60; short text is never enlarged.
    const double scale = std::min(1.0, (area.width() - 2) / std::max(1.0, textWidth));
    painter.save();
    painter.translate(area.center());
    painter.scale(scale, scale);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QRectF box(-textWidth / 2, -whole.height() / 2, textWidth, whole.height());
    painter.drawText(box, Qt::AlignCenter, m_look.label);
    painter.restore();
}

} // namespace zara::tasks
