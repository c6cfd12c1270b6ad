// The campaign screens as the dashboard opens them by name: the arguments Home's campaign card
// gives, and a placeholder outside a signed-in session.
#include "campaign_screens_fixture.h"
#include "campaigns/screens/campaign_list.h"
#include "campaigns/screens/campaign_screens.h"
#include "campaigns/screens/confirm_reopen_campaign_list.h"
#include "campaigns/screens/confirm_transfer_request_list.h"
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/feature_screens.h"

#include <memory>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;

namespace {

// Drives the screens through the name registry instead of constructing them, and clears the
// registration after each test.
class CampaignScreensInstall : public CampaignScreensTest
{
protected:
    void TearDown() override
    {
        // The installed builder captures the test's locals by reference, so it must be gone before
        // anything else asks for a screen.
        CampaignScreens::uninstall();
        CampaignScreensTest::TearDown();
    }
    // Gives null when the name yields a widget of another type, so one check covers both the
    // lookup and the type.
    template <typename Screen> std::unique_ptr<Screen> create(const char *name, QVariantMap values)
    {
        FeatureScreenArgs args;
        args.values = std::move(values);
        QWidget *made = FeatureScreens::create(QString::fromLatin1(name), args);
        auto *screen = dynamic_cast<Screen *>(made);
        // After a failed cast nothing else would own the widget; deleting null is harmless.
        if (!screen)
            delete made;
        return std::unique_ptr<Screen>(screen);
    }
};

} // namespace

TEST_F(CampaignScreensInstall, HomesArgumentsOpenTheScreensAndNoSessionGivesPlaceholders)
{
    bool session = true;
    // session is captured by reference, so flipping it below changes what the same installed
    // builder returns, with no second install.
    CampaignScreens::install([&](QWidget *) { return session ? deps() : CampaignScreensDeps{}; });
    auto reopen = create<ConfirmReopenCampaignList>("ConfirmReopenCampaignList",
                                                    {{"name", "Tết"},
                                                     {"id", 21},
                                                     {"manager_button", false},
                                                     {"store_manager_button", false},
                                                     {"supervisor_button", true}});
    ASSERT_TRUE(reopen);
    // Only supervisor_button was true among the three flags, which selects this mode.
    EXPECT_EQ(reopen->mode(), ApprovalMode::Supervisor);
    ASSERT_TRUE(backend.waitForRequests(1));
    // Creating the screen is enough to send the request, and the "id" argument 21 arrives as
    // id_campaign.
    EXPECT_EQ(backend.lastRequest().rawQuery, "id_campaign=21");
    EXPECT_TRUE(create<ConfirmTransferRequestList>("ConfirmTransferRequestList", {{"id", 21}}));
    EXPECT_TRUE(create<CampaignList>("CampaignList", {}));

    session = false;
    for (const char *name :
         {"ConfirmReopenCampaignList", "ConfirmTransferRequestList", "CampaignList"}) {
        // With the session gone the builder returns empty deps, and each name must give a
        // placeholder that still carries the name asked for.
        auto placeholder = create<FeaturePlaceholder>(name, {});
        ASSERT_TRUE(placeholder) << name;
        EXPECT_EQ(placeholder->screenName(), name);
    }
}
