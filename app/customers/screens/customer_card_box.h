#pragma once

#include "ui/sizing/relative_unit.h"

#include <QMarginsF>
#include <QWidget>

namespace zara::customers {

// The white card of the customer list (the customer card and its loading placeholder): rounded
// corners and a soft edge, inset by the card's margin; its layout goes inside the card.
class CustomerCardBox : public QWidget
{
public:
    CustomerCardBox(const RelativeUnit &sy, const RelativeUnit &sx, QMarginsF margin,
                    QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QMarginsF m_margin;
    double m_radius;
};

} // namespace zara::customers
