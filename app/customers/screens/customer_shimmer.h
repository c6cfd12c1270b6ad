#pragma once

#include "customers/screens/customer_card_box.h"

namespace zara::customers {

// The loading placeholder of the customer list: a card shaped like the customer card whose
// name, phone, address, history and note lines are shimmering bars.
class CustomerShimmer final : public CustomerCardBox
{
public:
    CustomerShimmer(const RelativeUnit &sy, const RelativeUnit &sx, QMarginsF margin,
                    QWidget *parent = nullptr);
};

} // namespace zara::customers
