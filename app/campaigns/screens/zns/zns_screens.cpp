/*
 * Ties the name "ZnsCustomerScreen" to a factory that turns string-keyed arguments into the
 * screen's typed parameters, or gives a placeholder when the list's bloc or the send is absent.
 */
#include "campaigns/screens/zns/zns_screens.h"

#include "campaigns/screens/zns/zns_customer_screen.h"
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/shared_screens_style.h"

namespace zara::campaigns {

void ZnsScreens::install(DepsSource deps)
{
    FeatureScreens::registerFactory(
        QStringLiteral("ZnsCustomerScreen"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            // Asked for at each creation, not once at install, so a screen gets the dependencies
            // as they are when it opens.
            ZnsScreensDeps made = deps(nullptr);
            if (!made.zns || !made.send)
                return new FeaturePlaceholder(QStringLiteral("ZnsCustomerScreen"),
                                              shared_screens_style::sectionPlaceholderHeight);
            ZnsCustomerScreen::Params params;
            // A missing argument converts to 0, an empty string or false, so opening without
            // arguments gives list mode.
            params.conversationId =
                args.values.value(QStringLiteral("conversation_id")).toLongLong();
            params.conversationName =
                args.values.value(QStringLiteral("conversation_name")).toString();
            params.isSelectMode = args.values.value(QStringLiteral("select")).toBool();
            return new ZnsCustomerScreen(std::move(made), std::move(params));
        });
}

void ZnsScreens::uninstall()
{
    FeatureScreens::unregisterFactory(QStringLiteral("ZnsCustomerScreen"));
}

} // namespace zara::campaigns
