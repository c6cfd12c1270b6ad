// The notification centre's data over real HTTPS against the fake backend: the records, the four
// requests, the statistics and list machines (their states, concurrency, storage) and the reset
// at logout.
#include "notifications/centre/all_notifications_bloc.h"
#include "notifications/centre/notification_category_bloc.h"
#include "notifications/centre/notification_repository.h"
#include "notifications/notifications_logout.h"
#include "notifications/notifications_module.h"
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/fake_connectivity_checker.h"
#include "support/state_recorder.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::notifications;
using namespace zara::test;
using nlohmann::json;

namespace {

const QString kListPath = QStringLiteral("/apiv2/user/notification/index");
const QString kStatisticPath = QStringLiteral("/apiv2/account/statistic-notify");
const QString kActionPath = QStringLiteral("/apiv2/user/notification/action");
const QString kReadAllPath = QStringLiteral("/apiv2/user/notification/set-read-all");

// One notification as the server sends it. By default it is unread and belongs to object 5, which
// the repository test reads back as idObject.
json noticeJson(int id, const char *type, int idObject = 5, int read = 0)
{
    return {{"id", id},         {"type", type},          {"object", "Title"},
            {"content", "<b>"}, {"id_object", idObject}, {"read", read}};
}

// A page of notices with ids from first on; more says whether a further page exists.
json noticePage(int first, int count, const char *type, bool more)
{
    json items = json::array();
    for (int i = 0; i < count; ++i)
        items.push_back(noticeJson(first + i, type));
    // The total is fixed and unrelated to count. What tells the list whether it has reached the
    // end is "next": noticePage(10, 2, "CHAT", false) gives ids 10 and 11 with a null "next", and
    // the list then reports hasReachedMax.
    json meta = {{"total", 100}};
    meta["next"] = more ? json("2") : json(nullptr);
    return {{"meta", meta}, {"data", items}};
}

// CHAT is entry 0 and FEEDBACK entry 1, and the tests read them by these positions. The overall
// unread count is given separately and need not match the sum: statistics(3, 2) adds up to 2 + 1,
// while statistics(7, 1) says 7 although its entries hold 2.
json statistics(int totalUnread, int chatUnread)
{
    return {{"data",
             {{"total", 9},
              {"total_unread", totalUnread},
              {"statistic",
               {{{"object", "CHAT"}, {"name", "Chat"}, {"total", 4}, {"unread", chatUnread}},
                {{"object", "FEEDBACK"}, {"name", "Ticket"}, {"total", 5}, {"unread", 1}}}}}}};
}

// Order matters among the members: the backend comes first because the address is read from it,
// and it is destroyed last. All members are initialised before the constructor body runs, so the
// body can already use the backend and the address. The storage is shared by the machines of one
// test, which is how a second machine can restore what the first one stored.
class NotificationCentreTest : public ::testing::Test
{
protected:
    NotificationCentreTest()
    {
        HttpClientOptions options;
        // The backend speaks HTTPS with a certificate from its own authority, so the client has to
        // be given that authority or its requests would fail.
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        repository = std::make_shared<NotificationRepositoryImp>(http, addressSource());
    }

    ApiBaseUrl::ServerAddressSource addressSource()
    {
        // Reads the member at the time of the call, so a test can change the address later. The
        // lambda holds the fixture's pointer and must not outlive it.
        return [this]() -> std::optional<QString> { return address; };
    }

    // Each call makes a new machine over the same storage. Calling it again within a test
    // therefore stands for a restart of the app, with the state read back from what was stored.
    std::shared_ptr<NotificationCategoryBloc> categories()
    {
        return std::make_shared<NotificationCategoryBloc>(repository, connectivity, storage);
    }

    FakeBackend backend;
    QString address = backend.address();
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<NotificationRepository> repository;
    std::shared_ptr<FakeConnectivityChecker> connectivity =
        std::make_shared<FakeConnectivityChecker>(true);
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
};

} // namespace

