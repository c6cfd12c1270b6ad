#pragma once

#include "ui/navigation/page_route.h"
#include "ui/navigation/page_transition_type.h"

#include <QRectF>
#include <optional>

namespace zara {

// The page route with which screens are pushed: the page enters by its type over 300 ms and
// leaves along the same path backwards. Slide-to-left pages move a third of their width aside
// while another such page is pushed over them, and can be popped by dragging from their left
// edge. `position` moves and resizes the page from `begin` to `end` (rectangles in window
// coordinates) on a black card with rounded corners.
class PageTransition : public PageRoute
{
    Q_OBJECT
public:
    static constexpr int kDurationMs = 300;

    PageTransition(QWidget *child, PageTransitionType type, RouteSettings settings = {},
                   std::optional<QRectF> begin = {}, std::optional<QRectF> end = {});

    PageTransitionType type() const { return m_type; }
    std::optional<QRectF> begin() const { return m_begin; }
    std::optional<QRectF> end() const { return m_end; }

    int transitionDurationMs() const override { return kDurationMs; }
    bool popGestureEnabled() const override;

protected:
    void paintTransition(QPainter &painter, const QPixmap &view, const QRectF &area, double t,
                         TransitionPhase phase) const override;
    bool movesWhenCoveredBy(const Route *next) const override;
    void paintCovered(QPainter &painter, const QPixmap &view, const QRectF &area, double t,
                      TransitionPhase phase) const override;

private:
    bool slidesFromRight() const;
    void paintPosition(QPainter &painter, const QPixmap &view, const QRectF &area, double t) const;

    PageTransitionType m_type;
    std::optional<QRectF> m_begin;
    std::optional<QRectF> m_end;
};

} // namespace zara
