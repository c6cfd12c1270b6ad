// The shell's campaign port over the dashboard's real current campaigns and the fake backend:
// Home's reload runs in place, without a loading state, and a session without Home's campaigns
// ignores it; a ZNS row's call reaches the outgoing-call procedure in its dial-pad form, and its
// link posts to the social chat repository with the server's errors written out. The customer
// view's entries: the conversation look-up, the chat opening on the bus, and the purchase
// history pushed with the organisation list's brand.
#include "calling/screens/outgoing_call.h"
#include "calling/web_rtc/sip_helper_port.h"
#include "chatting/social_chat/social_chat_repository_imp.h"
#include "core/bus/app_bloc.h"
#include "core/screens/features/campaigns/campaign_shell_bridge.h"
#include "customers/organization/organization_bloc.h"
#include "customers/organization/organization_repository.h"
#include "dashboard/campaigns/campaign_new_bloc.h"
#include "dashboard/dashboard_test_support.h"
#include "orders/screens/search_order_screen.h"
#include "orders/search_order/search_order_bloc.h"
#include "orders/search_order/search_order_repository.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/text/plain_label.h"

#include <QLineEdit>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace zara;
using namespace zara::dashboard;
using namespace zara::test;
using nlohmann::json;

namespace {

// The native SIP path as the procedure sees it: the numbers it was asked to call.
class BridgeNativeHelper final : public calling::SipHelperPort
{
public:
    // The transport and registration states are both fixed to the good case, so a number missing
    // from `calls` was not held back by this fake's connection.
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
    // Keeps the number exactly as it was handed over, so the test can compare the form left after
    // the bridge has worked on it.
    void call(const QString &number) override { calls << number; }

    // Filled in call order and not cleared during a test, so later size checks count from the
    // start of the test.
    QStringList calls;
};

// Adds nothing to the base fixture; it gives these tests a suite name of their own while the
// backend, the HTTP client and the storage come from the base.
class CampaignShellBridgeTest : public DashboardBackendTest
{
};

} // namespace