TEST(NotificationRecords, ReadDefaultsNumbersAndWrongKinds)
{
    // The reference for "nothing known". Its success is true by default, unlike that of
    // ReadAllNotification below, which stays false until the server says otherwise.
    const NotificationCategoryModel empty;
    EXPECT_EQ(zara::fromJson<NotificationCategoryModel>(json::object()), empty);
    EXPECT_EQ(zara::fromJson<NotificationCategoryModel>(json{{"data", nullptr}}), empty);
    EXPECT_TRUE(empty.success);
    EXPECT_EQ(empty.data.total_unread, 0);

    // A whole number written as 2.0 is accepted as the integer 2, and texts left out of an entry
    // become empty strings.
    const auto model = zara::fromJson<NotificationCategoryModel>(
        json{{"data", {{"statistic", {{{"unread", 2.0}, {"total", 3}}}}}}});
    ASSERT_EQ(model.data.statistic.size(), 1);
    EXPECT_EQ(model.data.statistic[0].unread, 2);
    EXPECT_EQ(model.data.statistic[0].object, "");
    EXPECT_EQ(model.data.statistic[0].name, "");

    const auto readAll = zara::fromJson<ReadAllNotification>(json::object());
    EXPECT_FALSE(readAll.success);
    EXPECT_EQ(readAll.affected, 0);

    // A missing or null field falls back to its default, but a present one of the wrong kind is an
    // error: text for a flag, an array for the message, text for a count, and a number for a
    // category's object.
    const json wrong[] = {{{"success", "yes"}},
                          {{"message", {1}}},
                          {{"data", {{"total_unread", "3"}}}},
                          {{"data", {{"statistic", {{{"object", 7}}}}}}}};
    for (const json &answer : wrong)
        EXPECT_THROW(zara::fromJson<NotificationCategoryModel>(answer), RecordReadError)
            << answer.dump();
    // Written and read back whole.
    EXPECT_EQ(zara::fromJson<NotificationCategoryModel>(zara::toJson(model)), model);
}

