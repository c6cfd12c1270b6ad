#pragma once

#include "ui/call_buttons/swipe_side.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>

namespace zara {

class Swipable;

// The answer-or-decline slider of the incoming-call screens: a knob resting in the middle of a
// pill; dragged to the left end it declines the call, to the right end it answers it. Each
// callback runs once per successful swipe; the screen replaces the control when the call moves on.
class IncomingButton final : public QWidget
{
public:
    IncomingButton(RelativeUnit sy, RelativeUnit sx, std::function<void()> onAnswer,
                   std::function<void()> onDecline, QWidget *parent = nullptr);
    ~IncomingButton() override;

    double leftProgress() const { return m_leftProgress; }
    double rightProgress() const { return m_rightProgress; }
    SwipeSide side() const { return m_side; }
    Swipable *swipable() const { return m_swipable; }
    QWidget *knob() const { return m_knob; }

    // The knob's look for its state (also used by the knob's painting).
    void paintKnob(QPainter &painter, const QRectF &box) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    std::function<void()> m_onAnswer;
    std::function<void()> m_onDecline;
    double m_leftProgress = 0.0;
    double m_rightProgress = 0.0;
    SwipeSide m_side = SwipeSide::none;
    QWidget *m_knob;
    Swipable *m_swipable;
};

} // namespace zara
