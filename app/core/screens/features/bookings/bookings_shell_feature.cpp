#include "core/screens/features/bookings/bookings_shell_feature.h"

#include "bookings/bookings_logout.h"
#include "bookings/bookings_module.h"
#include "core/controllers/logout_resets.h"
#include "core/screens/features/bookings/booking_screens_wiring.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"

namespace zara {

ShellFeature bookingsShellFeature()
{
    ShellFeature feature;
    feature.module = bookings::BookingsModule::instance();
    feature.initEnv = [] {
        // The reservation list and the form's pick lists reset together in the list's place;
        // the list's stored entry is deleted.
        LogoutResets::global().define(QStringLiteral("BookingBloc"), [](ProviderScope &scope) {
            spawn(
                [&scope] {
                    return bookings::BookingsLogout::resetAtLogout(scope, StateStorage::global());
                },
                QStringLiteral("booking reset at logout"));
        });
    };
    feature.install = [](App *app) { BookingScreensWiring::install(app); };
    return feature;
}

} // namespace zara