TEST_F(NotificationCentreTest, RepositorySendsTheFourRequests)
{
    backend.on("GET", kListPath, FakeResponse::json(noticePage(1, 2, "CHAT", true)));
    // An empty filter is still sent, as "type=" with nothing after it. The plain getNotifications
    // below leaves the parameter out altogether.
    const auto page = await(repository->getFilterNotifications(0, QString()));
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=0&type=");
    ASSERT_TRUE(page.data);
    EXPECT_EQ(page.data->size(), 2);
    EXPECT_EQ(page.data->at(0).idObject, 5);
    await(repository->getNotifications(3));
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=3");
    await(repository->getFilterNotifications(1, QStringLiteral("CHAT")));
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&type=CHAT");

    backend.on("GET", kStatisticPath, FakeResponse::json(statistics(3, 2)));
    EXPECT_EQ(await(repository->getNotificationCategory()).data.total_unread, 3);
    EXPECT_EQ(backend.lastRequest().rawQuery, "");

    backend.on("POST", kActionPath, FakeResponse::json({{"data", noticeJson(8, "CHAT", 5, 1)}}));
    // The server wraps the changed notification in "data", and the method returns that record. Its
    // read flag of 1 comes from the answer and not from the request.
    EXPECT_EQ(await(repository->notificationAction(QStringLiteral("read"), 8)).read, 1);
    // The body is compared as text, so the order of the keys and the absence of spaces count as
    // well.
    EXPECT_EQ(backend.lastRequest().body, R"({"id":8,"action":"read"})");
    backend.on("POST", kActionPath, FakeResponse::json({{"success", true}}));
    EXPECT_ANY_THROW(await(repository->notificationAction(QStringLiteral("read"), 8)))
        << "an answer without the notification fails";

    backend.on("POST", kReadAllPath, FakeResponse::json({{"success", true}, {"affected", 4}}));
    ReadAllNotificationRepositoryImp readAll(http, addressSource());
    const ReadAllNotification result = await(readAll.readAllNotification());
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.affected, 4);
    EXPECT_EQ(backend.lastRequest().method, "POST");
    EXPECT_TRUE(backend.lastRequest().body.isEmpty());
    backend.on("POST", kReadAllPath, FakeResponse::json({{"code", "E"}}, 500));
    // The failure reaches the caller as an exception; it is not turned into a result with success
    // false.
    EXPECT_THROW(await(readAll.readAllNotification()), HttpError);

    // A repository keeps the address cached when it was made.
    address = QStringLiteral("127.0.0.1:1");
    // Cleared so that the count below covers this one call. The statistics answer registered
    // earlier is still in place, so the request succeeds if it goes to the old address.
    backend.clearRequests();
    EXPECT_NO_THROW(await(repository->getNotificationCategory()));
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(NotificationCentreTest, CategoryFetchIsZeroOfflineAndEmptyOnFailure)
{
    backend.on("GET", kStatisticPath, FakeResponse::json(statistics(3, 2)));
    auto bloc = categories();
    StateRecorder<NotificationCategoryBloc> states(*bloc);
    bloc->add(FetchNotificationCategory{});
    // The recorder counts all states since it was attached, so the numbers waited for add up: 2
    // after loading and loaded, 4 after the failing fetch, 5 after the offline one.
    ASSERT_TRUE(states.waitFor(2));
    EXPECT_TRUE(std::holds_alternative<NotificationCategoryLoading>(states.states[0]));
    ASSERT_TRUE(std::holds_alternative<NotificationCategoryLoaded>(bloc->state()));
    EXPECT_EQ(bloc->totalUnread(), 3);

    backend.on("GET", kStatisticPath, FakeResponse::json({{"code", "E"}}, 500));
    bloc->add(FetchNotificationCategory{});
    ASSERT_TRUE(states.waitFor(4));
    const auto *error = std::get_if<NotificationCategoryError>(&bloc->state());
    ASSERT_TRUE(error);
    // The failed fetch does not keep the count of 3 from before: the error carries an empty model.
    EXPECT_EQ(error->customerDetail, NotificationCategoryModel{});
    EXPECT_FALSE(error->error.isEmpty());

    // The machine shares this checker, so the change takes effect at its next fetch.
    connectivity->connected = false;
    backend.clearRequests();
    bloc->add(FetchNotificationCategory{});
    // Offline adds one state only, with no loading state before it: a loaded model with default
    // values, so every count is zero.
    ASSERT_TRUE(states.waitFor(5));
    EXPECT_EQ(bloc->state(), NotificationCategoryState(NotificationCategoryLoaded{}));
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(NotificationCentreTest, CategoryRefreshAndDecreasesActOnlyWhenLoaded)
{
    auto bloc = categories();
    StateRecorder<NotificationCategoryBloc> states(*bloc);
    // Initial: a refresh answer, a decrease and a total decrease change nothing.
    backend.on("GET", kStatisticPath, FakeResponse::json(statistics(3, 2)));
    bloc->add(RefreshNotificationCategory{});
    bloc->add(DecreaseUnread{QStringLiteral("CHAT")});
    bloc->add(DecreaseTotalUnread{});
    // Something that must not happen cannot be waited for. The test waits until the refresh has
    // its answer, then gives the machine 100 ms to act on it before checking that no state was
    // emitted.
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(100);
    EXPECT_TRUE(states.states.empty());

    bloc->add(FetchNotificationCategory{});
    ASSERT_TRUE(states.waitFor(2));
    // A refresh keeps success, message and total and takes the unread counts.
    json refreshed = statistics(7, 1);
    // The refreshed answer says 50 where the loaded model has 9, so the check below shows which of
    // the two was kept.
    refreshed["data"]["total"] = 50;
    backend.on("GET", kStatisticPath, FakeResponse::json(refreshed));
    bloc->add(RefreshNotificationCategory{});
    // A refresh adds a single state: the loaded model is replaced without a loading state in
    // between.
    ASSERT_TRUE(states.waitFor(3));
    EXPECT_EQ(categoryModelOf(bloc->state()).data.total, 9);
    EXPECT_EQ(bloc->totalUnread(), 7);

    const struct
    {
        const char *object;
        int chat;
        int feedback;
    } decreases[] = {{"CHAT", 0, 1}, {"CHAT", 0, 1}, {"NONE", 0, 1}, {"FEEDBACK", 0, 0}};
    // The rows build on each other, starting from one unread in each category. The first CHAT
    // takes 1 to 0, the second stays at 0, NONE matches no category, and FEEDBACK takes its own 1
    // to 0. The totals of the categories are untouched.
    for (const auto &d : decreases) {
        bloc->add(DecreaseUnread{QString::fromLatin1(d.object)});
        // Spins instead of waiting for a number of states, because a decrease that changes nothing
        // need not emit one.
        spin();
        const auto &statistic = categoryModelOf(bloc->state()).data.statistic;
        EXPECT_EQ(statistic[0].unread, d.chat) << d.object;
        EXPECT_EQ(statistic[1].unread, d.feedback) << d.object;
        EXPECT_EQ(statistic[0].total, 4);
    }
    // Nine decreases are more than the 7 unread, so the last ones arrive when the total is already
    // 0.
    for (int i = 0; i < 9; ++i)
        bloc->add(DecreaseTotalUnread{});
    spin();
    EXPECT_EQ(bloc->totalUnread(), 0) << "the total stops at 0";

    // Restored as loaded from what was stored.
    auto restored = categories();
    EXPECT_TRUE(std::holds_alternative<NotificationCategoryLoaded>(restored->state()));
    EXPECT_EQ(categoryModelOf(restored->state()), categoryModelOf(bloc->state()));
    // An entry that cannot be read is dropped and the machine starts as initial: success is a
    // number here. The empty object below is readable, with everything missing, and so gives a
    // loaded state with default values.
    storage->write("NotificationCategoryBloc", {{"customer_detail", {{"success", 3}}}});
    EXPECT_TRUE(std::holds_alternative<NotificationCategoryInitial>(categories()->state()));
    storage->write("NotificationCategoryBloc", json::object());
    EXPECT_EQ(categories()->state(), NotificationCategoryState(NotificationCategoryLoaded{}));
}

TEST_F(NotificationCentreTest, ListLoadsPagesAndStopsAtTheEnd)
{
    // Page 0 gives ids 1 to 3 and promises more. Any other page gives ids 10 and 11 and is the
    // last.
    backend.on("GET", kListPath, [](const CapturedRequest &request) {
        if (request.rawQuery.startsWith("page=0"))
            return FakeResponse::json(noticePage(1, 3, "CHAT", true));
        return FakeResponse::json(noticePage(10, 2, "CHAT", false));
    });
    auto bloc = std::make_shared<AllNotificationsBloc>(repository, storage);
    StateRecorder<AllNotificationsBloc> states(*bloc);
    bloc->add(FilterNotificationsEvent{QString(), 0});
    ASSERT_TRUE(states.waitFor(2));
    EXPECT_TRUE(std::holds_alternative<AllNotificationsLoading>(states.states[0]));
    ASSERT_TRUE(std::holds_alternative<AllNotificationsLoaded>(bloc->state()));
    EXPECT_EQ(listFieldsOf(bloc->state()).notifications.size(), 3);

    // Two further pages asked at once: one request.
    backend.clearRequests();
    // The second event arrives while the first is being handled and is dropped. Had both been
    // served, the list would hold 3 + 2 + 2 entries instead of 5.
    bloc->add(FilterNotificationsEvent{QString(), 1});
    bloc->add(FilterNotificationsEvent{QString(), 1});
    // A further page adds one state, with no loading state, so the shown list stays in place while
    // it is fetched.
    ASSERT_TRUE(states.waitFor(3));
    spin(100);
    EXPECT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=1&type=");
    const NotificationListFields &loaded = listFieldsOf(bloc->state());
    EXPECT_EQ(loaded.notifications.size(), 5);
    EXPECT_EQ(loaded.notifications.last().id, 11);
    EXPECT_EQ(loaded.page, 1);
    EXPECT_TRUE(loaded.hasReachedMax);

    // Past the end nothing is asked; a first page always is.
    bloc->add(FilterNotificationsEvent{QString(), 2});
    spin(100);
    EXPECT_EQ(backend.requests().size(), 1);
    // The end was reached under the old filter, yet page 0 goes out all the same and passes
    // through loading and loaded again, from 3 states to 5.
    bloc->add(FilterNotificationsEvent{QStringLiteral("CHAT"), 0});
    ASSERT_TRUE(states.waitFor(5));
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=0&type=CHAT");

    // Stored and restored as loaded.
    auto restored = std::make_shared<AllNotificationsBloc>(repository, storage);
    EXPECT_EQ(restored->state(), bloc->state());
}

TEST_F(NotificationCentreTest, ListFailuresAndAnswersWithoutData)
{
    auto bloc = std::make_shared<AllNotificationsBloc>(repository, storage);
    StateRecorder<AllNotificationsBloc> states(*bloc);
    // No "data" at all, but a "next". The first page becomes an empty list that has not reached
    // its end.
    backend.on("GET", kListPath, FakeResponse::json({{"meta", {{"next", "2"}}}}));
    bloc->add(FilterNotificationsEvent{QString(), 0});
    ASSERT_TRUE(states.waitFor(2));
    EXPECT_EQ(bloc->state(), AllNotificationsState(AllNotificationsLoaded{{{}, 0, false}}))
        << "a first page without data is an empty list";

    backend.on("GET", kListPath, FakeResponse::json(noticePage(1, 2, "CHAT", true)));
    bloc->add(FilterNotificationsEvent{QString(), 0});
    ASSERT_TRUE(states.waitFor(4));
    // A copy, since the machine's state is replaced several times below while this list stays the
    // measure.
    const NotificationListFields first = listFieldsOf(bloc->state());

    // Three ways for a further page to fail: an answer without data, which was acceptable for a
    // first page, a server error, and a notification whose id is text.
    const FakeResponse failures[] = {FakeResponse::json({{"meta", {{"next", "3"}}}}),
                                     FakeResponse::json({{"code", "E"}}, 500),
                                     FakeResponse::json({{"data", {{{"id", "x"}}}}})};
    for (const FakeResponse &answer : failures) {
        backend.on("GET", kListPath, answer);
        // Counted anew in each round: the failing page adds one state, and the reload of the first
        // page adds loading and loaded, which makes before + 3.
        const std::size_t before = states.states.size();
        bloc->add(FilterNotificationsEvent{QString(), 1});
        ASSERT_TRUE(states.waitFor(before + 1));
        const auto *error = std::get_if<AllNotificationsError>(&bloc->state());
        ASSERT_TRUE(error);
        EXPECT_EQ(error->notifications, first.notifications) << "the list is kept";
        // The page number stays at the last one that arrived, so page 1 does not count as loaded.
        EXPECT_EQ(error->page, 0);
        // The next attempt starts from the error state: refused until a first page is shown.
        bloc->add(FilterNotificationsEvent{QString(), 0});
        backend.on("GET", kListPath, FakeResponse::json(noticePage(1, 2, "CHAT", true)));
        // The reload brings back ids 1 and 2, the same entries as in first, so the next round can
        // compare with it again.
        ASSERT_TRUE(states.waitFor(before + 3));
    }
    backend.on("GET", kListPath, FakeResponse::json({{"code", "E"}}, 500));
    bloc->add(FilterNotificationsEvent{QString(), 0});
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<AllNotificationsError>(bloc->state()); }));
    // A failing first page clears the list, whereas a failing further page keeps it.
    EXPECT_EQ(listFieldsOf(bloc->state()), NotificationListFields{});
}

