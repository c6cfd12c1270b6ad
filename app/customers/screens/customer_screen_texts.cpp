#include "customers/screens/customer_screen_texts.h"

#include "dashboard/localization/dashboard_texts.h"

namespace zara::customers {

const CustomerTexts &customerTexts(const QObject *context)
{
    return CustomerTexts::of(dashboard::DashboardTexts::of(context)->isVietnamese());
}

} // namespace zara::customers
