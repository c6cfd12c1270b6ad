#pragma once

#include "ui/sizing/relative_unit.h"

#include <QWidget>

namespace zara::tickets {

// The stand-in of a ticket card while a page loads: a white card holding shimmering grey bars
// where the name, progress, customer, content and dates stand, separated by thin lines.
class TicketShimmer final : public QWidget
{
public:
    explicit TicketShimmer(const RelativeUnit &sy, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_radius;
};

} // namespace zara::tickets
