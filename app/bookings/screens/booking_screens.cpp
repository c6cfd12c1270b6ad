/*
 * Connects two screen names to factories that build the booking widgets. Each factory asks the
 * dependency source when it runs, not at install, and falls back to a placeholder when a bloc its
 * screen needs is null. Uninstalling removes the same two names.
 */
#include "bookings/screens/booking_screens.h"

#include "bookings/screens/booking_creating.h"
#include "bookings/screens/booking_list.h"
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/shared_screens_style.h"

namespace zara::bookings {

void BookingScreens::install(DepsSource deps)
{
    // Each lambda holds its own copy of deps, so the source stays callable after install returns.
    FeatureScreens::registerFactory(
        QStringLiteral("BookingList"), [deps](const FeatureScreenArgs &) -> QWidget * {
            BookingScreensDeps made = deps(nullptr);
            // Outside a signed-in session there is nothing to list.
            if (!made.bookings)
                return new FeaturePlaceholder(QStringLiteral("BookingList"),
                                              shared_screens_style::sectionPlaceholderHeight);
            return new BookingList(std::move(made));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("BookingCreating"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            BookingScreensDeps made = deps(nullptr);
            // The form needs both blocs, while the list above needs only the bookings.
            if (!made.bookings || !made.items)
                return new FeaturePlaceholder(QStringLiteral("BookingCreating"),
                                              shared_screens_style::sectionPlaceholderHeight);
            BookingCreating::Options options;
            // Without a sheet_mode value the form is built for a sheet.
            options.inSheet = args.values.value(QStringLiteral("sheet_mode"), true).toBool();
            options.scrollController = args.scrollController;
            return new BookingCreating(std::move(made), options);
        });
}

void BookingScreens::uninstall()
{
    FeatureScreens::unregisterFactory(QStringLiteral("BookingList"));
    FeatureScreens::unregisterFactory(QStringLiteral("BookingCreating"));
}

} // namespace zara::bookings
