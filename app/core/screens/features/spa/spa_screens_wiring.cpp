/*
 * Gives the spa package a factory that collects what its screens need each time one opens. The
 * factory starts from the widget the screen opens from, finds the provider scope around it, reads
 * the spa state machines there and adds the shell bridge, the language and the window units.
 */
#include "core/screens/features/spa/spa_screens_wiring.h"

#include "core/screens/features/feature_scope.h"
#include "core/screens/features/spa/spa_shell_bridge.h"
#include "core/screens/root/app.h"
#include "dashboard/localization/dashboard_texts.h"
#include "platform/provider_scope.h"
#include "spa/bookings/list_booking_spa_bloc.h"
#include "spa/bookings/show_booking_bloc.h"
#include "spa/save/booking_save_calls.h"
#include "spa/screens/spa_screens.h"
#include "spa/staff/spa_staff_blocs.h"
#include "spa/statuses/booking_status_bloc.h"
#include "spa/stores/list_spa_store_blocs.h"
#include "ui/sizing/active_window_unit.h"

#include <QPointer>

namespace zara {

void SpaScreensWiring::install(App *app)
{
    if (!app)
        return;
    // The factory can be called after the App is destroyed. The QPointer is null by then, and the
    // screen gets empty dependencies.
    QPointer<App> root(app);
    spa::SpaScreens::install([root](QWidget *context) {
        spa::SpaScreensDeps made;
        if (!root)
            return made;
        // The scope is checked before use because the bridge below binds a reference to it and
        // keeps that reference, so the scope has to outlive the bridge.
        ProviderScope *around = featureScopeOf(root, context);
        if (!around)
            return made;
        made.stores = ProviderScope::tryRead<spa::ListSpaStoreBloc>(around);
        made.rooms = ProviderScope::tryRead<spa::ListRoomsBloc>(around);
        made.formRooms = ProviderScope::tryRead<spa::ListroomschangeBloc>(around);
        made.staff = ProviderScope::tryRead<spa::UserSpaBloc>(around);
        made.services = ProviderScope::tryRead<spa::ServicesBloc>(around);
        made.statuses = ProviderScope::tryRead<spa::BookingStatusBloc>(around);
        made.bookings = ProviderScope::tryRead<spa::ShowBookingBloc>(around);
        made.slotBookings = ProviderScope::tryRead<spa::ListBookingSpaBloc>(around);
        made.save = spa::RepositoryBookingSaveCalls::over(
            ProviderScope::tryRead<spa::BookingUpdateRepository>(around));
        made.shell = std::make_shared<SpaShellBridge>(*around);
        // Without an opening widget the language is looked up from the App itself.
        made.vietnamese =
            dashboard::DashboardTexts::of(context ? context : root.data())->isVietnamese();
        made.sy = activeWindowUnit(true);
        made.sx = activeWindowUnit(false);
        return made;
    });
}

} // namespace zara