TEST_F(CampaignShellBridgeTest, HomeCampaignsReloadInPlace)
{
    // `blocs` is built over a pointer to `repositories`, so this order of declaration matters:
    // locals are destroyed in reverse, and the parent scope outlives its child.
    ProviderScope repositories;
    ProviderScope blocs{&repositories};
    repositories.add(dashboardRepositoryProviders(dependencies()));
    blocs.add(dashboardBlocProviders(dependencies()));
    // The innermost braces make one object and the pair around them an array, so "data" is a list
    // with one campaign. One level fewer would turn "data" into the campaign object itself.
    backend.on("GET", "/apiv2/v2/ob-campaign/index",
               FakeResponse::json({{"data", {{{"id", 7}, {"name", "Chiến dịch 7"}}}}}));
    auto campaigns = blocs.read<CampaignNewBloc>();
    // Attached before the reload is asked for, so that a loading state sent at the very start
    // would be recorded too.
    StateRecorder<CampaignNewBloc> recorder(*campaigns);
    CampaignShellBridge bridge(blocs);
    bridge.reloadHomeCampaigns();
    ASSERT_TRUE(recorder.waitFor(1));
    // The first recorded state ends the wait above. The extra time lets further states arrive, so
    // the loop below judges the whole reload and not just its beginning.
    spin(50);
    EXPECT_EQ(backend.lastRequest().path, "/apiv2/v2/ob-campaign/index");
    for (const CampaignNewState &state : recorder.states)
        EXPECT_FALSE(std::holds_alternative<CampaignNewLoading>(state));
    // Stops the test here if the last state is not the loaded one, because the next line reads the
    // campaigns out of it.
    ASSERT_TRUE(std::holds_alternative<CampaignNewLoaded>(recorder.states.back()));
    EXPECT_EQ(campaignsOf(recorder.states.back()).at(0).id, 7);

    // This scope holds no CampaignNewBloc. The reload has to return quietly, and the count of 1 is
    // the first bridge's request; a second one would make it 2.
    ProviderScope empty;
    CampaignShellBridge without(empty);
    without.reloadHomeCampaigns();
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(CampaignShellBridgeTest, ZnsCallDialsAndZnsLinkReportsTheServersAnswer)
{
    // Declared before the ports and the procedure because the helper port returns its address; it
    // has to outlive both.
    BridgeNativeHelper helper;
    calling::OutgoingCall::Ports ports;
    // Builds a filled account whenever it is asked for one. The optional return type leaves room
    // for "no account", a case this test does not use.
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
    // The explicit return type converts the implementation's pointer to the interface's, which is
    // the type the provider is registered under and the one the bridge's look-up has to match.
    scope.add(Provider::of<chatting::SocialChatRepository>(
        [social](ProviderScope &) -> std::shared_ptr<chatting::SocialChatRepository> {
            return social;
        }));
    CampaignShellBridge bridge(scope);
    QWidget page;
    bridge.dialPhone(&page, QStringLiteral("0912 345-678"));
    EXPECT_EQ(helper.calls, QStringList{"0912345678"}) << "separators are dropped";
    // A refused number is dropped whole and not repaired. If ';' or "tel:" were stripped like the
    // blank and the hyphen, both calls would dial 0912345678 and the count would reach 3.
    bridge.dialPhone(&page, QStringLiteral("0912;345678"));
    bridge.dialPhone(&page, QStringLiteral("tel:0912345678"));
    EXPECT_EQ(helper.calls.size(), 1) << "anything else is refused";

    const QString path = QStringLiteral("/apiv2/conversation/set-customer");
    // Each row pairs a server answer with the result the bridge should give. The third row leaves
    // out "success", which has to be read as false, and the last is a failed request, which gives
    // an empty optional and no answer to inspect.
    const struct
    {
        FakeResponse answer;
        std::optional<bool> success; // none: the request failed
        // The expected error text. A list is written in brackets with bare, comma-separated items,
        // so the string and the number 55 become "[Đã liên kết, 55]" and an empty list becomes
        // "[]". A plain string passes through unchanged.
        const char *errors;
    } cases[] = {
        {FakeResponse::json({{"success", true}, {"errors", json::array()}}), true, "[]"},
        {FakeResponse::json({{"success", false}, {"errors", {"Đã liên kết", 55}}}), false,
         "[Đã liên kết, 55]"},
        {FakeResponse::json({{"errors", "Không tìm thấy"}}), false, "Không tìm thấy"},
        {FakeResponse::empty(500), std::nullopt, ""},
    };
    // The same path is registered again on each turn, so the loop relies on the newest answer
    // taking the place of the one before it.
    for (const auto &c : cases) {
        backend.on("POST", path, c.answer);
        const std::optional<campaigns::ZnsLinkAnswer> answer =
            await(bridge.linkZnsCustomer(77, 55));
        // Presence has to agree before any value is read. A mismatch ends the test here, so
        // `*c.success` below is not read from an empty optional.
        ASSERT_EQ(answer.has_value(), c.success.has_value()) << c.errors;
        if (answer) {
            EXPECT_EQ(answer->success, *c.success);
            EXPECT_EQ(answer->errors, QString::fromUtf8(c.errors));
        }
        // Checked for the failing rows as well, since the request is the same whatever the answer.
        // It also pins the argument order: 77 is the conversation and 55 the customer.
        EXPECT_EQ(backend.lastRequest().json(),
                  json({{"conversation_id", 77}, {"customer_id", 55}}));
    }

    // Without the procedure and the repository nothing happens.
    ProviderScope empty;
    CampaignShellBridge without(empty);
    without.dialPhone(&page, QStringLiteral("0912345678"));
    EXPECT_FALSE(await(without.linkZnsCustomer(77, 55)).has_value());
    // Still the one call from the first dial of this test; the bridge over the empty scope added
    // none.
    EXPECT_EQ(helper.calls.size(), 1);
}

TEST_F(CampaignShellBridgeTest, ConversationLookUpAnswersTheFirstMessagesConversation)
{
    auto social = std::make_shared<chatting::SocialChatRepositoryImp>(
        http, [this] { return std::optional<QString>(backend.address()); });
    ProviderScope scope;
    scope.add(Provider::of<chatting::SocialChatRepository>(
        [social](ProviderScope &) -> std::shared_ptr<chatting::SocialChatRepository> {
            return social;
        }));
    CampaignShellBridge bridge(scope);
    const QString path = QStringLiteral("/apiv2/conversation-detail");
    // Several messages give the conversation of the first, 31 and not 32. The other four rows all
    // end in an empty optional, so a caller cannot tell a conversation without messages from a
    // failed or unreadable answer.
    const struct
    {
        const char *name;
        FakeResponse answer;
        std::optional<qint64> conversation;
    } cases[] = {
        {"two messages",
         FakeResponse::json({{"data", {{{"conversation_id", 31}}, {{"conversation_id", 32}}}}}),
         31},
        {"no messages", FakeResponse::json({{"data", json::array()}}), std::nullopt},
        {"no data", FakeResponse::json(json::object()), std::nullopt},
        {"server error", FakeResponse::empty(500), std::nullopt},
        {"unreadable", FakeResponse::json({{"data", "x"}}), std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", path, c.answer);
        // The social id is chosen too large for 32 bits. Cut down to an unsigned 32-bit number,
        // 123456789012 would arrive as 3197704724, so the query check below proves that it stays
        // 64 bits wide all the way.
        EXPECT_EQ(await(bridge.findConversation(123456789012, 2)), c.conversation);
        // Read after the await, when the request has been captured. The failing rows go through
        // the same check, because the query does not depend on the answer.
        const QUrlQuery query(QString::fromUtf8(backend.lastRequest().rawQuery));
        EXPECT_EQ(query.queryItemValue(QStringLiteral("social_id")), "123456789012");
        EXPECT_EQ(query.queryItemValue(QStringLiteral("social_type")), "2");
    }
    ProviderScope empty;
    CampaignShellBridge without(empty);
    // Without a repository the look-up still completes and gives the same empty result as a failed
    // request, so the caller needs no separate case for it.
    EXPECT_FALSE(await(without.findConversation(1, 1)).has_value());
}

TEST_F(CampaignShellBridgeTest, OpeningAChatPulsesTheBusAndTurnsToTheChatTabOnlyWhenAsked)
{
    // Made outside the scope so that the recorder and the bridge work on the same bus instance.
    auto bus = std::make_shared<AppBloc>();
    ProviderScope scope;
    scope.add(Provider::of<AppBloc>([bus](ProviderScope &) { return bus; }));
    CampaignShellBridge bridge(scope);
    StateRecorder<AppBloc> recorder(*bus);
    bridge.openSocialChat(31, false);
    spin(50);
    // Counts over the whole recording instead of looking at the last state, so a pulse sent twice
    // shows as 2. `get_if` gives null for the other kinds of state, hence the test of the pointer
    // first.
    const auto opened = [&](qint64 id) {
        return std::count_if(recorder.states.begin(), recorder.states.end(), [id](const auto &s) {
            const auto *pulse = std::get_if<app_states::SocialChatOpened>(&s);
            return pulse && pulse->id == id;
        });
    };
    // Counts changes to index 1, the chat tab; a change to another index would not show up here.
    const auto tabChanges = [&] {
        return std::count_if(recorder.states.begin(), recorder.states.end(), [](const auto &s) {
            const auto *change = std::get_if<app_states::IndexChanged>(&s);
            return change && change->index == 1;
        });
    };
    EXPECT_EQ(opened(31), 1);
    EXPECT_EQ(tabChanges(), 0);
    // The counts run on from the first call. `tabChanges()` was 0 before this line, so the 1
    // expected below can come only from passing true here.
    bridge.openSocialChat(32, true);
    spin(50);
    EXPECT_EQ(opened(32), 1);
    EXPECT_EQ(tabChanges(), 1);
}

TEST_F(CampaignShellBridgeTest, PurchaseHistoryOpensWithTheFirstOrganisationsBrand)
{
    // Two organisations are served so that the brand check at the end can tell the first, "Zara
    // Kids", from the second.
    backend.on(
        "GET", "/apiv2/daruvoda/search/organization",
        FakeResponse::json(
            {{"data", {{{"id", 1}, {"name", "Zara Kids"}}, {{"id", 2}, {"name", "Zara Spa"}}}}}));
    // An empty object is enough of an answer, because the test looks at the request the search
    // sends and not at its results.
    backend.on("GET", "/apiv2/daruvoda/search/order", FakeResponse::json(json::object()));
    const ApiBaseUrl base([this] { return std::optional<QString>(backend.address()); });
    auto organizations = std::make_shared<customers::OrganizationBloc>(
        std::make_shared<customers::OrganizationRepositoryImp>(http, base), storage);
    auto search = std::make_shared<orders::SearchOrderBloc>(
        std::make_shared<orders::SearchOrderRepositoryImp>(http, base));
    ProviderScope scope;
    scope.add(Provider::of<customers::OrganizationBloc>(
        [organizations](ProviderScope &) { return organizations; }));
    scope.add(Provider::of<orders::SearchOrderBloc>([search](ProviderScope &) { return search; }));
    CampaignShellBridge bridge(scope);

    // Declared after the scope and the blocs, so the window and the pages in it are destroyed
    // first, while the state machines they use still exist.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    Navigator::Options navigation;
    navigation.onGenerateRoute = [](const RouteSettings &) {
        return new PageRoute(new PlainLabel(QStringLiteral("Trang chủ")));
    };
    auto *navigator = new Navigator(navigation);
    layout->addWidget(navigator);
    window.show();
    spin(20);
    // Searches the navigator's whole widget tree anew at each call and gives null until a search
    // screen is in it.
    const auto pushed = [&] { return navigator->findChild<orders::SearchOrderScreen *>(); };

    // No organisation known yet: nothing opens.
    bridge.openPurchaseHistory(navigator, QStringLiteral("0912345678"));
    spin(50);
    EXPECT_FALSE(pushed());

    // This starts the load without giving a result, so the test has to watch the bloc's state
    // before it opens the history again.
    bridge.fetchOrganizations();
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::holds_alternative<customers::OrganizationLoaded>(organizations->state());
        },
        3000));
    // The organisations are loaded by now, so the empty phone is the one thing left that can stop
    // the screen from opening.
    bridge.openPurchaseHistory(navigator, QString());
    spin(50);
    EXPECT_FALSE(pushed()) << "no phone, nothing to search";

    bridge.openPurchaseHistory(navigator, QStringLiteral("0912345678"));
    ASSERT_TRUE(waitUntil([&] { return pushed() != nullptr; }, 2000));
    // The screen appears before its search has reached the backend. Reading the query right after
    // the push could still catch the organisation request.
    ASSERT_TRUE(waitUntil(
        [&] { return backend.lastRequest().path == "/apiv2/daruvoda/search/order"; }, 3000));
    // A form-encoded query writes blanks as '+'.
    const QUrlQuery query(QString::fromUtf8(backend.lastRequest().rawQuery).replace(u'+', u' '));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("phone")), "0912345678");
    // `FullyDecoded` resolves percent escapes, so the brand compares as plain text however its
    // blank was encoded.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("brand"), QUrl::FullyDecoded), "Zara Kids");
}
