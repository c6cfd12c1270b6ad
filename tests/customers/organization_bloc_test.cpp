// The organisation list over its real repository and the fake backend: how answers read, what
// is persisted and restored, the answer that arrives last, and the reset at logout.
#include "customers/customers_logout.h"
#include "customers/organization/organization_bloc.h"
#include "customers/organization/organization_repository.h"
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::customers;
using namespace zara::test;
using nlohmann::json;

namespace {

// The blocs built by this fixture ask this path alone, so each test steers them by changing the
// answer registered here.
const QString kPath = QStringLiteral("/apiv2/daruvoda/search/organization");

class OrganizationBlocTest : public ::testing::Test
{
protected:
    // The client is given the backend's own certificates so that it accepts the HTTPS connection.
    // The address comes from a callback, which reads it from the backend when asked. The 10-second
    // limit leaves ample room for the 600 ms delay used in one test.
    OrganizationBlocTest()
    {
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        repository = std::make_shared<OrganizationRepositoryImp>(
            http, ApiBaseUrl([this]() -> std::optional<QString> { return backend.address(); }));
    }

    // Blocs made here share one storage, so a later one starts from what an earlier one stored.
    // That is how the tests imitate a new run of the application.
    std::shared_ptr<OrganizationBloc> makeBloc()
    {
        auto bloc = std::make_shared<OrganizationBloc>(repository, storage);
        recorder.follow(*bloc);
        return bloc;
    }

    // Fetches and waits for the loading state and the answer's.
    void fetch(OrganizationBloc &bloc)
    {
        // Counting from the present number of states lets a test fetch several times with the same
        // recorder.
        const std::size_t before = recorder.states.size();
        bloc.add(FetchOrganization{});
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(recorder.waitFor(before + 2));
    }

    // Members are destroyed in reverse order, so the backend declared first outlives this
    // fixture's hold on the client and the repository, whose address callback reads from it.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<OrganizationRepositoryImp> repository;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    StateRecorder<OrganizationBloc> recorder;
};

} // namespace

