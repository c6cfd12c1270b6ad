// The dashboard registry: lazy creation, the nearest of duplicate entries, the base URL forms of
// the feature clients and the real statistics entries.
#include "bookings/booking/booking_items_bloc.h"
#include "bookings/bookings_module.h"
#include "core/modules/home_loads.h"
#include "dashboard/dashboard_module.h"
#include "dashboard/dashboard_test_support.h"
#include "dashboard/localization/dashboard_texts.h"
#include "dashboard/statistics/detail_call_bloc.h"
#include "dashboard/statistics/detail_call_repository.h"
#include "dashboard/statistics/detail_chat_bloc.h"
#include "dashboard/statistics/detail_chat_repository.h"
#include "orders/clinic/order_list_repository.h"
#include "orders/order/order_items_bloc.h"
#include "orders/orders_module.h"
#include "platform/service_locator.h"
#include "tasks/task_calendar_cache_bloc.h"
#include "tasks/task_items_bloc.h"
#include "tasks/tasks_module.h"
#include "tasks/todo_bloc.h"
#include "tickets/ticket_new_bloc.h"
#include "tickets/ticket_new_repository.h"
#include "tickets/tickets_module.h"

using namespace zara;
using namespace zara::dashboard;
using namespace zara::test;

namespace {

class DashboardRegistryTest : public DashboardBackendTest
{
protected:
    DashboardRegistryTest()
    {
        repositories.add(dashboardRepositoryProviders(dependencies()));
        blocs.add(dashboardBlocProviders(dependencies()));
        // The shell's frame also holds the feature modules' entries beside the dashboard's.
        repositories.add(tickets::ticketRepositoryProviders(dependencies()));
        blocs.add(tickets::ticketBlocProviders(dependencies()));
        repositories.add(tasks::taskRepositoryProviders(dependencies()));
        blocs.add(tasks::taskBlocProviders(dependencies()));
    }

    ProviderScope repositories;
    ProviderScope blocs{&repositories};
};

} // namespace

TEST_F(DashboardRegistryTest, NothingIsMadeUntilAScreenAsksAndThenOnlyWhatItNeeds)
{
    EXPECT_FALSE(repositories.isCreated<DetailCallRepository>());
    EXPECT_FALSE(blocs.isCreated<DetailCallBloc>());

    // Asking for the call statistics makes their repository first, nothing else.
    auto calls = blocs.read<DetailCallBloc>();
    EXPECT_TRUE(repositories.isCreated<DetailCallRepository>());
    EXPECT_FALSE(repositories.isCreated<DetailChatRepository>());
    EXPECT_FALSE(blocs.isCreated<DetailChatBloc>());
    EXPECT_EQ(blocs.read<DetailCallBloc>(), calls);

    // A state machine built without keeping its repository still makes it on the way.
    EXPECT_FALSE(repositories.isCreated<tickets::TicketNewRepository>());
    blocs.read<tickets::TicketNewBloc>();
    EXPECT_TRUE(repositories.isCreated<tickets::TicketNewRepository>());
}

TEST_F(DashboardRegistryTest, DuplicateEntriesGiveEveryoneTheLaterOne)
{
    // Two lookups by different screens share one instance; a child scope below the registry
    // (a screen's own place in the tree) finds the same one.
    ProviderScope screen(&blocs);
    const auto first = blocs.read<DetailChatBloc>();
    const auto second = screen.read<DetailChatBloc>();
    EXPECT_EQ(first, second);
    EXPECT_EQ(repositories.read<DetailChatRepository>(), screen.read<DetailChatRepository>());

    // The later entry answers: an earlier duplicate of an entry is never made.
    ProviderScope single;
    auto blocList = dashboardBlocProviders(dependencies());
    const auto entry = std::find_if(blocList.begin(), blocList.end(), [](const Provider &p) {
        return p.type == std::type_index(typeid(DetailChatBloc));
    });
    ASSERT_NE(entry, blocList.end());
    Provider earlier = *entry;
    earlier.factory = [](ProviderScope &) -> std::shared_ptr<void> {
        ADD_FAILURE() << "the earlier entry was made";
        return nullptr;
    };
    blocList.insert(blocList.begin(), std::move(earlier));
    single.add(dashboardRepositoryProviders(dependencies()));
    ProviderScope singleBlocs(&single);
    singleBlocs.add(blocList);
    EXPECT_NE(singleBlocs.read<DetailChatBloc>(), nullptr);
}

