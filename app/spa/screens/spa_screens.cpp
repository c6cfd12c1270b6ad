/*
 * Hooks the booking screen into the shared screen registry by name and asks the captured source
 * for dependencies each time the factory runs; install and uninstall must keep using the same key.
 */
#include "spa/screens/spa_screens.h"

#include "shared_screens/feature_placeholder.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/shared_screens_style.h"
#include "spa/screens/booking_spa.h"

namespace zara::spa {

void SpaScreens::install(DepsSource deps)
{
    FeatureScreens::registerFactory(
        QStringLiteral("BookingSpa"), [deps](const FeatureScreenArgs &) -> QWidget * {
            SpaScreensDeps made = deps(nullptr);
            // Outside a signed-in session there are no stores to book in.
            if (!made.stores || !made.bookings)
                return new FeaturePlaceholder(QStringLiteral("BookingSpa"),
                                              shared_screens_style::sectionPlaceholderHeight);
            // made is not read after this, so its shared pointers can move into the screen.
            return new BookingSpa(std::move(made));
        });
}

void SpaScreens::uninstall()
{
    FeatureScreens::unregisterFactory(QStringLiteral("BookingSpa"));
}

} // namespace zara::spa
