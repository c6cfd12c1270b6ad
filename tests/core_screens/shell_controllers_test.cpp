// The shell's controllers and desktop links: going home after the preloads, starting the SIP
// path of the account once, logging out (the session's state machines reset in their order and
// their stored entries gone), launch links that dial only plain numbers, and the tray's answers.

#include "auth/auth_controller.h"
#include "bookings/booking/booking_bloc.h"
#include "bookings/booking/booking_items_bloc.h"
#include "calling/contacts/contacts_bloc.h"
#include "calling/session/call_session_bloc.h"
#include "campaigns/screens/campaign_list.h"
#include "campaigns/screens/confirm_reopen_campaign_list.h"
#include "campaigns/screens/confirm_transfer_request_list.h"
#include "chatting/chatting_module.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "core/bus/app_bloc.h"
#include "core/console_capture.h"
#include "core/controllers/core_controller.h"
#include "core/controllers/logout_resets.h"
#include "core/controllers/sip_paths.h"
#include "core/display/language_bloc.h"
#include "core/pickers/address_items_bloc.h"
#include "core/screens/app_main.h"
#include "core/screens/controllers/app_auth_controller.h"
#include "core/screens/features/chatting/chat_shell_bridge.h"
#include "core/screens/features/customers/customer_shell_bridge.h"
#include "core/screens/features/tickets/ticket_shell_bridge.h"
#include "core/screens/home/home.h"
#include "core/screens/home/home_tab_rail.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "core/startup/launch_links.h"
#include "core/startup/program_exit.h"
#include "core/startup/tray_actions.h"
#include "customers/customer_bloc.h"
#include "dashboard/home/quick_create.h"
#include "dashboard/localization/dashboard_texts.h"
#include "data/local/persisted_state_storage.h"
#include "data/models/sip_account.h"
#include "notifications/centre/all_notifications_bloc.h"
#include "notifications/centre/notification_category_bloc.h"
#include "notifications/screens/notifications_main.h"
#include "orders/cart/my_carts_bloc.h"
#include "orders/clinic/order_list_bloc.h"
#include "orders/order/order_bloc.h"
#include "orders/order/order_items_bloc.h"
#include "orders/product/product_bloc.h"
#include "platform/guarded_zone.h"
#include "platform/http/http_client.h"
#include "platform/localization/localization_scope.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "platform/sip/dial_port.h"
#include "platform/state_storage.h"
#include "platform/store/box.h"
#include "platform/store/box_store.h"
#include "platform/tray/recording_tray_icon.h"
#include "platform/window/recording_window_manager.h"
#include "programmes/gifts/gift_campaign_bloc.h"
#include "programmes/gifts/gift_campaign_id_bloc.h"
#include "programmes/screens/gift_list_campaign.h"
#include "shared_screens/feature_screens.h"
#include "spa/screens/booking_spa.h"
#include "spa/staff/spa_staff_blocs.h"
#include "spa/statuses/booking_status_bloc.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "tasks/task_calendar_cache_bloc.h"
#include "tasks/task_items_bloc.h"
#include "tasks/todo_bloc.h"
#include "tickets/screens/ticket_detail.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets/ticket_repository_imp.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

using namespace zara;
using zara::test::ConsoleCapture;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

// The telephony engine's paths as the shell sees them: it notes what it is asked and runs a
// path once it was started.
class NotedSipPaths final : public SipPaths
{
public:
    bool webSocketStarted() const override { return m_webSocket; }
    // Raising the flag is what makes a second start avoidable: a caller that asks
    // webSocketStarted() first now hears true.
    void startWebSocket() override
    {
        m_webSocket = true;
        journal << QStringLiteral("start wss");
    }
    // Journals the call even if the path was not running, so the logout test can expect both
    // disposals whichever path had been started.
    void disposeWebSocket() override
    {
        m_webSocket = false;
        journal << QStringLiteral("dispose wss");
    }
    bool tlsStarted() const override { return m_tls; }
    void startTls() override
    {
        m_tls = true;
        journal << QStringLiteral("start tls");
    }
    void disposeTls() override
    {
        m_tls = false;
        journal << QStringLiteral("dispose tls");
    }

    // The calls in the order they came, both paths in one list, so that tests can compare order
    // across the paths too.
    QStringList journal;

private:
    bool m_webSocket = false;
    bool m_tls = false;
};

// Keeps the numbers instead of calling them, so the list shows exactly what got through the link
// filter and in which form.
class NotedDialPort final : public DialPort
{
public:
    void dial(const QString &number) override { numbers << number; }
    QStringList numbers;
};

// The web socket server is filled in for every protocol, so the cases below can tell that the path
// follows from the protocol and not from that field being set.
SipAccount shellAccount(const QString &protocol)
{
    SipAccount account;
    account.protocol = protocol;
    account.username = QStringLiteral("1001");
    account.wsServer = QStringLiteral("wss://sip.example.vn:7443");
    return account;
}

} // namespace

TEST(ShellAuthController, StartsThePathOfTheAccountProtocolOnce)
{
    struct Case
    {
        const char *protocol; // null: no account
        // What the journal holds after both calls, so a path started twice would show as a second
        // entry.
        QStringList journal;
    };
    // Only "wss" and "tls" have a path to start. Another protocol, an empty one and a missing
    // account all leave the journal empty.
    const std::vector<Case> cases = {
        {"wss", {QStringLiteral("start wss")}},
        {"tls", {QStringLiteral("start tls")}},
        {"udp", {}},
        {"", {}},
        {nullptr, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.protocol ? c.protocol : "no account");
        // New paths for each case: a flag left raised by the case before would hide a start.
        auto paths = std::make_shared<NotedSipPaths>();
        AppAuthController controller([paths] { return paths; });
        // For the null case fromLatin1 gives a null string, and the account built from it is not
        // passed on: given is null then.
        const SipAccount account = shellAccount(QString::fromLatin1(c.protocol));
        const SipAccount *given = c.protocol ? &account : nullptr;
        // Twice for the same account: the running path is not started again.
        controller.onGetSipAccountSuccess(given);
        controller.onGetSipAccountSuccess(given);
        EXPECT_EQ(paths->journal, c.journal);
    }

    // After a logout stopped the paths, the next sign-in starts the path again.
    auto paths = std::make_shared<NotedSipPaths>();
    // This controller is made without a function for its paths, so it has to find them in the
    // locator. The journal checked below belongs to the registered object.
    ServiceLocator::instance().registerSingleton<SipPaths>(paths);
    AppAuthController controller;
    const SipAccount wss = shellAccount(QStringLiteral("wss"));
    controller.onGetSipAccountSuccess(&wss);
    // Disposing lowers the flag, so the next account finds the path stopped. The same account may
    // then start it again, which a controller that remembered the last account by itself would
    // refuse.
    paths->disposeWebSocket();
    controller.onGetSipAccountSuccess(&wss);
    EXPECT_EQ(paths->journal,
              QStringList({QStringLiteral("start wss"), QStringLiteral("dispose wss"),
                           QStringLiteral("start wss")}));
    ServiceLocator::instance().reset();
}

