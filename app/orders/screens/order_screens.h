#pragma once

#include "orders/screens/order_screens_deps.h"

#include <functional>

class QWidget;

namespace zara::orders {

// Registers the order screens that the dashboard and the home grid open by name: "ProductList"
// (the catalogue; "pick_mode" makes it a product picker whose result is the picked line),
// "ProductPicker" ("product", "add_to_cart"; its result is the line), "MyCartList"
// ("taken_product_ids"; its result is the picked lines with their product ids), "OrderCreating"
// (the new-order form; "sheet_mode", "lines" from the cart page), "OrderList" (the
// home grid's order list), "OrderNotes" ("notes": an order's note history), "ListOrderScreen"
// (the clinic order list) and "CreateOrder" (the clinic order form; "type" a TypeOrder, "order"
// an OrderListModel). Each screen is
// made with the dependencies as deps answers them then, around the widget it opens from.
class OrderScreens final
{
public:
    using DepsSource = std::function<OrderScreensDeps(QWidget *context)>;

    static void install(DepsSource deps);
    static void uninstall();

private:
    static void installLists(DepsSource deps);
};

} // namespace zara::orders
