/*
 * Fills the column of a CustomerCardBox with shimmering bars, split by the same rules as a real
 * card, and needs no customer data.
 */
#include "customers/screens/customer_shimmer.h"

#include "customers/screens/customer_rule.h"
#include "ui/images/shimmer_bar.h"

#include <QLayout>

namespace zara::customers {

CustomerShimmer::CustomerShimmer(const RelativeUnit &sy, const RelativeUnit &sx, QMarginsF margin,
                                 QWidget *parent)
    : CustomerCardBox(sy, sx, margin, parent)
{
    setObjectName(QStringLiteral("CustomerShimmer"));
    // The base constructor must already have set this layout, since it is used without a null
    // check. Adding a widget to it also gives that widget its parent.
    QLayout *column = layout();
    column->addWidget(new ShimmerBar(sy, 0.5));
    column->addWidget(new CustomerRule(sy));
    column->addWidget(new ShimmerBar(sy, 0.8));
    column->addWidget(new ShimmerBar(sy, 0.85));
    column->addWidget(new CustomerRule(sy));
    column->addWidget(new ShimmerBar(sy, 1.0));
    column->addWidget(new CustomerRule(sy));
    column->addWidget(new ShimmerBar(sy, 1.0));
}

} // namespace zara::customers
