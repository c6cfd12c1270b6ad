/*
 * Ties three screen names to factories that build the screens on demand. The dependency source is
 * copied into each factory and called at each opening with a null context, so a screen gets the
 * dependencies of that moment and not those at install time. If the blocs it needs are absent, the
 * factory returns a placeholder under the same name.
 */
#include "programmes/screens/programme_screens.h"

#include "programmes/screens/check_in_list.h"
#include "programmes/screens/contract_list.h"
#include "programmes/screens/gift_list_campaign.h"
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/shared_screens_style.h"

namespace zara::programmes {

void ProgrammeScreens::install(DepsSource deps)
{
    // The copy of deps lives as long as the registered factory, so anything it refers to must stay
    // valid until uninstall().
    FeatureScreens::registerFactory(
        QStringLiteral("GiftListCampaign"), [deps](const FeatureScreenArgs &) -> QWidget * {
            ProgrammeScreensDeps made = deps(nullptr);
            // Outside a signed-in session there is nothing to list.
            if (!made.campaigns || !made.stores)
                return new FeaturePlaceholder(QStringLiteral("GiftListCampaign"),
                                              shared_screens_style::sectionPlaceholderHeight);
            return new GiftListCampaign(std::move(made));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("CheckInList"), [deps](const FeatureScreenArgs &) -> QWidget * {
            ProgrammeScreensDeps made = deps(nullptr);
            // The list page calls its bloc without a null check when it is first shown, so a
            // missing one has to be caught here.
            if (!made.checkIns)
                return new FeaturePlaceholder(QStringLiteral("CheckInList"),
                                              shared_screens_style::sectionPlaceholderHeight);
            return new CheckInList(made);
        });
    FeatureScreens::registerFactory(
        QStringLiteral("ContractList"), [deps](const FeatureScreenArgs &) -> QWidget * {
            ProgrammeScreensDeps made = deps(nullptr);
            if (!made.contracts)
                return new FeaturePlaceholder(QStringLiteral("ContractList"),
                                              shared_screens_style::sectionPlaceholderHeight);
            return new ContractList(made);
        });
}

// The names must match those in install(); a screen added there needs its line here too.
void ProgrammeScreens::uninstall()
{
    FeatureScreens::unregisterFactory(QStringLiteral("GiftListCampaign"));
    FeatureScreens::unregisterFactory(QStringLiteral("CheckInList"));
    FeatureScreens::unregisterFactory(QStringLiteral("ContractList"));
}

} // namespace zara::programmes
