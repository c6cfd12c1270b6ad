/*
 * Draws an arc whose angle and length are worked out from the shared UI clock at each paint, so
 * the widget stores no animation state.
 */
#include "ui/dialogs/circular_spinner.h"

#include "ui/motion/frame_ticker.h"
#include "ui/motion/ui_clock.h"
#include "ui/theme/app_colors.h"

#include <QPainter>
#include <cmath>

namespace zara {

namespace {
constexpr int kTurnMs = 1333;
} // namespace

CircularSpinner::CircularSpinner(double strokeWidth, QColor color, QWidget *parent)
    : QWidget(parent)
    , m_strokeWidth(strokeWidth)
    , m_color(color.isValid() ? color : AppColors::of(AppColors::brand))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    new FrameTicker(this);
}

void CircularSpinner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half the pen lies outside the box on each side: 36 pixels with a stroke of 4 leaves a side
    // of 32.
    const double side = std::min(width(), height()) - m_strokeWidth;
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    const qint64 now = UiClock::global().nowMs();
    const double phase = double(now % kTurnMs) / kTurnMs;
    // Swings from 30 degrees at phase 0 to 270 at phase 0.5 and back, without a jump at the wrap.
    const double sweep = 30.0 + 240.0 * (0.5 - 0.5 * std::cos(phase * 2.0 * M_PI));
    const double start = -360.0 * double(now % (kTurnMs * 2)) / (kTurnMs * 2) * 2.0;
    QPen pen(m_color, m_strokeWidth, Qt::SolidLine, Qt::FlatCap);
    p.setPen(pen);
    // Qt counts arcs in sixteenths of a degree; negative values run clockwise.
    p.drawArc(box, int(start * 16), int(-sweep * 16));
}

} // namespace zara
