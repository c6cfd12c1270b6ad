#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractScrollArea;

namespace zara {

class ClockAnimation;

// Pull-to-refresh over a scrolling body (UI kit; the home screen and the phone book): while the
// body is scrolled to its top, a downward drag anywhere on it pulls a round indicator down from the
// top edge, its arc growing with the pull; released past the trigger distance it calls onRefresh
// and the indicator spins back up; an owner that waits for its reload instead keeps the indicator
// turning until it calls finishRefresh(). Sideways and upward drags, drags that start away from
// the top and drags while a refresh runs are left to the body. The
// overlay lies over the scroll area and lets every pointer event through; made a child of the
// scroll area or of one of its ancestors, it follows the scroll area's place and size.
class PullToRefresh final : public QWidget
{
public:
    PullToRefresh(QAbstractScrollArea *scroll, std::function<void()> onRefresh,
                  QWidget *parent = nullptr);
    ~PullToRefresh() override;

    // Runs the refresh as a pull released past the trigger does (tests, keyboard users).
    void refresh();

    // With waiting on, a refresh keeps the indicator at the trigger, turning, until the owner
    // calls finishRefresh() (which may come from within onRefresh); off, it retreats at once.
    void setWaitsForFinish(bool waits) { m_waitsForFinish = waits; }
    void finishRefresh();
    // Whether a refresh is waiting for finishRefresh().
    bool isWaiting() const { return m_waiting; }

    // How far the indicator is pulled (0 when hidden).
    double pull() const { return m_pull; }
    bool isPulling() const { return m_pulling; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool isOnBody(QObject *watched) const;
    void followScroll();
    bool atTop() const;
    void setPull(double pull);
    void release();
    void retreat();

    QPointer<QAbstractScrollArea> m_scroll;
    std::function<void()> m_onRefresh;
    ClockAnimation *m_retreat;
    ClockAnimation *m_turn;
    double m_retreatFrom = 0;
    double m_spinFrom = 0;
    double m_pull = 0;
    double m_spin = 0;
    bool m_pressed = false;
    bool m_pulling = false;
    bool m_refreshing = false;
    bool m_waitsForFinish = false;
    bool m_waiting = false;
    QPointF m_pressAt;
};

} // namespace zara
