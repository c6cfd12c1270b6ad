/*
 * Turns screen names and loosely typed argument maps into campaign widgets. Installing stores four
 * factories, and nothing is built until one of them runs. A factory then asks the dependency
 * source for a fresh set, tests the members its screen relies on, converts the arguments, and
 * moves the set into a new widget. If a tested member is null, the caller gets a placeholder
 * widget instead of a null pointer.
 */
#include "campaigns/screens/campaign_screens.h"

#include "campaigns/screens/call_list/customer_list_screen.h"
#include "campaigns/screens/campaign_list.h"
#include "campaigns/screens/confirm_reopen_campaign_list.h"
#include "campaigns/screens/confirm_transfer_request_list.h"
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/feature_screens.h"
#include "shared_screens/shared_screens_style.h"

namespace zara::campaigns {

namespace {

// Outside a signed-in session there is nothing to show.
QWidget *campaignPlaceholder(const QString &name)
{
    return new FeaturePlaceholder(name, shared_screens_style::sectionPlaceholderHeight);
}

} // namespace

// Each lambda keeps its own copy of deps, so the source outlives this call. It must hold a
// callable: an empty std::function would throw only when a screen is opened, not here.
void CampaignScreens::install(DepsSource deps)
{
    FeatureScreens::registerFactory(
        QStringLiteral("ConfirmReopenCampaignList"),
        [deps](const FeatureScreenArgs &args) -> QWidget * {
            CampaignScreensDeps made = deps(nullptr);
            // Tested before the move below, because made is emptied by it. A newly required member
            // belongs in this test to keep the placeholder fallback.
            if (!made.stores || !made.actions)
                return campaignPlaceholder(QStringLiteral("ConfirmReopenCampaignList"));
            ConfirmReopenCampaignList::Campaign campaign;
            campaign.name = args.values.value(QStringLiteral("name")).toString();
            // A missing key or text that is no number gives 0, so "42" becomes 42 and "abc"
            // becomes 0; missing flags read as false.
            campaign.id = args.values.value(QStringLiteral("id")).toLongLong();
            campaign.managerButton = args.values.value(QStringLiteral("manager_button")).toBool();
            campaign.storeManagerButton =
                args.values.value(QStringLiteral("store_manager_button")).toBool();
            campaign.supervisorButton =
                args.values.value(QStringLiteral("supervisor_button")).toBool();
            return new ConfirmReopenCampaignList(std::move(made), std::move(campaign));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("ConfirmTransferRequestList"),
        [deps](const FeatureScreenArgs &args) -> QWidget * {
            CampaignScreensDeps made = deps(nullptr);
            if (!made.requests || !made.actions)
                return campaignPlaceholder(QStringLiteral("ConfirmTransferRequestList"));
            return new ConfirmTransferRequestList(
                std::move(made), args.values.value(QStringLiteral("id")).toLongLong());
        });
    FeatureScreens::registerFactory(
        QStringLiteral("CampaignList"), [deps](const FeatureScreenArgs &) -> QWidget * {
            CampaignScreensDeps made = deps(nullptr);
            if (!made.campaigns || !made.campaignCounts)
                return campaignPlaceholder(QStringLiteral("CampaignList"));
            return new CampaignList(std::move(made));
        });
    FeatureScreens::registerFactory(
        QStringLiteral("CustomerListScreen"), [deps](const FeatureScreenArgs &args) -> QWidget * {
            CampaignScreensDeps made = deps(nullptr);
            if (!made.customerList)
                return campaignPlaceholder(QStringLiteral("CustomerListScreen"));
            CustomerListScreen::Params params;
            params.campaignId = args.values.value(QStringLiteral("id_campaign")).toLongLong();
            // An absent or null value leaves the default of Params in place. Calling toBool()
            // directly would turn "not given" into an explicit false.
            const QVariant locked = args.values.value(QStringLiteral("locked"));
            if (locked.isValid() && !locked.isNull())
                params.locked = locked.toBool();
            // The same distinction matters here: a given 0 is passed on as 0, while an absent
            // status leaves the field untouched.
            const QVariant status = args.values.value(QStringLiteral("id_call_result_status"));
            if (status.isValid() && !status.isNull())
                params.callResultStatus = status.toLongLong();
            return new CustomerListScreen(std::move(made), std::move(params));
        });
}

void CampaignScreens::uninstall()
{
    // These strings must match the ones in install exactly, and a screen added there needs its
    // line here.
    FeatureScreens::unregisterFactory(QStringLiteral("ConfirmReopenCampaignList"));
    FeatureScreens::unregisterFactory(QStringLiteral("ConfirmTransferRequestList"));
    FeatureScreens::unregisterFactory(QStringLiteral("CampaignList"));
    FeatureScreens::unregisterFactory(QStringLiteral("CustomerListScreen"));
}

} // namespace zara::campaigns
