/*
 * Connects screen names to factories that unpack loosely typed arguments into each screen's own
 * options. Every factory keeps its own copy of deps and calls it when a screen is built, not at
 * install, so a screen gets the dependencies of that moment. Results travel the other way: a
 * screen's typed callback is wrapped so that it hands a QVariant to the opener's onResult.
 */
#include "orders/screens/order_screens.h"

#include "orders/cart/my_carts_state.h"
#include "orders/screens/create_order.h"
#include "orders/screens/list_order_screen.h"
#include "orders/screens/my_cart_list.h"
#include "orders/screens/order_creating.h"
#include "orders/screens/order_list.h"
#include "orders/screens/order_notes.h"
#include "orders/screens/product_list.h"
#include "orders/screens/product_picker.h"
#include "shared_screens/feature_screens.h"
#include "ui/sizing/active_window_unit.h"

namespace zara::orders {

namespace {

// Has to list exactly the names registered by install and installLists, because uninstall works
// from this table alone; a name missing here would stay registered.
constexpr const char *kOrderScreenNames[] = {"ProductList",     "ProductPicker", "MyCartList",
                                             "OrderCreating",   "OrderList",     "OrderNotes",
                                             "ListOrderScreen", "CreateOrder"};

} // namespace

// Gives an empty key when there is no address source or it has no address. Without a user source
// the key is still made, with user id -1.
QString OrderScreensDeps::cartKeyNow() const
{
    const std::optional<QString> server = serverAddress ? serverAddress() : std::nullopt;
    if (!server)
        return {};
    return cartKey(currentUserId(), *server);
}

// Each factory passes activeWindowUnit(false) as the horizontal unit and activeWindowUnit(true) as
// the vertical one; swapping them would still compile.
void OrderScreens::install(DepsSource deps)
{
    FeatureScreens::registerFactory(
        QStringLiteral("ProductList"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            ProductList::Options options;
            // A missing value reads as false, so the plain catalogue is the default.
            options.isPicker = args.values.value(QStringLiteral("pick_mode")).toBool();
            options.scrollController = args.scrollController;
            // The callback is copied into the lambda because args is only a reference to the
            // caller's arguments, while the pick happens later. Without a receiver onPicked stays
            // empty.
            if (auto result = args.onResult) {
                options.onPicked = [result](const Cart &line) {
                    result(QVariant::fromValue(line));
                };
            }
            return new ProductList(deps(nullptr), std::move(options), activeWindowUnit(false),
                                   activeWindowUnit(true));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("ProductPicker"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            const Product product = args.values.value(QStringLiteral("product")).value<Product>();
            // Kept as a QVariant to tell a missing value from false: missing means true, an
            // explicit false stays false.
            const QVariant mode = args.values.value(QStringLiteral("add_to_cart"));
            std::function<void(const Cart &)> onPicked;
            if (auto result = args.onResult)
                onPicked = [result](const Cart &line) { result(QVariant::fromValue(line)); };
            return new ProductPicker(deps(nullptr), product, std::move(onPicked),
                                     mode.isValid() ? mode.toBool() : true, activeWindowUnit(false),
                                     activeWindowUnit(true));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("MyCartList"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            MyCartList::Options options;
            options.scrollController = args.scrollController;
            // Either sign is enough for sheet mode: ids given, even an empty list, or someone
            // waiting for a result.
            const QVariant taken = args.values.value(QStringLiteral("taken_product_ids"));
            // The order form's sheet gives the ids its lines took from the cart.
            options.sheetMode = taken.isValid() || bool(args.onResult);
            // An empty list still sets preselected, to no ids, whereas a missing value leaves the
            // option at its default.
            if (taken.isValid()) {
                QList<int> ids;
                for (const QVariant &id : taken.toList())
                    ids << id.toInt();
                options.preselected = ids;
            }
            if (auto result = args.onResult) {
                // One result has to carry two lists, so both are packed into a map; the opener
                // reads them by the keys "lines" and "product_ids".
                options.onPicked = [result](const QList<Cart> &lines, const QList<int> &ids) {
                    QVariantList picked;
                    for (const Cart &line : lines)
                        picked << QVariant::fromValue(line);
                    QVariantList productIds;
                    for (int id : ids)
                        productIds << id;
                    result(QVariantMap{{QStringLiteral("lines"), picked},
                                       {QStringLiteral("product_ids"), productIds}});
                };
            }
            return new MyCartList(deps(nullptr), std::move(options), activeWindowUnit(false),
                                  activeWindowUnit(true));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("OrderCreating"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            OrderCreating::Options options;
            options.sheetMode = args.values.value(QStringLiteral("sheet_mode")).toBool();
            options.scrollController = args.scrollController;
            // Entries that do not hold a Cart are skipped, so they never become blank order lines.
            for (const QVariant &line : args.values.value(QStringLiteral("lines")).toList()) {
                if (line.canConvert<Cart>())
                    options.lines << line.value<Cart>();
            }
            return new OrderCreating(deps(nullptr), std::move(options), activeWindowUnit(false),
                                     activeWindowUnit(true));
        });
    installLists(deps);
}

// Registers the other four screens; install calls it last, with the same deps.
void OrderScreens::installLists(DepsSource deps)
{
    FeatureScreens::registerFactory(
        QStringLiteral("OrderList"), [deps](const FeatureScreenArgs &) -> QWidget * {
            return new OrderList(deps(nullptr), activeWindowUnit(false), activeWindowUnit(true));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("OrderNotes"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            QList<NoteHistory> notes;
            // Unlike the cart lines above, an entry of another type is not dropped but becomes a
            // default NoteHistory, so the number of notes is kept.
            for (const QVariant &note : args.values.value(QStringLiteral("notes")).toList())
                notes << note.value<NoteHistory>();
            // This screen needs only the language from the dependencies.
            return new OrderNotes(notes, args.scrollController, deps(nullptr).vietnamese,
                                  activeWindowUnit(false), activeWindowUnit(true));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("ListOrderScreen"), [deps](const FeatureScreenArgs &) -> QWidget * {
            return new ListOrderScreen(deps(nullptr), activeWindowUnit(false),
                                       activeWindowUnit(true));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("CreateOrder"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            const QVariant type = args.values.value(QStringLiteral("type"));
            const QVariant order = args.values.value(QStringLiteral("order"));
            // Stays empty when no OrderListModel was given, so the form can tell no order from a
            // default one. A missing or foreign "type" falls back to TypeOrder::create.
            std::optional<OrderListModel> given;
            if (order.canConvert<OrderListModel>())
                given = order.value<OrderListModel>();
            return new CreateOrder(deps(nullptr), std::move(given),
                                   type.canConvert<TypeOrder>() ? type.value<TypeOrder>()
                                                                : TypeOrder::create,
                                   activeWindowUnit(false), activeWindowUnit(true));
        });
}

// Undoes both install and installLists by walking the name table.
void OrderScreens::uninstall()
{
    for (const char *name : kOrderScreenNames)
        FeatureScreens::unregisterFactory(QString::fromLatin1(name));
}

} // namespace zara::orders
