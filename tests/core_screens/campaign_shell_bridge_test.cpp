// The shell's campaign port over the dashboard's real current campaigns and the fake backend:
// Home's reload runs in place, without a loading state, and a session without Home's campaigns
// ignores it; a ZNS row's call reaches the outgoing-call procedure in its dial-pad form, and its
// link posts to the social chat repository with the server's errors written out.
#include "calling/screens/outgoing_call.h"
#include "calling/web_rtc/sip_helper_port.h"
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "core/screens/features/campaigns/campaign_shell_bridge.h"
#include "dashboard/campaigns/campaign_new_bloc.h"
#include "dashboard/dashboard_test_support.h"

using namespace zara;
using namespace zara::dashboard;
using namespace zara::test;
using nlohmann::json;

namespace {

// The native SIP path as the procedure sees it: the numbers it was asked to call.
class BridgeNativeHelper final : public calling::SipHelperPort
{
public:
    SipTransportState transportState() const override { return SipTransportState::connected; }
    SipRegistrationState registerStatus() const override
    {
        return SipRegistrationState::registered;
    }
    void addListener(calling::SipHelperListener *) override {}
    void removeListener(calling::SipHelperListener *) override {}
    void registerAccount(const QString &, const QString &, const QString &, const QString &,
                         const QString &) override
    {
    }
    void unregisterAccount() override {}
    void call(const QString &number) override { calls << number; }

    QStringList calls;
};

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

TEST_F(CampaignShellBridgeTest, ZnsCallDialsAndZnsLinkReportsTheServersAnswer)
{
    BridgeNativeHelper helper;
    calling::OutgoingCall::Ports ports;
    ports.account = [] {
        SipAccount account;
        account.sipServer = QStringLiteral("pbx.example");
        account.username = QStringLiteral("1001");
        account.protocol = QStringLiteral("tls");
        return std::optional<SipAccount>(account);
    };
    ports.helper = [&helper]() -> calling::SipHelperPort * { return &helper; };
    auto procedure = std::make_shared<calling::OutgoingCall>(std::move(ports));
    auto social = std::make_shared<chatting::SocialChatRepositoryImp>(
        http, [this] { return std::optional<QString>(backend.address()); });
    ProviderScope scope;
    scope.add(
        Provider::of<calling::OutgoingCall>([procedure](ProviderScope &) { return procedure; }));
    scope.add(Provider::of<chatting::SocialChatRepository>(
        [social](ProviderScope &) -> std::shared_ptr<chatting::SocialChatRepository> {
            return social;
        }));
    CampaignShellBridge bridge(scope);
    QWidget page;
    bridge.dialPhone(&page, QStringLiteral("0912345678"));
    EXPECT_EQ(helper.calls, QStringList{"0912345678"});

    const QString path = QStringLiteral("/apiv2/conversation/set-customer");
    const struct
    {
        FakeResponse answer;
        std::optional<bool> success; // none: the request failed
        const char *errors;
    } cases[] = {
        {FakeResponse::json({{"success", true}, {"errors", json::array()}}), true, "[]"},
        {FakeResponse::json({{"success", false}, {"errors", {"Đã liên kết", 55}}}), false,
         "[Đã liên kết, 55]"},
        {FakeResponse::json({{"errors", "Không tìm thấy"}}), false, "Không tìm thấy"},
        {FakeResponse::empty(500), std::nullopt, ""},
    };
    for (const auto &c : cases) {
        backend.on("POST", path, c.answer);
        const std::optional<campaigns::ZnsLinkAnswer> answer =
            await(bridge.linkZnsCustomer(77, 55));
        ASSERT_EQ(answer.has_value(), c.success.has_value()) << c.errors;
        if (answer) {
            EXPECT_EQ(answer->success, *c.success);
            EXPECT_EQ(answer->errors, QString::fromUtf8(c.errors));
        }
        EXPECT_EQ(backend.lastRequest().json(),
                  json({{"conversation_id", 77}, {"customer_id", 55}}));
    }

    // Without the procedure and the repository nothing happens.
    ProviderScope empty;
    CampaignShellBridge without(empty);
    without.dialPhone(&page, QStringLiteral("0912345678"));
    EXPECT_FALSE(await(without.linkZnsCustomer(77, 55)).has_value());
    EXPECT_EQ(helper.calls.size(), 1);
}