TEST(ShellLaunchLinks, OnlyPlainNumbersOfSipLinksAreDialled)
{
    struct Case
    {
        QString link;
        std::optional<QString> number;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("sip:0901234567"), QStringLiteral("0901234567")},
        {QStringLiteral("SIP:+84 90-123.4567"), QStringLiteral("+84901234567")},
        {QStringLiteral("sip://(028) 3822 1234"), QStringLiteral("02838221234")},
        {QStringLiteral("sip:*100#"), QStringLiteral("*100#")},
        {QStringLiteral("sip:%2A100%23"), QStringLiteral("*100#")},
        // Anything but a number is refused whole.
        {QStringLiteral("sip:0901;rm -rf ~"), std::nullopt},
        {QStringLiteral("sip:alice@example.vn"), std::nullopt},
        {QStringLiteral("sip:090$(id)"), std::nullopt},
        {QStringLiteral("sip:0901%0A0902"), std::nullopt},
        {QStringLiteral("sip:0901+234567"), std::nullopt},        // "+" only leads the number
        {QStringLiteral("sip:\uFF10\uFF19\uFF10"), std::nullopt}, // full-width digits
        {QStringLiteral("sip:"), std::nullopt},
        {QStringLiteral("sip:") + QString(40, QLatin1Char('1')), std::nullopt},
        // Other schemes are not ours.
        {QStringLiteral("tel:0901234567"), std::nullopt},
        {QStringLiteral("https://example.vn/0901"), std::nullopt},
        {QStringLiteral("0901234567"), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        EXPECT_EQ(LaunchLinks::dialableNumber(c.link), c.number);
    }

    // Picking links out of the arguments goes by the scheme alone, in either case, and hands them
    // back unchanged and in order. Bringing a number into dialling form is left to
    // dialableNumber().
    EXPECT_EQ(LaunchLinks::fromArguments({QStringLiteral("--flag"), QStringLiteral("sip:1"),
                                          QStringLiteral("open_chat=3"), QStringLiteral("SIP:2")}),
              QStringList({QStringLiteral("sip:1"), QStringLiteral("SIP:2")}));

    // Dialling goes through the one dial port; without it nothing happens.
    ServiceLocator::instance().reset();
    // The number is fine here; the answer is false because no dial port is registered yet.
    EXPECT_FALSE(LaunchLinks::handle(QStringLiteral("sip:0901")));
    auto port = std::make_shared<NotedDialPort>();
    ServiceLocator::instance().registerSingleton<DialPort>(port);
    EXPECT_TRUE(LaunchLinks::handle(QStringLiteral("sip:0901 234")));
    EXPECT_FALSE(LaunchLinks::handle(QStringLiteral("sip:0901&calc")));
    EXPECT_FALSE(LaunchLinks::handle(QStringLiteral("mailto:0901")));
    // Of the three calls made with a port, only the accepted one reached it, and it arrived
    // normalised: "0901 234" as "0901234".
    EXPECT_EQ(port->numbers, QStringList{QStringLiteral("0901234")});
    ServiceLocator::instance().reset();
}

TEST(ShellTray, MenuKeysShowHideAndPrintTheUnknown)
{
    ConsoleCapture console;
    auto window = std::make_shared<RecordingWindowManager>();
    // Keys match whatever their case. The printed name of the unknown key further down is in lower
    // case for the same reason.
    TrayActions::onMenuItem(window, QStringLiteral("HIDE"));
    EXPECT_EQ(window->calls(), QStringList{QStringLiteral("hide")});
    EXPECT_FALSE(window->isVisible());

    // Drops the "hide" entry so that the exact list below covers the show sequence alone.
    window->clearCalls();
    TrayActions::onMenuItem(window, QStringLiteral("show"));
    // Showing goes on after onMenuItem() returns. Focus is its last step, so once that call
    // appears the whole sequence can be compared.
    ASSERT_TRUE(waitUntil([&] { return window->calls().contains(QStringLiteral("focus")); }));
    // Always-on-top is switched on and straight off again, so the window comes forward without
    // staying pinned above the others.
    EXPECT_EQ(window->calls(),
              QStringList({QStringLiteral("show"), QStringLiteral("setSkipTaskbar false"),
                           QStringLiteral("setAlwaysOnTop true"),
                           QStringLiteral("setAlwaysOnTop false"), QStringLiteral("focus")}));
    EXPECT_TRUE(window->isVisible());

    window->clearCalls();
    TrayActions::onMenuItem(window, QStringLiteral("Reload"));
    // A known key may act with a delay, as "show" does, so the empty list means something only
    // after a pause.
    spin(150);
    EXPECT_TRUE(window->calls().isEmpty());
    EXPECT_TRUE(ConsoleCapture::has(QStringLiteral("Unknown tray action: reload")));
}

// The whole program up to the home shell, as start-up builds it.
class ShellLogout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ServiceLocator::instance().reset();
        // Start-up has to define the resets itself. Clearing the registry first makes the
        // isDefined() and resetOf() checks below speak about this run, not about an earlier test.
        LogoutResets::global().clear();
        Navigator::setInstantTransitions(true);
        // The tray and the SIP paths must be registered before appMain(), so that the program
        // finds these recording versions when it is built.
        ServiceLocator::instance().registerSingleton<TrayIcon>(
            std::make_shared<RecordingTrayIcon>());
        m_paths = std::make_shared<NotedSipPaths>();
        ServiceLocator::instance().registerSingleton<SipPaths>(m_paths);
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_window->show();
        appMain(m_window.get(), {});
        // appMain() returns before the App widget exists, so it is waited for. A failed ASSERT in
        // SetUp keeps the test body from running, so the bodies can use m_app and home() without
        // checks of their own.
        ASSERT_TRUE(waitUntil([&] { return m_window->findChild<App *>() != nullptr; }));
        m_app = m_window->findChild<App *>();
        // Reports the preloads as done by hand, from the view on top, which brings the program to
        // Home without a sign-in or a server.
        ServiceLocator::instance().get<AuthController>()->onPreloadSuccess(
            m_app->mainNavigator()->topRoute()->view());
        ASSERT_TRUE(waitUntil([&] { return m_app->home() != nullptr; }));
    }
    void TearDown() override
    {
        // The screens go first, while the storage and services they use are still in place. Only
        // then are the globals replaced.
        m_window.reset();
        // Writes queued by the screens reach the box first; it is released with the last one.
        spin(100);
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        ServiceLocator::instance().reset();
        GuardedZone::setReporter({});
        LogoutResets::global().clear();
        Navigator::setInstantTransitions(false);
    }

    std::unique_ptr<QWidget> m_window;
    // Belongs to the window's widget tree, so it must not be used after m_window is reset.
    App *m_app = nullptr;
    // Shared with the locator, so a test can read the journal of the very object that the program
    // drives.
    std::shared_ptr<NotedSipPaths> m_paths;
};

