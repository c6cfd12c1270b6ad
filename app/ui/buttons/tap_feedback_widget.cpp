/*
 * Turns mouse events into taps and paints the press feedback around content that subclasses draw.
 * A left press inside feedbackShape sets m_pressed and starts the ripple; the release clears it,
 * fades the ripple and runs beforeTap, the tapped signal and the callback in that order. Both
 * ripple animations ask for a repaint when their value changes, and paintEvent combines these
 * values with the pressed and hovered flags.
 */
#include "ui/buttons/tap_feedback_widget.h"

#include "ui/buttons/buttons_style.h"
#include "ui/motion/clock_animation.h"
#include "ui/motion/frame_ticker.h"
#include "ui/theme/app_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

namespace zara {

namespace {
constexpr int kRippleSpreadMs = 300;
constexpr int kRippleFadeMs = 200;
const QColor kSplash = AppColors::of(AppColors::buttonShadow); // ink splash, black at 12 %
const QColor kHover = AppColors::of(AppColors::hoverShade);    // hover shade, black at 4 %
} // namespace

TapFeedbackWidget::TapFeedbackWidget(Feedback feedback, QWidget *parent)
    : QWidget(parent)
    , m_feedback(feedback)
    , m_rippleSpread(new ClockAnimation(this))
    , m_rippleFade(new ClockAnimation(this))
    , m_ticker(new FrameTicker(this, false))
{
    setAttribute(Qt::WA_Hover);
    connect(m_rippleSpread, &ClockAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_rippleFade, &ClockAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

TapFeedbackWidget::~TapFeedbackWidget() = default;

void TapFeedbackWidget::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    refreshInteraction();
}

void TapFeedbackWidget::refreshInteraction()
{
    if (acceptsTaps())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // Dropping a press in progress makes the later release fall into the ignored branch, so it
    // cannot tap a control that was switched off meanwhile.
    if (!acceptsTaps() && m_pressed) {
        m_pressed = false;
        m_rippleFade->animateTo(0.0, kRippleFadeMs);
    }
    update();
}

QPainterPath TapFeedbackWidget::feedbackShape() const
{
    QPainterPath path;
    path.addRect(rect());
    return path;
}

void TapFeedbackWidget::setAnimating(bool animating)
{
    m_ticker->setActive(animating);
}

void TapFeedbackWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before paintContent so that the subclass's drawing inherits the opacity.
    if (m_feedback == Feedback::Fade && m_pressed)
        p.setOpacity(ButtonsStyle::fadeOpacity);
    paintContent(p);
    if (m_feedback != Feedback::Ripple || !acceptsTaps())
        return;
    const QPainterPath shape = feedbackShape();
    p.save();
    p.setOpacity(1.0);
    p.setClipPath(shape);
    if (m_hovered)
        p.fillPath(shape, kHover);
    const double fade = m_rippleFade->value();
    if (fade > 0.0) {
        const QRectF bounds = shape.boundingRect();
        // The reach is the shape's diagonal, so a fully spread ripple covers the shape from any
        // press point: 60 by 80 gives 100, and the radius grows from 30 to 100.
        const double reach = std::hypot(bounds.width(), bounds.height());
        const double radius = reach * (0.3 + 0.7 * m_rippleSpread->value());
        QColor splash = kSplash;
        splash.setAlphaF(float(kSplash.alphaF() * fade));
        p.setPen(Qt::NoPen);
        p.setBrush(splash);
        p.drawEllipse(m_rippleCentre, radius, radius);
    }
    p.restore();
}

void TapFeedbackWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !acceptsTaps() ||
        !feedbackShape().contains(event->position())) {
        // An ignored press travels on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
    m_pressed = true;
    if (m_feedback == Feedback::Ripple) {
        m_rippleCentre = event->position();
        // The spread starts again from zero, so a quick second press gets a ripple of its own at
        // the new point.
        m_rippleSpread->setValue(0.0);
        m_rippleSpread->animateTo(1.0, kRippleSpreadMs);
        m_rippleFade->setValue(1.0);
    }
    update();
}

void TapFeedbackWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // Cleared before the callbacks run, so they already see the control as released.
    m_pressed = false;
    if (m_feedback == Feedback::Ripple)
        m_rippleFade->animateTo(0.0, kRippleFadeMs);
    update();
    if (!rect().contains(event->position().toPoint()) || !acceptsTaps())
        return;
    // The callback may close the page that holds this control: keep what is needed first.
    QPointer<TapFeedbackWidget> self(this);
    beforeTap();
    if (!self)
        return;
    Q_EMIT tapped();
    if (!self || !m_onTap)
        return;
    // The local copy keeps the callable alive while it runs, even if it calls setOnTap or destroys
    // this widget.
    auto onTap = m_onTap;
    onTap();
}

void TapFeedbackWidget::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    if (m_feedback == Feedback::Ripple)
        update();
}

void TapFeedbackWidget::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    if (m_feedback == Feedback::Ripple)
        update();
}

} // namespace zara
