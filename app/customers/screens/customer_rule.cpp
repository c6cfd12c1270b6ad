/*
 * Draws a translucent black line across the full width offered, at a fixed height.
 */
#include "customers/screens/customer_rule.h"

#include "customers/screens/customers_style.h"
#include "ui/theme/app_colors.h"

#include <QPainter>
#include <cmath>

namespace zara::customers {

CustomerRule::CustomerRule(const RelativeUnit &sy, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CustomerRule"));
    // At least one pixel, or the rule would vanish on small scales: sy giving 0.4 rounds to 0 and
    // is raised to 1.
    setFixedHeight(std::max(1, int(std::lround(sy(customers_style::ruleHeight)))));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CustomerRule::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(),
                     AppColors::withOpacity(customers_style::black, customers_style::ruleOpacity));
}

} // namespace zara::customers
