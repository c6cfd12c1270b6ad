#pragma once

#include "ui/swipe/swipable_direction.h"

#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

namespace zara {

class ClockAnimation;

// Lets the user drag a child sideways along one axis: it reports the drag's progress, fires a
// callback when released within 16 pixels of the far end (or, centred, of the start) and slides
// the child back to its resting place in 240 ms. Chat messages use it for swipe-to-reply, the
// incoming-call button for its knob.
class Swipable final : public QWidget
{
public:
    struct Params
    {
        // Longest travel in logical pixels; without it the child cannot be dragged.
        std::optional<double> maxOffset;
        std::function<void(QPointF)> onSwiped;
        std::function<void(double)> onSwipeChanged;
        // The child rests at maxOffset / 2 and can be dragged towards either end.
        bool alignCenterHorizontal = false;
        bool enable = true;
        SwipableDirection horizontalDirection = SwipableDirection::start;
        // Called at every release with the offset reached.
        std::function<void(QPointF)> onSwipeEnd;
        std::function<void(QPointF)> onSwipeLeft;
        std::function<void(double)> onSwipeLeftChanged;
    };

    static constexpr int kSlideBackMs = 240;
    static constexpr double kThreshold = 16.0;

    Swipable(QWidget *child, Params params, QWidget *parent = nullptr);
    ~Swipable() override;

    // The child's distance from its edge (where it is drawn, animation included) and its
    // resting place.
    double offset() const;
    double rest() const;
    int durationMs() const { return m_durationMs; }
    QWidget *child() const { return m_child; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void panStart();
    void panUpdate(double dx);
    void panEnd();
    void placeChild();

    QWidget *m_child;
    Params m_params;
    double m_offset = 0.0;
    double m_animFrom = 0.0;
    int m_durationMs = 0;
    ClockAnimation *m_slide;
    bool m_dragging = false;
    double m_lastX = 0.0;
};

} // namespace zara
