#pragma once

#include <QObject>

namespace zara {

// A value that moves between 0 and 1 over time on the UI clock, ticking about once a frame.
// Page transitions, toast fades and ripples are drawn from it. A duration of 0 jumps at once.
class ClockAnimation : public QObject
{
    Q_OBJECT
public:
    explicit ClockAnimation(QObject *parent = nullptr);
    ~ClockAnimation() override;

    double value() const { return m_value; }
    bool isRunning() const { return m_timer != 0; }

    // Jumps to a value without animating (stops a running animation; no finished()).
    void setValue(double value);

    // Moves from the current value to target; a full 0-to-1 run lasts fullDurationMs and a
    // shorter distance proportionally less.
    void animateTo(double target, int fullDurationMs);

    // Stops where it is, without finished().
    void stop();

    // Ends a running animation at its target now, emitting the last valueChanged and finished.
    void complete();

    static constexpr int kFrameMs = 16;

Q_SIGNALS:
    void valueChanged(double value);
    void finished();

private:
    void tick();

    double m_value = 0.0;
    double m_from = 0.0;
    double m_target = 0.0;
    qint64 m_startMs = 0;
    qint64 m_durationMs = 0;
    quint64 m_timer = 0;
};

} // namespace zara