TEST_F(NotificationCentreTest, AQuickTabSwitchShowsOnlyTheSecondTab)
{
    // CHAT is answered 400 ms late and FEEDBACK at once, so the answer to the first tab comes in
    // after the second tab is already shown.
    backend.on("GET", kListPath, [](const CapturedRequest &request) {
        if (request.rawQuery.contains("type=CHAT"))
            return FakeResponse::json(noticePage(1, 2, "CHAT", true)).after(400);
        return FakeResponse::json(noticePage(50, 1, "FEEDBACK", false));
    });
    auto bloc = std::make_shared<AllNotificationsBloc>(repository, storage);
    StateRecorder<AllNotificationsBloc> states(*bloc);
    bloc->add(FilterNotificationsEvent{QStringLiteral("CHAT"), 0});
    // Makes sure the CHAT request is really under way. Switching earlier could mean that it is
    // never sent, and then there would be no late answer to ignore.
    ASSERT_TRUE(backend.waitForRequests(1));
    bloc->add(FilterNotificationsEvent{QStringLiteral("FEEDBACK"), 0});
    ASSERT_TRUE(backend.waitForRequests(2));
    // Waits for the slow answer as well, and the spin then lets the machine deal with it. Checking
    // sooner would pass before the late answer had its chance.
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(200);
    ASSERT_TRUE(std::holds_alternative<AllNotificationsLoaded>(bloc->state()));
    const auto &items = listFieldsOf(bloc->state()).notifications;
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].type, "FEEDBACK");
    // Goes through every recorded state and not just the final one, as a CHAT list shown for a
    // moment would be gone by the end.
    for (const AllNotificationsState &state : states.states) {
        for (const Notification &item : listFieldsOf(state).notifications)
            EXPECT_EQ(item.type, "FEEDBACK") << "the first tab's answer was never shown";
    }
}

