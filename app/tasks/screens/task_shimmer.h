#pragma once

#include "ui/sizing/relative_unit.h"

#include <QMargins>
#include <QWidget>

namespace zara::tasks {

// The stand-in of a task card while a page loads: a white rounded card with shimmering bars laid
// out like a card (title, a block, two lines) between thin dividers.
class TaskShimmer final : public QWidget
{
public:
    TaskShimmer(const RelativeUnit &sy, QMargins margin, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMargins m_margin;
    double m_radius;
};

} // namespace zara::tasks
