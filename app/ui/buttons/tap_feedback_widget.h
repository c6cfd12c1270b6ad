#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QWidget>
#include <functional>

class QPainter;

namespace zara {

class ClockAnimation;
class FrameTicker;

// The press behaviour shared by the kit's buttons. A tap is a left-button press and release
// inside the control while taps are active. Two feedbacks:
// - Ripple: an ink splash spreads from the press point, clipped to the control's shape, and the
//   shape is lightly shaded under the mouse;
// - Fade: while the pointer is down the whole control is drawn at 20 % opacity; no hover change.
// While taps are off, presses pass on to the controls below and nothing reacts. Subclasses draw
// their content and say when taps are active; busy controls animate their dots.
class TapFeedbackWidget : public QWidget
{
    Q_OBJECT
public:
    enum class Feedback { Ripple, Fade };

    explicit TapFeedbackWidget(Feedback feedback, QWidget *parent = nullptr);
    ~TapFeedbackWidget() override;

    void setOnTap(std::function<void()> onTap);
    bool hasOnTap() const { return bool(m_onTap); }

    // Whether a tap would reach the control now.
    bool isTapActive() const { return acceptsTaps(); }
    bool isPressed() const { return m_pressed; }
    bool isHovered() const { return m_hovered; }
    Feedback feedback() const { return m_feedback; }

Q_SIGNALS:
    void tapped();

protected:
    // By default taps are active when a callback is set.
    virtual bool acceptsTaps() const { return bool(m_onTap); }
    // Where presses count and ripples are clipped (default: the whole rectangle).
    virtual QPainterPath feedbackShape() const;
    virtual void paintContent(QPainter &painter) = 0;
    // Runs just before the callback (the pill button takes the focus away first).
    virtual void beforeTap() {}

    void setFeedback(Feedback feedback) { m_feedback = feedback; }
    // Repaints every frame while busy and visible (for the busy dots).
    void setAnimating(bool animating);
    // Call after anything that changes whether taps are active.
    void refreshInteraction();

    void paintEvent(QPaintEvent *event) final;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Feedback m_feedback;
    std::function<void()> m_onTap;
    bool m_pressed = false;
    bool m_hovered = false;
    QPointF m_rippleCentre;
    ClockAnimation *m_rippleSpread;
    ClockAnimation *m_rippleFade;
    FrameTicker *m_ticker;
};

} // namespace zara