TEST_F(NotificationCentreTest, OpeningAChatMarksItsNotificationsRead)
{
    // Three of the four share object 7 and differ in type, and one CHAT belongs to object 8, so
    // both type and object have to match for a notification to be marked. There is no "meta" here,
    // which the list takes as having reached the end.
    json page = {{"data",
                  {noticeJson(1, "CHAT", 7), noticeJson(2, "INTERNAL_CHAT", 7),
                   noticeJson(3, "CHAT", 8), noticeJson(4, "FEEDBACK", 7)}}};
    backend.on("GET", kListPath, FakeResponse::json(page));
    auto bloc = std::make_shared<AllNotificationsBloc>(repository, storage);
    auto communication = std::make_shared<CommunicationNotificationsBloc>(storage);
    StateRecorder<AllNotificationsBloc> states(*bloc);
    bloc->add(FilterNotificationsEvent{QString(), 0});
    ASSERT_TRUE(states.waitFor(2));
    // From here on no request is expected: the marking happens in the list alone, without telling
    // the server.
    backend.clearRequests();

    // The read flags in list order, taken from the current state at each call.
    const auto readFlags = [&] {
        QList<int> flags;
        for (const Notification &item : listFieldsOf(bloc->state()).notifications)
            flags << item.read;
        return flags;
    };
    // Touches only the INTERNAL_CHAT entry, the second one, though a CHAT and a FEEDBACK entry
    // have object 7 too.
    bloc->add(ReadInternalChatAllNotificationsEvent{7});
    ASSERT_TRUE(states.waitFor(3));
    EXPECT_TRUE(std::holds_alternative<AllNotificationsUpdated>(bloc->state()));
    EXPECT_EQ(readFlags(), (QList<int>{0, 1, 0, 0}));
    // Marks the CHAT entry of object 7 and leaves the one marked before as it is, so the flags go
    // from 0, 1, 0, 0 to 1, 1, 0, 0.
    bloc->add(ReadSocialChatAllNotificationsEvent{7});
    ASSERT_TRUE(states.waitFor(4));
    EXPECT_EQ(readFlags(), (QList<int>{1, 1, 0, 0}));
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(listFieldsOf(bloc->state()).hasReachedMax);

    // The communication list restored from storage is marked the same way.
    storage->write("CommunicationNotificationsBloc",
                   {{"notifications", page["data"]}, {"page", 0}, {"hasReachedMax", true}});
    // Stored state is read when a machine is made, so the entry has to be written first and the
    // earlier machine replaced by a new one.
    communication = std::make_shared<CommunicationNotificationsBloc>(storage);
    ASSERT_TRUE(std::holds_alternative<CommunicationNotificationsLoaded>(communication->state()));
    communication->add(ReadSocialChatCommunicationNotificationsEvent{8});
    ASSERT_TRUE(waitUntil([&] {
        return std::holds_alternative<CommunicationNotificationsUpdated>(communication->state());
    }));
    // Object 8 belongs to the third entry, hence index 2.
    EXPECT_EQ(listFieldsOf(communication->state()).notifications[2].read, 1);
}

