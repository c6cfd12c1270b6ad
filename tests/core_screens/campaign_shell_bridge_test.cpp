// The shell's campaign port over the dashboard's real current campaigns and the fake backend:
// Home's reload runs in place, without a loading state, and a session without Home's campaigns
// ignores it.
#include "core/screens/features/campaigns/campaign_shell_bridge.h"
#include "dashboard/campaigns/campaign_new_bloc.h"
#include "dashboard/dashboard_test_support.h"

using namespace zara;
using namespace zara::dashboard;
using namespace zara::test;

namespace {

class CampaignShellBridgeTest : public DashboardBackendTest
{
};

} // namespace

TEST_F(CampaignShellBridgeTest, HomeCampaignsReloadInPlace)
{
    ProviderScope repositories;
    ProviderScope blocs{&repositories};
    repositories.add(dashboardRepositoryProviders(dependencies()));
    blocs.add(dashboardBlocProviders(dependencies()));
    backend.on("GET", "/apiv2/v2/ob-campaign/index",
               FakeResponse::json({{"data", {{{"id", 7}, {"name", "Chiến dịch 7"}}}}}));
    auto campaigns = blocs.read<CampaignNewBloc>();
    StateRecorder<CampaignNewBloc> recorder(*campaigns);
    CampaignShellBridge bridge(blocs);
    bridge.reloadHomeCampaigns();
    ASSERT_TRUE(recorder.waitFor(1));
    spin(50);
    EXPECT_EQ(backend.lastRequest().path, "/apiv2/v2/ob-campaign/index");
    for (const CampaignNewState &state : recorder.states)
        EXPECT_FALSE(std::holds_alternative<CampaignNewLoading>(state));
    ASSERT_TRUE(std::holds_alternative<CampaignNewLoaded>(recorder.states.back()));
    EXPECT_EQ(campaignsOf(recorder.states.back()).at(0).id, 7);

    ProviderScope empty;
    CampaignShellBridge without(empty);
    without.reloadHomeCampaigns();
    EXPECT_EQ(backend.requests().size(), 1);
}
