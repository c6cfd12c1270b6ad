/*
 * Installs the factory that the order screens call to get their dependencies. For each request it
 * finds the provider scope around the opening widget, collects the order state machines from it
 * and adds callbacks onto the signed-in session. All requests share one OrderShellBridge.
 */
#include "core/screens/features/orders/order_screens_wiring.h"

#include "auth/bloc/authentication_bloc.h"
#include "auth/feature_dependencies.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/features/orders/order_shell_bridge.h"
#include "core/screens/root/app.h"
#include "dashboard/localization/dashboard_texts.h"
#include "orders/cart/my_carts_bloc.h"
#include "orders/clinic/order_list_bloc.h"
#include "orders/order/order_bloc.h"
#include "orders/order/order_items_bloc.h"
#include "orders/product/product_bloc.h"
#include "orders/screens/order_screens.h"
#include "platform/provider_scope.h"

#include <QPointer>

namespace zara {

void OrderScreensWiring::install(App *app)
{
    if (!app)
        return;
    // The factory can outlive the App, so it holds a QPointer and returns empty dependencies once
    // the App is gone.
    QPointer<App> root(app);
    auto shell = std::make_shared<OrderShellBridge>(app);
    orders::OrderScreens::install([root, shell](QWidget *context) {
        orders::OrderScreensDeps made;
        if (!root)
            return made;
        ProviderScope *around = featureScopeOf(root, context);
        if (!around)
            return made;
        made.orders = ProviderScope::tryRead<orders::OrderBloc>(around);
        made.items = ProviderScope::tryRead<orders::OrderItemsBloc>(around);
        made.products = ProviderScope::tryRead<orders::ProductBloc>(around);
        made.carts = ProviderScope::tryRead<orders::MyCartsBloc>(around);
        made.clinicOrders = ProviderScope::tryRead<orders::OrderListBloc>(around);
        made.shell = shell;
        auto auth = ProviderScope::tryRead<AuthenticationBloc>(around);
        // Held weakly so that the callbacks below do not keep the session's bloc alive. Each one
        // reads the state when called, so a changed sign-in shows without making the dependencies
        // again.
        std::weak_ptr<AuthenticationBloc> signedIn = auth;
        made.permissions = [signedIn] {
            auto bloc = signedIn.lock();
            return bloc ? permissionsCheckerOf(bloc->state()) : PermissionsChecker{};
        };
        made.masking = [signedIn] {
            auto bloc = signedIn.lock();
            return bloc ? informationOf(bloc->state()).hidePhoneNumber : HidePhoneNumberOptions{};
        };
        made.userId = [signedIn] {
            auto bloc = signedIn.lock();
            // With the bloc gone the id is -1; with a user whose id is 42 it is 42.
            return bloc ? int(informationOf(bloc->state()).id) : -1;
        };
        // Unlike the callbacks above, the address is a snapshot taken when the dependencies are
        // made.
        made.serverAddress = FeatureDependencies::fromServices().serverAddress;
        made.vietnamese =
            dashboard::DashboardTexts::of(context ? context : root.data())->isVietnamese();
        return made;
    });
}

} // namespace zara
