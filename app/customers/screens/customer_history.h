#pragma once

#include "customers/screens/customer_entries.h"

namespace zara::customers {

// A customer's history lines: the detail page's third tab and the card's history sheet. An
// empty history shows "Không có ghi chú nào" in every language (it has no English form).
class CustomerHistory final : public CustomerEntries
{
public:
    CustomerHistory(const RelativeUnit &sy, const RelativeUnit &sx,
                    const std::optional<QStringList> &history, ScrollController *controller,
                    QWidget *parent);
};

} // namespace zara::customers
