#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QPixmap;

namespace zara {

class ClockAnimation;

// Swaps a region's content with a short animation (200 ms). By default the incoming child fades
// in while its height grows from nothing, and the outgoing one does the reverse, both centred; a
// transition painter replaces that (it draws a child at animation value t, 0 to 1).
class MyAnimatedSwitcher final : public QWidget
{
    Q_OBJECT
public:
    using TransitionPainter =
        std::function<void(QPainter &painter, const QPixmap &child, const QRectF &area, double t)>;

    static constexpr int kDurationMs = 200;

    explicit MyAnimatedSwitcher(QWidget *child = nullptr, TransitionPainter painter = {},
                                QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    // Shows child in place of the current one (which is destroyed after the switch).
    void setChild(QWidget *child);
    bool isSwitching() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void finish();
    void placeAside();
    void paintChild(QPainter &p, QWidget *child, double t);

    QPointer<QWidget> m_child;
    QPointer<QWidget> m_outgoing;
    TransitionPainter m_painter;
    ClockAnimation *m_animation;
};

} // namespace zara