TEST_F(ShellLogout, StopsSipThenResetsInOrderAndLeavesNoStoredSessionEntries)
{
    Home *home = m_app->home();
    // Filled by the replaced resets as they run, so it ends up as the actual sequence.
    QStringList order;
    // Every machine notes its reset; the chat package's own reset runs as well.
    const LogoutResets::Reset chatReset =
        LogoutResets::global().resetOf(QStringLiteral("InternalChatBloc"));
    // Taken before the loop below replaces it. An empty function here would mean that start-up had
    // not installed the chat package.
    ASSERT_TRUE(chatReset);
    // Replaces every reset with one that notes its name. Each lambda copies name and chatReset
    // because it runs long after its loop step, while order is shared by reference.
    for (const QString &name : LogoutResets::order()) {
        LogoutResets::global().define(name, [&order, name, chatReset](ProviderScope &scope) {
            order << name;
            if (name == QLatin1String("InternalChatBloc"))
                chatReset(scope);
        });
    }

    StateStorage *storage = StateStorage::global();
    // Start-up must have put the storage backed by a box file in place. With a memory storage the
    // checks on stored entries would not cover the file's queued writes.
    ASSERT_TRUE(dynamic_cast<PersistedStateStorage *>(storage));
    // Seeded by hand so that there is something to delete; an entry that was never there would
    // satisfy the checks below without a logout.
    storage->write(QStringLiteral("InternalChatBloc"), {{"chatList", {{{"id", 5}}}}});
    storage->write(QStringLiteral("PinChatBloc"), {{"pins", {1, 2}}});
    // The previous user's SIP account as the preloads stored it.
    storage->write(QStringLiteral("PreloadsBloc"), {{"sip",
                                                     {{"sip_server", "sip.example.test"},
                                                      {"ws_server", "wss://sip.example.test:7443"},
                                                      {"auth_username", "1001"},
                                                      {"call_to_alias", "0"},
                                                      {"username", "1001"},
                                                      {"password", "sip-secret"},
                                                      {"alias", "Agent 1001"},
                                                      {"protocol", "wss"},
                                                      {"sip_port", 5060},
                                                      {"voxenta_company_code", "VX"}}},
                                                    {"presets", nlohmann::json::array()}});

    // The page passed in is a widget of the running Home, from which the providers can be reached.
    // The SIP paths and the resets are done when the call returns, so the next checks need no
    // waiting.
    ServiceLocator::instance().get<CoreController>()->onLogOut(home->page(3));
    // Only the tail is compared, since start-up may have journalled entries of its own. Both paths
    // are disposed, web socket first, whichever was running.
    EXPECT_EQ(m_paths->journal.mid(m_paths->journal.size() - 2),
              QStringList({QStringLiteral("dispose wss"), QStringLiteral("dispose tls")}));
    // Equality catches a skipped name, a name reset twice and a changed sequence alike.
    EXPECT_EQ(order, LogoutResets::order());
    // The ends are spelled out because the comparison above would still hold if
    // LogoutResets::order() itself were rearranged. The contacts lead, and the current call and
    // the call session close the list.
    EXPECT_EQ(order.front(), QStringLiteral("ContactsBloc"));
    EXPECT_EQ(order.mid(order.size() - 2),
              QStringList({QStringLiteral("CurrentCallBloc"), QStringLiteral("CallSessionBloc")}));

    // What the session stored is gone once the box has written it.
    auto *persisted = dynamic_cast<PersistedStateStorage *>(storage);
    ASSERT_TRUE(waitUntil([&] {
        return !storage->read(QStringLiteral("InternalChatBloc")) &&
               !storage->read(QStringLiteral("PinChatBloc"));
    }));
    // Pushes out what is still queued, so the reads that follow are not overtaken by an earlier
    // write.
    test::await(persisted->flush());
    // The preloads entry may outlive the logout as long as the account is out of it. No entry, no
    // "sip" key, a null and an empty object all count as gone.
    ASSERT_TRUE(waitUntil([&] {
        const auto stored = storage->read(QStringLiteral("PreloadsBloc"));
        return !stored || !stored->contains("sip") || stored->at("sip").is_null() ||
               stored->at("sip").empty();
    }));
    // In the check below, the message is built only on failure, and the check can fail only when
    // preloads holds a value, so the dereference there has something to read. The dashboard check
    // relies on the same rule.
    const auto preloads = storage->read(QStringLiteral("PreloadsBloc"));
    EXPECT_TRUE(!preloads || !preloads->contains("sip") || preloads->at("sip").is_null() ||
                preloads->at("sip").empty())
        << preloads->dump();
    // This entry too may stay, but without its mqtt_model.
    const auto dashboard = storage->read(QStringLiteral("DashboardOldBloc"));
    EXPECT_TRUE(!dashboard || !dashboard->contains("mqtt_model")) << dashboard->dump();
}

TEST_F(ShellLogout, ForgetsThePartyOfTheLastCall)
{
    QWidget *page = m_app->home()->page(3);
    auto session = ProviderScope::of(page)->read<calling::CallSessionBloc>();
    // Events are handled later, not inside add(). Without waiting for the number, the logout could
    // come first and an empty party would prove nothing.
    session->add(calling::CallSessionDialled{QStringLiteral("Lan"), QStringLiteral("0912345678")});
    ASSERT_TRUE(waitUntil([&] { return calling::partyOf(session->state()).number.has_value(); }));

    ServiceLocator::instance().get<CoreController>()->onLogOut(page);
    // Compared with a default party, so the name has to be gone as well as the number.
    EXPECT_TRUE(
        waitUntil([&] { return calling::partyOf(session->state()) == calling::CallParty{}; }));
}