TEST_F(OrganizationBlocTest, ReadsEachAnswerIntoLoadedOrError)
{
    struct Case
    {
        const char *name;
        json answer;
        bool loaded;
        QList<OrganizationData> list;
    };
    // A missing data key counts as an empty list, and missing or null fields become 0 and an empty
    // text. A wrong kind is an error, be it the answer, the list or one item.
    const std::vector<Case> cases = {
        {"empty list", {{"data", json::array()}}, true, {}},
        {"no data key", json::object(), true, {}},
        {"defaults and truncation",
         {{"data", {{{"name", "Zara"}}, {{"id", 3.7}}, {{"id", nullptr}, {"name", nullptr}}}}},
         true,
         {{0, "Zara"}, {3, ""}, {0, ""}}},
        {"data of the wrong kind", {{"data", "brands"}}, false, {}},
        {"item of the wrong kind", {{"data", {1}}}, false, {}},
        {"answer not an object", json::array(), false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", kPath, FakeResponse::json(c.answer));
        // Each case has a new bloc but the same storage, so a case may start from the list
        // restored from the one before. The checks below therefore also show that an answer
        // replaces such a list.
        auto bloc = makeBloc();
        fetch(*bloc);
        EXPECT_EQ(std::holds_alternative<OrganizationLoaded>(bloc->state()), c.loaded);
        EXPECT_EQ(std::holds_alternative<OrganizationError>(bloc->state()), !c.loaded);
        // In the error cases the expected list is empty, so this also checks that an error carries
        // no organisations.
        EXPECT_EQ(organizationOf(bloc->state()).data, c.list);
        // The entry is stored under the bloc's name, with the list wrapped in an organization key.
        if (c.loaded)
            EXPECT_EQ(storage->read("OrganizationBloc"),
                      json({{"organization", zara::toJson(OrganizationModel{c.list})}}));
    }
    const CapturedRequest request = backend.lastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_TRUE(request.rawQuery.isEmpty());
}

TEST_F(OrganizationBlocTest, LoadingKeepsTheListAndAFailureEmptiesItButNotTheStoredCopy)
{
    backend.on("GET", kPath, FakeResponse::json({{"data", {{{"id", 1}, {"name", "Zara"}}}}}));
    auto bloc = makeBloc();
    fetch(*bloc);
    ASSERT_EQ(firstOrganizationName(bloc->state()), "Zara");

    // From here on the same path answers with status 500.
    backend.on("GET", kPath, FakeResponse::json({{"message", "down"}}, 500));
    fetch(*bloc);
    // The two fetches record loading, loaded, loading and error, so index 2 is the second loading
    // state, which still carries the list of the first fetch.
    const auto &loading = std::get<OrganizationLoading>(recorder.states.at(2));
    EXPECT_EQ(loading.organization.data.size(), 1);
    ASSERT_TRUE(std::holds_alternative<OrganizationError>(bloc->state()));
    EXPECT_TRUE(organizationOf(bloc->state()).data.isEmpty());

    // The next run starts from the list loaded earlier.
    auto next = makeBloc();
    // No fetch has been made on this bloc; its state comes from the stored entry, which the
    // failure left as it was.
    EXPECT_TRUE(std::holds_alternative<OrganizationLoaded>(next->state()));
    EXPECT_EQ(firstOrganizationName(next->state()), "Zara");
}

TEST_F(OrganizationBlocTest, StartsInitialFromANullOrUnreadableStoredEntry)
{
    // Three entries that give no list: a null organisation, no organization key, and data that is
    // a text. Each must lead to the initial state and not to an exception.
    for (const json &stored : {json({{"organization", nullptr}}), json::object(),
                               json({{"organization", {{"data", "x"}}}})}) {
        SCOPED_TRACE(stored.dump());
        // The entry has to be written before the bloc is made, because the state is checked right
        // after construction.
        storage->write("OrganizationBloc", stored);
        auto bloc = makeBloc();
        EXPECT_TRUE(std::holds_alternative<OrganizationInitial>(bloc->state()));
    }
}

TEST_F(OrganizationBlocTest, TheAnswerThatArrivesLastDecides)
{
    int asked = 0;
    // The answers depend on the order of arrival: the first request is answered after 600 ms, the
    // second at once.
    backend.on("GET", kPath, [&asked](const CapturedRequest &) {
        ++asked;
        if (asked == 1)
            return FakeResponse::json({{"data", {{{"id", 1}, {"name", "First"}}}}}).after(600);
        return FakeResponse::json({{"data", {{{"id", 2}, {"name", "Second"}}}}});
    });
    auto bloc = makeBloc();
    bloc->add(FetchOrganization{});
    // The second fetch waits until the first request has arrived, so the delayed answer surely
    // belongs to the first fetch.
    ASSERT_TRUE(backend.waitForRequests(1));
    bloc->add(FetchOrganization{});
    // One loading state (the second equals the first), then the two answers, second first.
    ASSERT_TRUE(recorder.waitFor(3, 5000));
    // An older answer is not dropped when a newer one has been shown. The states run loading,
    // Second, First, and the bloc ends with First.
    EXPECT_EQ(firstOrganizationName(recorder.states.at(1)), "Second");
    EXPECT_EQ(firstOrganizationName(bloc->state()), "First");
}

TEST_F(OrganizationBlocTest, LogoutResetsTheStateAndDeletesTheStoredEntry)
{
    backend.on("GET", kPath, FakeResponse::json({{"data", {{{"id", 1}, {"name", "Zara"}}}}}));
    ProviderScope scope;
    // The scope gets its bloc from makeBloc, so the bloc works with the fixture's storage and
    // recorder.
    scope.add(Provider::of<OrganizationBloc>(
        std::function<std::shared_ptr<OrganizationBloc>(ProviderScope &)>(
            [this](ProviderScope &) { return makeBloc(); })));
    auto bloc = scope.read<OrganizationBloc>();
    fetch(*bloc);
    // The entry must exist before the logout, or its absence at the end would prove nothing.
    ASSERT_TRUE(storage->read("OrganizationBloc"));

    bool done = false;
    // The coroutine refers to locals of this test by reference, so the lambda and the flag must
    // both live until it has finished.
    auto run = [&]() -> QCoro::Task<> {
        auto reset = CustomersLogout::resetAtLogout(scope, storage.get());
        co_await std::move(reset);
        done = true;
    };
    auto running = run();
    // The flag is set only after the reset has been awaited, so the checks below see its final
    // result.
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(std::holds_alternative<OrganizationInitial>(bloc->state()));
    // The entry is gone altogether; an initial state written in its place would fail here.
    EXPECT_FALSE(storage->read("OrganizationBloc"));
}