TEST_F(DashboardRegistryTest, FeatureClientsComposeTheirBaseUrlFromTheServerAtEachRequest)
{
    struct Case
    {
        const char *name;
        std::function<std::optional<FeatureBaseUrl>(ProviderScope &)> baseUrl;
        QString path;
        QString expected; // after "https://" + server
    };
    const Case cases[] = {
        {"standard, as the registry's features make it",
         [this](ProviderScope &) -> std::optional<FeatureBaseUrl> {
             return FeatureBaseUrl(dependencies().serverAddress);
         },
         "/customer/history", "/apiv2/customer/history"},
        {"clinic order list: no API version",
         [this](ProviderScope &) -> std::optional<FeatureBaseUrl> {
             ProviderScope clinic;
             clinic.add(orders::orderRepositoryProviders(dependencies()));
             auto repository = std::dynamic_pointer_cast<orders::OrderListRepositoryImp>(
                 clinic.read<orders::OrderListRepository>());
             if (!repository)
                 return std::nullopt;
             return repository->baseUrl();
         },
         "/zara/order", "/zara/order"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto baseUrl = c.baseUrl(repositories);
        ASSERT_TRUE(baseUrl.has_value());
        EXPECT_EQ(baseUrl->urlOf(c.path), "https://" + serverAddress + c.expected);
        // A later sign-in to another server moves the next request there.
        const QString before = serverAddress;
        serverAddress = QStringLiteral("crm.example.test");
        EXPECT_EQ(baseUrl->urlOf(c.path), "https://crm.example.test" + c.expected);
        serverAddress = QStringLiteral("evil.test/x?y");
        EXPECT_ANY_THROW(baseUrl->urlOf(c.path)) << "a malformed address makes no URL";
        serverAddress = before;
    }
}

TEST_F(DashboardRegistryTest, TheTaskEntriesAreRealAndTheHomeLoadReachesTheTaskOptionLists)
{
    // Made before any server is known, the task repository finds the server at its request.
    serverAddress.clear();
    auto items = blocs.read<tasks::TaskItemsBloc>();
    serverAddress = backend.address();
    for (const char *path : {"/apiv2/task/get-priorities", "/apiv2/task/get-groups",
                             "/apiv2/feedback/get-owners", "/apiv2/task/get-statuses"})
        backend.on("GET", path, FakeResponse::json({{"data", {{{"id", 1}, {"name", "x"}}}}}));
    EXPECT_TRUE(sendHomeLoad(blocs, HomeLoad::TaskItems));
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<tasks::TaskItemsLoaded>(items->state()); }));
    EXPECT_EQ(backend.requests().size(), 4);

    blocs.read<tasks::TaskCalendarCacheBloc>();
    EXPECT_TRUE(storage->read(QStringLiteral("TaskCalendarCacheBloc"))) << "kept in the storage";
    EXPECT_TRUE(std::holds_alternative<tasks::TodoInitial>(blocs.read<tasks::TodoBloc>()->state()));
}

// The order entries left the registry's pending list for the order package's own; the legacy
// home's load of the order form's options reaches them.
TEST_F(DashboardRegistryTest, TheHomeLoadReachesTheOrderFormOptions)
{
    repositories.add(orders::orderRepositoryProviders(dependencies()));
    blocs.add(orders::orderBlocProviders(dependencies()));
    for (const char *path :
         {"/apiv2/order/get-payments", "/apiv2/order/get-stores", "/apiv2/order/get-categories"})
        backend.on("GET", path, FakeResponse::json({{"data", {{{"id", 1}, {"name", "x"}}}}}));
    EXPECT_TRUE(sendHomeLoad(blocs, HomeLoad::OrderItems));
    auto items = blocs.read<orders::OrderItemsBloc>();
    ASSERT_TRUE(waitUntil(
        [&] { return std::holds_alternative<orders::OrderItemsLoaded>(items->state()); }));
    EXPECT_EQ(backend.requests().size(), 3);
}

// The booking entries are the booking package's own; the legacy home's load of the reservation
// form's pick lists reaches them, statuses first.
TEST_F(DashboardRegistryTest, TheHomeLoadReachesTheReservationFormPickLists)
{
    repositories.add(bookings::bookingRepositoryProviders(dependencies()));
    blocs.add(bookings::bookingBlocProviders(dependencies()));
    for (const char *path : {"/apiv2/v2/booking/get-statuses", "/apiv2/v2/booking/get-restaurants"})
        backend.on("GET", path, FakeResponse::json({{"data", {{{"id", "1"}, {"name", "x"}}}}}));
    EXPECT_TRUE(sendHomeLoad(blocs, HomeLoad::BookingItems));
    auto items = blocs.read<bookings::BookingItemsBloc>();
    ASSERT_TRUE(waitUntil(
        [&] { return std::holds_alternative<bookings::BookingItemsLoaded>(items->state()); }));
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests()[0].path, "/apiv2/v2/booking/get-statuses");
}

TEST(DashboardModule, RegistersNothingAndOffersTheBilingualTable)
{
    auto &locator = ServiceLocator::instance();
    locator.reset();
    const auto module = DashboardModule::instance();
    EXPECT_EQ(module, DashboardModule::instance());
    await(module->inject());
    EXPECT_FALSE(locator.isRegistered<HttpClient>());

    const auto delegate = module->localizationsDelegate();
    ASSERT_TRUE(delegate);
    struct Case
    {
        const char *locale;
        bool supported;
        const char *id;
    };
    const Case cases[] = {{"vi_VN", true, "vi"},
                          {"en_US", true, "en"},
                          {"vi", true, "vi"},
                          {"en_GB", true, "en"},
                          {"fr_FR", false, nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(delegate->isSupported(locale), c.supported);
        if (!c.supported) {
            EXPECT_THROW(delegate->load(locale), UnsupportedLocale);
            continue;
        }
        auto table = std::static_pointer_cast<DashboardTextTable>(delegate->load(locale));
        EXPECT_EQ(table->text(DashboardText::id), QString::fromLatin1(c.id));
    }
    // Outside the screens the English edition answers, the same object every time.
    QObject outside;
    EXPECT_EQ(DashboardTexts::of(&outside), DashboardTexts::of(nullptr));
    EXPECT_EQ(DashboardTexts::of(&outside)->text(DashboardText::endDate), "End date");
}