TEST_F(ShellLogout, LeavesNoCustomerOrTicketEntryInTheBox)
{
    QWidget *page = m_app->home()->page(3);
    ProviderScope *scope = ProviderScope::of(page);
    StateStorage *storage = StateStorage::global();
    auto *persisted = dynamic_cast<PersistedStateStorage *>(storage);
    ASSERT_TRUE(persisted);
    // Written before the customer list is first read from the scope. The list picks up its stored
    // entry when it is made, which the count of one customer below confirms without any event
    // being sent.
    storage->write(
        QStringLiteral("CustomerBloc"),
        {{"customers", {{{"id", 5}, {"name", "Lan"}}}}, {"page", 1}, {"hasReachedMax", true}});
    // No state machine is read for this name here. The logout has to delete the entry by its key
    // alone.
    storage->write(QStringLiteral("TicketNewBloc"), {{"left", "by an earlier build"}});
    auto customerList = scope->read<customers::CustomerBloc>();
    ASSERT_EQ(customers::customerFieldsOf(customerList->state()).customers.size(), 1);
    auto ticketItems = scope->read<tickets::TicketItemsBloc>();
    ticketItems->add(tickets::RefreshTicketItemsEvent{});
    // The loaded state has to be reached first, or finding the initial state after the logout
    // would say nothing.
    ASSERT_TRUE(waitUntil(
        [&] { return std::holds_alternative<tickets::TicketItemsLoaded>(ticketItems->state()); }));

    // Reads the raw file after a flush, because a key that read() no longer answers could still
    // have its bytes on disk. A file that cannot be opened gives an empty array, hence the check
    // for emptiness before the searches further down.
    const auto boxBytes = [&] {
        test::await(persisted->flush());
        QFile file(persisted->box().dataPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(boxBytes().contains("CustomerBloc")) << "the entries are in the file first";

    ServiceLocator::instance().get<CoreController>()->onLogOut(page);
    ASSERT_TRUE(waitUntil([&] {
        return !storage->read(QStringLiteral("CustomerBloc")) &&
               !storage->read(QStringLiteral("TicketNewBloc"));
    }));
    EXPECT_TRUE(std::holds_alternative<customers::CustomerInitial>(customerList->state()));
    EXPECT_TRUE(std::holds_alternative<tickets::TicketItemsInitial>(ticketItems->state()));
    // Gives a state machine that was just reset the time to store its state again. The second read
    // would catch an entry that came back after being deleted.
    spin(100);
    EXPECT_FALSE(storage->read(QStringLiteral("CustomerBloc")));
    const QByteArray bytes = boxBytes();
    EXPECT_FALSE(bytes.isEmpty());
    // A plain byte search, so it is stricter than asking for the key: the name may not occur
    // anywhere in the file, not even in an old record.
    EXPECT_FALSE(bytes.contains("CustomerBloc"));
    EXPECT_FALSE(bytes.contains("TicketNewBloc"));
}

// The order package resets in the order list's place and the catalogue in its own: no order,
// clinic order, product, order option or purchase-search state is left in memory or in the box
// file, and every user's carts stay.
TEST_F(ShellLogout, LeavesNoOrderProductOrPurchaseSearchStateButKeepsTheCarts)
{
    // Logout works through names, so a package takes part only if its reset is defined under a
    // name of the list. Checking that first separates a missing registration from a faulty reset.
    EXPECT_TRUE(LogoutResets::global().isDefined(QStringLiteral("OrderBloc")));
    EXPECT_TRUE(LogoutResets::global().isDefined(QStringLiteral("ProductBloc")));
    QWidget *page = m_app->home()->page(3);
    ProviderScope *scope = ProviderScope::of(page);
    StateStorage *storage = StateStorage::global();
    auto *persisted = dynamic_cast<PersistedStateStorage *>(storage);
    ASSERT_TRUE(persisted);
    // All entries are stored before any of the state machines is read from the scope, since each
    // restores itself on being made. The counts of one item below show that it happened.
    storage->write(QStringLiteral("OrderBloc"),
                   {{"orders", {{{"id_order", 5}}}}, {"page", 1}, {"hasReachedMax", true}});
    storage->write(QStringLiteral("ProductBloc"),
                   {{"products", {{{"id", 9}}}}, {"page", 1}, {"hasReachedMax", false}});
    storage->write(QStringLiteral("SearchOrderBloc"),
                   {{"phone", "0901"}, {"orders", {{{"id", 3}}}}});
    storage->write(QStringLiteral("OrderListBloc"),
                   {{"orderList", {{{"id_order", 7}}}}, {"page", 2}, {"hasReachedMax", false}});
    // One cart with a product and one that is empty; both keys count, so the expected number of
    // carts is 2 before and after the logout.
    const nlohmann::json carts = {
        {"carts",
         {{"57&A", {{{"id_product", 9}, {"quantity", 2}}}}, {"8&B", nlohmann::json::array()}}}};
    storage->write(QStringLiteral("MyCartsBloc"), carts);
    auto orderList = scope->read<orders::OrderBloc>();
    ASSERT_EQ(pagedFieldsOf<orders::Order>(orderList->state()).items.size(), 1);
    auto clinicOrders = scope->read<orders::OrderListBloc>();
    ASSERT_EQ(orders::orderListFieldsOf(clinicOrders->state()).orderList.size(), 1);
    auto catalogue = scope->read<orders::ProductBloc>();
    ASSERT_EQ(pagedFieldsOf<orders::Product>(catalogue->state()).items.size(), 1);
    auto options = scope->read<orders::OrderItemsBloc>();
    // The order options are loaded by an event instead of being restored. Leaving the initial
    // state is enough here, whether the load has ended or not.
    options->add(orders::GetOrderItemsEvent{});
    ASSERT_TRUE(waitUntil(
        [&] { return !std::holds_alternative<orders::OrderItemsInitial>(options->state()); }));
    auto cartBloc = scope->read<orders::MyCartsBloc>();
    ASSERT_EQ(orders::cartsOf(cartBloc->state()).size(), 2);
    // The yardstick is what storage holds just before the logout, not the literal above, so a
    // restored machine writing its carts in its own form would not count as a change.
    const auto storedCarts = storage->read(QStringLiteral("MyCartsBloc"));

    const auto boxBytes = [&] {
        test::await(persisted->flush());
        QFile file(persisted->box().dataPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    ASSERT_TRUE(boxBytes().contains("OrderBloc")) << "the entries are in the file first";

    ServiceLocator::instance().get<CoreController>()->onLogOut(page);
    ASSERT_TRUE(waitUntil([&] {
        return !storage->read(QStringLiteral("OrderBloc")) &&
               !storage->read(QStringLiteral("ProductBloc")) &&
               !storage->read(QStringLiteral("SearchOrderBloc")) &&
               !storage->read(QStringLiteral("OrderListBloc"));
    }));
    EXPECT_TRUE(std::holds_alternative<orders::order_list::OrderInitial>(orderList->state()));
    // The clinic list gets its initial state a little later than the others, which are checked
    // without waiting.
    ASSERT_TRUE(waitUntil(
        [&] { return std::holds_alternative<orders::OrderListInitial>(clinicOrders->state()); }));
    EXPECT_TRUE(std::holds_alternative<orders::ProductInitial>(catalogue->state()));
    EXPECT_TRUE(std::holds_alternative<orders::OrderItemsInitial>(options->state()));
    // Leaves room for late writes before the file is read, so that an entry stored again after the
    // reset would be found.
    spin(100);
    const QByteArray bytes = boxBytes();
    EXPECT_FALSE(bytes.isEmpty());
    // As a byte search this also matches inside "SearchOrderBloc", so both names have to be gone.
    // The key of the carts contains none of the four names and may stay in the file.
    EXPECT_FALSE(bytes.contains("OrderBloc"));
    EXPECT_FALSE(bytes.contains("ProductBloc"));
    EXPECT_FALSE(bytes.contains("SearchOrderBloc"));
    EXPECT_FALSE(bytes.contains("OrderListBloc"));
    // The carts are checked in memory and in storage, because a reset of the state machine alone
    // would leave the stored entry looking right for a while.
    EXPECT_EQ(orders::cartsOf(cartBloc->state()).size(), 2);
    EXPECT_EQ(storage->read(QStringLiteral("MyCartsBloc")), storedCarts)
        << "carts outlive the logout";
}

// The booking package resets in the reservation list's place: the list and the form's pick
// lists go back to their start, and the list's stored entry leaves the box file.
TEST_F(ShellLogout, LeavesNoBookingListOrPickLists)
{
    ASSERT_TRUE(LogoutResets::global().isDefined(QStringLiteral("BookingBloc")));
    QWidget *page = m_app->home()->page(3);
    ProviderScope *scope = ProviderScope::of(page);
    StateStorage *storage = StateStorage::global();
    // Stored before the list is first read from the scope, as the list restores itself only when
    // it is made.
    storage->write(QStringLiteral("BookingBloc"),
                   {{"bookings", {{{"id_booking_log", 5}}}}, {"page", 1}, {"hasReachedMax", true}});
    auto list = scope->read<bookings::BookingBloc>();
    ASSERT_EQ(pagedFieldsOf<bookings::Booking>(list->state()).items.size(), 1);
    auto items = scope->read<bookings::BookingItemsBloc>();
    items->add(bookings::GetBookingItemsEvent{});
    // Two waits on purpose: the state must first leave Initial and then leave Loading. The second
    // alone would pass at once if the event had not been handled yet. After both, no load is
    // pending that could change the state during the logout.
    ASSERT_TRUE(waitUntil(
        [&] { return !std::holds_alternative<bookings::BookingItemsInitial>(items->state()); }));
    ASSERT_TRUE(waitUntil(
        [&] { return !std::holds_alternative<bookings::BookingItemsLoading>(items->state()); }));

    ServiceLocator::instance().get<CoreController>()->onLogOut(page);
    ASSERT_TRUE(waitUntil([&] { return !storage->read(QStringLiteral("BookingBloc")); }));
    EXPECT_TRUE(std::holds_alternative<bookings::BookingInitial>(list->state()));
    EXPECT_TRUE(std::holds_alternative<bookings::BookingItemsInitial>(items->state()));
}

// The gift package resets in the programmes' place of the logout order: its campaign lists go back
// to their start and their stored entries are deleted.
TEST_F(ShellLogout, RunsTheGiftResetAndDeletesItsEntries)
{
    // The name is a place in the logout order, not the key being deleted: the reset found under
    // "CheckInBloc" clears the GiftCampaignBloc and GiftCampaignIdBloc entries.
    ASSERT_TRUE(LogoutResets::global().isDefined(QStringLiteral("CheckInBloc")));
    StateStorage *storage = StateStorage::global();
    const nlohmann::json campaigns = {{"data", {{{"campaign_name", "Tết"}}}}};
    storage->write(QStringLiteral("GiftCampaignBloc"), {{"gift_campaign_model", campaigns}});
    storage->write(QStringLiteral("GiftCampaignIdBloc"), {{"gift_campaign_id_model", campaigns}});
    QWidget *page = m_app->home()->page(3);
    auto list = ProviderScope::of(page)->read<programmes::GiftCampaignBloc>();
    // Loaded straight from the stored entry, with no request made, so the step back to the initial
    // state at the end is a real change.
    ASSERT_TRUE(std::holds_alternative<programmes::GiftCampaignLoaded>(list->state()));

    // The home's "Chương trình tặng quà" entry names the campaign list, which the signed-in
    // shell makes by name (no placeholder).
    PermissionsChecker permissions;
    // The entries are built from a permission set of the test's own, not from the rights of the
    // running session.
    permissions.createTicket = true;
    const auto entries =
        dashboard::quickCreateEntries(permissions, *dashboard::DashboardTexts::of(page));
    // Found by its visible label in the page's language. A changed text or another start language
    // would end the search at end(), which the ASSERT stops before gift is dereferenced.
    const auto gift = std::find_if(entries.begin(), entries.end(), [](const auto &entry) {
        return entry.label == QStringLiteral("Chương trình tặng quà");
    });
    ASSERT_NE(gift, entries.end());
    // The screen is made without a parent, so the unique_ptr owns it. A placeholder would be a
    // widget as well; only the cast tells them apart.
    std::unique_ptr<QWidget> screen(FeatureScreens::create(gift->screen, {}));
    EXPECT_TRUE(dynamic_cast<programmes::GiftListCampaign *>(screen.get()));
    // Destroyed before the logout, so no open campaign screen takes part in what is checked next.
    screen.reset();

    ServiceLocator::instance().get<CoreController>()->onLogOut(page);
    ASSERT_TRUE(waitUntil([&] {
        return !storage->read(QStringLiteral("GiftCampaignBloc")) &&
               !storage->read(QStringLiteral("GiftCampaignIdBloc"));
    }));
    EXPECT_TRUE(std::holds_alternative<programmes::GiftCampaignInitial>(list->state()));
}

// Home's campaign card and the legacy home's grid name the campaign screens, which the signed-in
// shell makes by name (no placeholders).
TEST_F(ShellLogout, TheSignedInShellMakesTheCampaignScreensByName)
{
    FeatureScreenArgs approval;
    // Of the three role flags only store_manager_button is true, and the mode checked below has to
    // follow from it: StoreManager.
    approval.values = {{QStringLiteral("name"), QStringLiteral("Tết")},
                       {QStringLiteral("id"), 21},
                       {QStringLiteral("manager_button"), false},
                       {QStringLiteral("store_manager_button"), true},
                       {QStringLiteral("supervisor_button"), false}};
    std::unique_ptr<QWidget> reopen(
        FeatureScreens::create(QStringLiteral("ConfirmReopenCampaignList"), approval));
    const auto *reopening = dynamic_cast<campaigns::ConfirmReopenCampaignList *>(reopen.get());
    // Has to be an ASSERT, as a failed cast gives null and the next line calls mode() on it.
    ASSERT_TRUE(reopening);
    EXPECT_EQ(reopening->mode(), campaigns::ApprovalMode::StoreManager);
    FeatureScreenArgs requests;
    requests.values = {{QStringLiteral("id"), 21}};
    std::unique_ptr<QWidget> exceptions(
        FeatureScreens::create(QStringLiteral("ConfirmTransferRequestList"), requests));
    EXPECT_TRUE(dynamic_cast<campaigns::ConfirmTransferRequestList *>(exceptions.get()));
    std::unique_ptr<QWidget> list(FeatureScreens::create(QStringLiteral("CampaignList"), {}));
    EXPECT_TRUE(dynamic_cast<campaigns::CampaignList *>(list.get()));
}

// The spa package resets in its own place of the logout order: its persisting state machines go
// back to their start and their stored entries are deleted.
TEST_F(ShellLogout, RunsTheSpaResetAndDeletesItsEntries)
{
    // As with the gifts, one name holds the place for the whole package: the reset under
    // "ListBookingSpaBloc" clears the services and the booking statuses.
    ASSERT_TRUE(LogoutResets::global().isDefined(QStringLiteral("ListBookingSpaBloc")));
    StateStorage *storage = StateStorage::global();
    storage->write(QStringLiteral("ServicesBloc"),
                   {{"services", {{{"id", 1}}}}, {"next", nullptr}});
    storage->write(QStringLiteral("BookingStatusBloc"), {{"statuses", {{{"id", 2}}}}});
    QWidget *page = m_app->home()->page(3);
    auto services = ProviderScope::of(page)->read<spa::ServicesBloc>();
    auto statuses = ProviderScope::of(page)->read<spa::BookingStatusBloc>();
    // Both machines must have restored their entries, or their initial states after the logout
    // would be no evidence of a reset.
    ASSERT_TRUE(std::holds_alternative<spa::ServicesLoaded>(services->state()));
    ASSERT_TRUE(std::holds_alternative<spa::BookingStatusLoaded>(statuses->state()));

    // The home's "Đặt lịch Spa" entry names the spa booking screen, which the signed-in shell
    // makes by name (no placeholder).
    PermissionsChecker permissions;
    permissions.createTicket = true;
    const auto entries =
        dashboard::quickCreateEntries(permissions, *dashboard::DashboardTexts::of(page));
    const auto spaEntry = std::find_if(entries.begin(), entries.end(), [](const auto &entry) {
        return entry.label == QStringLiteral("Đặt lịch Spa");
    });
    // Guards the dereference of spaEntry below; the entry is missing if the label or the
    // permissions no longer match.
    ASSERT_NE(spaEntry, entries.end());
    std::unique_ptr<QWidget> screen(FeatureScreens::create(spaEntry->screen, {}));
    EXPECT_TRUE(dynamic_cast<spa::BookingSpa *>(screen.get()));
    // Closed first, so the reset below meets the state machines without a booking screen on top of
    // them.
    screen.reset();

    ServiceLocator::instance().get<CoreController>()->onLogOut(page);
    ASSERT_TRUE(waitUntil([&] {
        return !storage->read(QStringLiteral("ServicesBloc")) &&
               !storage->read(QStringLiteral("BookingStatusBloc"));
    }));
    EXPECT_TRUE(std::holds_alternative<spa::ServicesInitial>(services->state()));
    EXPECT_TRUE(std::holds_alternative<spa::BookingStatusInitial>(statuses->state()));
}

// The rail's Notifications tab is the notification centre; an opened internal chat marks its
// notifications read in the centre's list, and logout leaves no notification entry.
TEST_F(ShellLogout, TheNotificationsTabIsTheCentreAndLogoutLeavesNoNotificationEntry)
{
    StateStorage *storage = StateStorage::global();
    // The notice has id 3 but points at object 57. Marking chat 57 as read below can therefore
    // only work by matching id_object, not the notice's own id.
    const nlohmann::json notice = {{"id", 3}, {"type", "INTERNAL_CHAT"}, {"id_object", 57}};
    storage->write(QStringLiteral("AllNotificationsBloc"),
                   {{"notifications", {notice}}, {"page", 0}, {"hasReachedMax", true}});
    // The lists of the other categories are stored too, though empty, so that the logout has an
    // entry to delete for each of them.
    for (const char *key :
         {"CommunicationNotificationsBloc", "TaskNotificationsBloc", "CampaignNotificationsBloc"})
        storage->write(
            QLatin1String(key),
            {{"notifications", nlohmann::json::array()}, {"page", 0}, {"hasReachedMax", true}});
    Home *home = m_app->home();
    home->rail()->button(4)->click();
    // The click need not make the page at once, so it is waited for before its children are
    // searched.
    ASSERT_TRUE(waitUntil([&] { return home->page(4) != nullptr; }));
    auto *centre = home->page(4)->findChild<notifications::NotificationsMain *>();
    ASSERT_TRUE(centre) << "the tab shows the centre, not a placeholder";
    EXPECT_TRUE(centre->isVisible());
    auto *scope = ProviderScope::of(home->page(3));
    auto list = scope->read<notifications::AllNotificationsBloc>();
    auto counts = scope->read<notifications::NotificationCategoryBloc>();
    // Stands for opening chat 57: the bridge passes the change on to the centre's list, whose new
    // state is waited for because it arrives later.
    ChatShellBridge(*scope, nullptr).markInternalChatNotificationsRead(57);
    ASSERT_TRUE(waitUntil([&] {
        return std::holds_alternative<notifications::AllNotificationsUpdated>(list->state());
    }));
    // The list holds just the stored notice, so index 0 is the one that was marked.
    EXPECT_EQ(notifications::listFieldsOf(list->state()).notifications[0].read, 1);

    ServiceLocator::instance().get<CoreController>()->onLogOut(home->page(3));
    // True only once none of the keys is stored. NotificationCategoryBloc was not written by the
    // test, but the running machine may have stored it, so it is checked as well.
    ASSERT_TRUE(waitUntil([&] {
        for (const char *key :
             {"AllNotificationsBloc", "CommunicationNotificationsBloc", "TaskNotificationsBloc",
              "CampaignNotificationsBloc", "NotificationCategoryBloc"})
            if (storage->read(QLatin1String(key)))
                return false;
        return true;
    }));
    EXPECT_TRUE(std::holds_alternative<notifications::AllNotificationsInitial>(list->state()));
    EXPECT_TRUE(
        std::holds_alternative<notifications::NotificationCategoryInitial>(counts->state()));
}

TEST_F(ShellLogout, ResetsTheTaskMachinesAndDeletesTheCalendarCache)
{
    QWidget *page = m_app->home()->page(3);
    ProviderScope *scope = ProviderScope::of(page);
    StateStorage *storage = StateStorage::global();
    // The cache restores itself when it is made, so the entry comes before the read from the
    // scope.
    storage->write(QStringLiteral("TaskCalendarCacheBloc"),
                   {{"tasks", {{{"id", 4}}}}, {"startDate", "2026-11-01T00:00:00.000"}});
    auto cache = scope->read<tasks::TaskCalendarCacheBloc>();
    ASSERT_TRUE(std::holds_alternative<tasks::TaskCalendarCacheLoaded>(cache->state()));
    auto items = scope->read<tasks::TaskItemsBloc>();
    auto todo = scope->read<tasks::TodoBloc>();
    items->add(tasks::GetTaskItemsEvent{});
    todo->add(tasks::FetchTodo{0});
    // Both need only have left their initial state. Their requests may still be running, and the
    // logout is meant to meet them like that.
    ASSERT_TRUE(waitUntil([&] {
        return !std::holds_alternative<tasks::TaskItemsInitial>(items->state()) &&
               !std::holds_alternative<tasks::TodoInitial>(todo->state());
    }));

    ServiceLocator::instance().get<CoreController>()->onLogOut(page);
    ASSERT_TRUE(waitUntil([&] { return !storage->read(QStringLiteral("TaskCalendarCacheBloc")); }));
    EXPECT_TRUE(std::holds_alternative<tasks::TaskCalendarCacheInitial>(cache->state()));
    EXPECT_TRUE(std::holds_alternative<tasks::TaskItemsInitial>(items->state()));
    // Long enough for an answer that was under way to arrive. If it were still applied, the list
    // would leave the initial state again.
    spin(300);
    EXPECT_TRUE(std::holds_alternative<tasks::TodoInitial>(todo->state()))
        << "an answer still under way does not come back after logout";
}

// The shell's side of the customer and ticket features.
using ShellFeatureBridges = ShellLogout;

// The alias gives these tests a suite name of their own while they run on the same fixture, with
// the whole program up to Home.
TEST_F(ShellFeatureBridges, TicketChangesGoOnTheBusAndPresetsToThePreloads)
{
    ProviderScope *scope = ProviderScope::of(m_app->home()->page(3));
    TicketShellBridge bridge(*scope);
    QObject context;
    std::vector<AppState> pulses;
    // Initial carries no news, so it is left out and the list holds only the pulses to be
    // compared.
    scope->read<AppBloc>()->listen(&context, [&](const AppState &state) {
        if (!std::holds_alternative<app_states::Initial>(state))
            pulses.push_back(state);
    });
    tickets::Ticket ticket;
    ticket.id = 7;
    ticket.allowProcess = true;
    // The calls follow each other without a wait. Each must still reach the listener as a pulse of
    // its own and in this order, none swallowed by the next.
    bridge.updateTicketInfo(ticket);
    bridge.refreshTicket(ticket);
    bridge.updateTicket();
    bridge.goToMyCreatedTicket();
    // At least four rather than exactly four: an extra pulse that has arrived ends the wait too
    // and then fails the exact comparison.
    ASSERT_TRUE(waitUntil([&] { return pulses.size() >= 4; }));
    EXPECT_EQ(pulses,
              (std::vector<AppState>{app_states::TicketInfoUpdated{ticket},
                                     app_states::TicketRefreshed{ticket},
                                     app_states::UpdatedTicket{}, app_states::MyCreatedTicket{}}));

    const QList<Preset> presets = {{104, QStringLiteral("Tôi tạo"), 2}};
    bridge.setPresets(presets);
    // Setting the presets takes effect later, so reading them back has to wait. The whole list is
    // compared, not just its length.
    EXPECT_TRUE(waitUntil([&] { return bridge.presets() == presets; }));

    CustomerShellBridge customers(*scope);
    std::vector<customers::CustomerAddressLists> seen;
    customers.listenAddressLists(
        &context, [&](const customers::CustomerAddressLists &lists) { seen.push_back(lists); });
    customers.loadDistricts(3);
    // The state is not Loading before the request starts either, so a first notice to the listener
    // is needed as well. Only both together mean that the load has begun and ended.
    ASSERT_TRUE(waitUntil([&] {
        return !seen.empty() && !std::holds_alternative<AddressItemsLoading>(
                                    scope->read<AddressItemsBloc>()->state());
    }));
    // What the listener heard last and what the bridge answers when asked must agree. With no
    // backend to answer, the districts stay empty.
    EXPECT_EQ(seen.back(), customers.addressLists());
    EXPECT_TRUE(customers.addressLists().districts.isEmpty());

    auto taskItems = scope->read<tasks::TaskItemsBloc>();
    taskItems->add(tasks::ResetTaskItemsEvent{});
    // The bridge holds no owners itself but reads them from the task option lists, so emptying
    // those empties its answer.
    EXPECT_TRUE(bridge.taskOwners().isEmpty()) << "the owners the task option lists hold";
}

TEST_F(ShellLogout, EmptiesThePhoneBookAndDeletesItsStoredEntry)
{
    QWidget *page = m_app->home()->page(3);
    StateStorage *storage = StateStorage::global();
    // The first round checks the phone book in memory and its entry, the second the entry alone.
    // The entry is written anew each time, since the logout before it has deleted it.
    for (const bool made : {true, false}) {
        storage->write(QStringLiteral("ContactsBloc"),
                       {{"contactList", {{{"contact_name", "An"}}}},
                        {"contactMap", {{"Other", {{{"contact_name", "An"}}}}}}});
        std::shared_ptr<calling::ContactsBloc> book;
        if (made) {
            // The calling tab made the phone book when Home started; a restored one is read
            // back only by a phone book made after the entry was written.
            book = ProviderScope::of(page)->read<calling::ContactsBloc>();
        }
        ServiceLocator::instance().get<CoreController>()->onLogOut(page);
        // In the second round book is null and there is no list to look at.
        if (book)
            EXPECT_TRUE(waitUntil([&] { return book->state().contactList.isEmpty(); }));
        spin(20);
        // The flag goes into the message, so a failure shows which round it came from.
        EXPECT_FALSE(storage->read(QStringLiteral("ContactsBloc"))) << made;
    }

    // The call history's kept lists go the same way.
    storage->write(QStringLiteral("MyCallsBloc"), {{"myCalls", {{{"call_date", 5}}}},
                                                   {"page", 1},
                                                   {"hasReachedMax", true},
                                                   {"myMissedCalls", nlohmann::json::array()},
                                                   {"missedCallPage", 0},
                                                   {"missedCallHasReachedMax", false}});
    // The same page is used for one logout after another, so this test also relies on Home and its
    // providers surviving a logout.
    ServiceLocator::instance().get<CoreController>()->onLogOut(page);
    spin(50);
    EXPECT_FALSE(storage->read(QStringLiteral("MyCallsBloc")));
}

TEST(ShellExit, TrayExitWritesTheBoxesAndDoesNotWaitForeverOnSip)
{
    // SIP paths whose unregistration never ends.
    class StuckSipPaths final : public SipPaths
    {
    public:
        // Reports a running path, so the exit has something to unregister and cannot skip the
        // shutdown on that ground.
        bool webSocketStarted() const override { return true; }
        void startWebSocket() override {}
        void disposeWebSocket() override {}
        bool tlsStarted() const override { return false; }
        void startTls() override {}
        void disposeTls() override {}
        QCoro::Task<> shutdown() override
        {
            // Set before the coroutine first suspends, so it shows that the exit asked for the
            // shutdown although that never finishes within the test.
            asked = true;
            co_await QCoro::sleepFor(std::chrono::hours(1));
        }
        bool asked = false;
    };
    ServiceLocator::instance().reset();
    auto paths = std::make_shared<StuckSipPaths>();
    ServiceLocator::instance().registerSingleton<SipPaths>(paths);
    QTemporaryDir folder;
    // The box store is shared by the whole process. Its folder is remembered here and put back at
    // the end, before the temporary one disappears.
    const QString previousFolder = BoxStore::global().folder();
    BoxStore::global().setFolder(folder.path());
    auto box = test::await(BoxStore::global().openBox(QStringLiteral("exit_test")));
    // Queued, not yet written.
    auto write = box->put(BoxKey(QStringLiteral("last")), nlohmann::json("words"));
    // Gives up the test's own hold on the box, leaving it to the store, which the exit is expected
    // to close.
    box.reset();

    // The application's own loop, as the program runs it; exit() ends it.
    QTimer::singleShot(0, [] { ProgramExit::start(); });
    QTimer bound; // bounds the test, and is gone with it
    bound.setSingleShot(true);
    // A code of its own tells a program that hung from one that ended by itself: the check on
    // exec() wants 0 and would see 99.
    QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    // Twenty seconds is far below the hour that the SIP shutdown sleeps, so a passing run means
    // that the exit stopped waiting for it.
    bound.start(20000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_TRUE(paths->asked);
    EXPECT_FALSE(BoxStore::global().box(QStringLiteral("exit_test")));
    // Opened again straight from the folder, past the store, so the value read can only come from
    // what the exit wrote to disk.
    auto reopened = Box::open(folder.path(), QStringLiteral("exit_test"));
    ASSERT_TRUE(reopened->get(BoxKey(QStringLiteral("last"))));
    EXPECT_EQ(*reopened->get(BoxKey(QStringLiteral("last"))), nlohmann::json("words"));
    // Closed before the folder setting changes and the temporary directory is removed with its
    // files.
    reopened->close();
    BoxStore::global().setFolder(previousFolder);
    ServiceLocator::instance().reset();
}

TEST_F(ShellLogout, TheHomeShellRequestsTheInternalListAndFollowsTheLanguage)
{
    Home *home = m_app->home();
    // Home starts on tab 3, which is why the tests of this fixture use page(3) as their context
    // without choosing a tab first.
    EXPECT_EQ(home->selectedIndex(), 3);
    // The conversation list was asked for at once (it answers an error here: no backend).
    ASSERT_TRUE(waitUntil([&] {
        return home->providers().read<chatting::InternalChatBloc>()->state().kind !=
               chatting::InternalChatKind::Initial;
    }));

    // Choosing English gives every screen the English tables, and the window hears of it.
    struct LanguageChanges final : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // Counts language changes only; the filter sees every event of the page.
            count += event->type() == QEvent::LanguageChange ? 1 : 0;
            // False lets the event go on to the page. True would swallow it, and the page would
            // miss the language change itself.
            return false;
        }
    } changes;
    QWidget *page = home->page(3);
    page->installEventFilter(&changes);
    // The start must be Vietnamese for the switch to be a real change; setting the current
    // language again would prove nothing.
    EXPECT_EQ(m_app->locale().language(), QLocale::Vietnamese);
    m_app->providers().read<LanguageBloc>()->add(SetLanguageEvent{LanguageType::en});
    ASSERT_TRUE(waitUntil([&] { return m_app->locale().language() == QLocale::English; }));
    // Asks from the page upwards, so it shows that the new tables reach the screens and not only
    // the App object.
    EXPECT_EQ(LocalizationScope::nearest(page)->locale().language(), QLocale::English);
    // At least one, because the page may be told more than once for a single switch.
    EXPECT_GE(changes.count, 1);
    // The page lives on until TearDown, while the filter is a local of this test.
    page->removeEventFilter(&changes);
}

// The ticket pages the shell opens by name, over the running application.
class ShellTicketPages : public ShellLogout
{
};

TEST_F(ShellTicketPages, ATicketOpenedFromANotificationShowsItsDetailAndItsTaskChangesGoOut)
{
    test::FakeBackend backend;
    backend.on("GET", "/apiv2/v2/feedback/info",
               test::FakeResponse::json({{"id", 12}, {"info", {{"name", "Printer jammed"}}}}));
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    options.receiveTimeout = std::chrono::seconds(10);
    auto repository = std::make_shared<tickets::TicketRepositoryImp>(
        std::make_shared<HttpClient>(options),
        ApiBaseUrl([&backend]() -> std::optional<QString> { return backend.address(); }));
    // Added on Home's own scope before the detail is opened, so a lookup that starts at Home finds
    // this repository, and with it the fake backend.
    ProviderScope::of(m_app->home())
        ->add(Provider::of<tickets::TicketRepository>(
            std::function<std::shared_ptr<tickets::TicketRepository>(ProviderScope &)>(
                [repository](ProviderScope &) { return repository; })));

    Navigator *navigator = Navigator::of(m_app->home());
    ASSERT_NE(navigator, nullptr);
    // The task is kept and not awaited, since the test has to look at the page while the opening
    // may still be under way.
    auto opening =
        ServiceLocator::instance().get<CoreController>()->onViewFeedbackDetail(m_app->home(), 12);
    // The route on top may be something else while the ticket is fetched. The name is checked
    // before the view is cast, and null simply means "not yet" to the wait below.
    const auto topDetail = [&]() -> tickets::TicketDetail * {
        const Route *top = navigator->topRoute();
        if (!top || top->settings().name != QLatin1String(screen_names::ticketDetail))
            return nullptr;
        return dynamic_cast<tickets::TicketDetail *>(top->view());
    };
    ASSERT_TRUE(waitUntil([&] { return topDetail() != nullptr; }));
    tickets::TicketDetail *detail = topDetail();
    // The name exists only in the backend's answer, so the page shows the fetched ticket and not
    // an empty one carrying the id.
    EXPECT_EQ(detail->shownTicket().info.name, "Printer jammed");
    EXPECT_TRUE(detail->title().endsWith(" #12"));
    ASSERT_TRUE(waitUntil([&] {
        // Exactly two reads: a third would make the wait run out just as a missing one would.
        return std::count_if(backend.requests().begin(), backend.requests().end(),
                             [](const test::CapturedRequest &r) {
                                 return r.path == "/apiv2/v2/feedback/info";
                             }) == 2;
    })) << "read once by the shell, once more by the page";

    // A changed task goes out on the bus as the ticket was read.
    QList<qint64> refreshed;
    auto bus = m_app->providers().read<AppBloc>();
    // Tied to the App, because the news has to arrive on the program's shared bus, where other
    // screens listen, and not just inside the page.
    bus->listen(m_app, [&](const AppState &state) {
        if (const auto *r = std::get_if<app_states::TicketRefreshed>(&state))
            refreshed << r->ticket.id;
    });
    detail->onTaskUpdateSuccess(QVariant(1));
    ASSERT_TRUE(waitUntil([&] { return !refreshed.isEmpty(); }));
    // The id sent out is the ticket's 12, not the 1 that was passed with the task change, and it
    // went out once.
    EXPECT_EQ(refreshed, QList<qint64>{12});
}
