/*
 * Gives the booking package a builder that assembles its dependencies for the widget a screen
 * opens from. Each run finds the provider scope around that widget and reads the two booking blocs
 * there, while rights and phone masking stay functions that look at the authentication state when
 * they are called. If the app is gone or no scope is found, the dependencies are returned as
 * default-made.
 */
#include "core/screens/features/bookings/booking_screens_wiring.h"

#include "auth/bloc/authentication_bloc.h"
#include "bookings/booking/booking_bloc.h"
#include "bookings/booking/booking_items_bloc.h"
#include "bookings/screens/booking_screens.h"
#include "core/screens/features/bookings/booking_shell_bridge.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/root/app.h"
#include "dashboard/localization/dashboard_texts.h"
#include "platform/provider_scope.h"

#include <QPointer>

namespace zara {

void BookingScreensWiring::install(App *app)
{
    if (!app)
        return;
    // The stored builder can outlive the app, and QPointer turns null when the app is destroyed.
    QPointer<App> root(app);
    bookings::BookingScreens::install([root](QWidget *context) {
        bookings::BookingScreensDeps made;
        if (!root)
            return made;
        ProviderScope *around = featureScopeOf(root, context);
        if (!around)
            return made;
        made.bookings = ProviderScope::tryRead<bookings::BookingBloc>(around);
        made.items = ProviderScope::tryRead<bookings::BookingItemsBloc>(around);
        made.shell = std::make_shared<BookingShellBridge>(*around);
        made.permissions = [around] {
            auto auth = ProviderScope::tryRead<AuthenticationBloc>(around);
            return auth ? permissionsCheckerOf(auth->state()) : PermissionsChecker{};
        };
        made.masking = [around] {
            auto auth = ProviderScope::tryRead<AuthenticationBloc>(around);
            return auth ? informationOf(auth->state()).hidePhoneNumber : HidePhoneNumberOptions{};
        };
        // Without a context the app's own widget selects the text table.
        made.vietnamese =
            dashboard::DashboardTexts::of(context ? context : root.data())->isVietnamese();
        return made;
    });
}

} // namespace zara