TEST_F(NotificationCentreTest, ModuleMakesMachinesLazilyAndLogoutLeavesNoEntry)
{
    FeatureDependencies deps;
    // The dependencies are given as functions, to be called when a provider needs them. They hold
    // the fixture's pointer, which is sound because the scope is local to the test and goes first.
    deps.http = [this] { return http; };
    deps.serverAddress = addressSource();
    deps.connectivity = [this]() -> std::shared_ptr<ConnectivityChecker> { return connectivity; };
    deps.storage = [this]() -> std::shared_ptr<StateStorage> { return storage; };
    ProviderScope scope;
    scope.add(notificationRepositoryProviders(deps));
    scope.add(notificationBlocProviders(deps));
    // Adding the providers has created nothing yet; an object is made when it is first read.
    EXPECT_FALSE(scope.isCreated<NotificationRepository>());
    EXPECT_FALSE(scope.isCreated<NotificationCategoryBloc>());

    // Written before any machine is read, as restoring happens on creation. Campaigns will be
    // restored from its entry, while the entry for tasks stays without a machine.
    storage->write("CampaignNotificationsBloc",
                   {{"notifications", json::array()}, {"page", 2}, {"hasReachedMax", true}});
    storage->write("TaskNotificationsBloc", json::object());
    auto campaigns = scope.read<CampaignNotificationsBloc>();
    EXPECT_TRUE(std::holds_alternative<CampaignNotificationsLoaded>(campaigns->state()));
    auto all = scope.read<AllNotificationsBloc>();
    auto counts = scope.read<NotificationCategoryBloc>();
    // Never read directly: it was made because the machines read above need it.
    EXPECT_TRUE(scope.isCreated<NotificationRepository>());
    // Logout therefore has to cover both cases: machines that exist and must be reset, and an
    // entry in storage whose machine was never made.
    EXPECT_FALSE(scope.isCreated<TaskNotificationsBloc>());
    backend.on("GET", kStatisticPath, FakeResponse::json(statistics(3, 2)));
    counts->add(FetchNotificationCategory{});
    ASSERT_TRUE(waitUntil([&] { return counts->totalUnread() == 3; }));
    backend.on("GET", kListPath, FakeResponse::json(noticePage(1, 2, "CHAT", false)));
    all->add(FilterNotificationsEvent{QString(), 0});
    ASSERT_TRUE(waitUntil([&] { return isShownList(all->state()); }));

    // Each reset is awaited before the next starts. It gets the scope, to reach the machines that
    // exist, and the storage, for the entries left behind.
    for (const QString &machine : NotificationsLogout::listMachines())
        await(NotificationsLogout::resetAtLogout(machine, scope, storage.get()));
    // Checked after all resets, so an entry written again by a machine while it was being reset
    // would show up here.
    for (const QString &key : NotificationsLogout::persistedKeys())
        EXPECT_FALSE(storage->read(key)) << key.toStdString();
    // These are the same objects as before the logout, still held by the test: they are reset in
    // place and not swapped for new ones, so whoever holds one sees the initial state.
    EXPECT_TRUE(std::holds_alternative<NotificationCategoryInitial>(counts->state()));
    EXPECT_EQ(counts->totalUnread(), 0);
    EXPECT_TRUE(std::holds_alternative<AllNotificationsInitial>(all->state()));
    EXPECT_TRUE(std::holds_alternative<CampaignNotificationsInitial>(campaigns->state()));
}
