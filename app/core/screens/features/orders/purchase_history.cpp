/*
 * Checks what the purchase-history page needs, then builds it and pushes it, without waiting for
 * the page to close.
 */
#include "core/screens/features/orders/purchase_history.h"

#include "orders/screens/search_order_screen.h"
#include "orders/search_order/search_order_bloc.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_transition.h"

namespace zara {

void pushPurchaseHistory(QWidget *context, const QString &phone, const QString &brand,
                         std::shared_ptr<orders::SearchOrderBloc> search, bool vietnamese)
{
    Navigator *navigator = context ? Navigator::of(context) : nullptr;
    // Must come before the screen is built, since search is moved into it and nothing would own a
    // screen that is never pushed.
    if (!navigator || !search)
        return;
    auto *screen = new orders::SearchOrderScreen(phone, brand, std::move(search), vietnamese);
    auto pushed = navigator->push(new PageTransition(screen, PageTransitionType::slideToLeft));
    Q_UNUSED(pushed);
}

} // namespace zara
