// The attendance and contract lists: their records (defaults, the check-out rule, truncation,
// wrong kinds failing the page, a round trip), the requests of their repositories against the
// fake backend, the paging of their state machines from page 1 to totalPage, what they store
// and restore, and their part of logout.
#include "platform/http/http_client.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "programmes/attendance/check_in_bloc.h"
#include "programmes/attendance/check_in_repository.h"
#include "programmes/contracts/contract_bloc.h"
#include "programmes/contracts/contract_repository.h"
#include "programmes/programmes_logout.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/state_recorder.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::programmes;
using namespace zara::test;
using nlohmann::json;

namespace {

// Builds a check-in with every nested part filled in. The id is the one thing that varies, so
// tests can tell records apart by it. Action id 1 makes it an ordinary check-in, since isCheckOut
// answers true for id 3.
json checkInJson(int id)
{
    // nlohmann reads a braced list as an object when its elements are pairs that begin with a
    // text, and as an array otherwise. One brace level more or less changes the JSON, so keep the
    // nesting when adding a field.
    return {{"id", id},
            {"person",
             {{"id", 5},
              {"name", "Trần An"},
              {"code", "NV05"},
              {"position", "Thu ngân"},
              {"department", {{"id", 2}, {"name", "Cửa hàng 1"}, {"code", "CH1"}}}}},
            {"checked_at", 1700000000},
            {"popup_by", "app"},
            {"image", "https://example.test/c.jpg"},
            {"action", {{"id", 1}, {"name", "Vào"}}},
            {"type", {{"id", 4}, {"name", "Ca sáng"}}}};
}

// Builds a full contract. The code follows the id, so contractJson(8) carries "HD8". The file
// field holds two plain texts rather than pairs, so it stays an array.
json contractJson(int id)
{
    // One user stands in both created_by and updated_by, while signed_by is a plain text and not
    // an object.
    const json user = {{"id", 9}, {"username", "lan"}, {"full_name", "Nguyễn Lan"}};
    return {{"id", id},
            {"value", 15000000},
            {"auto_renew", true},
            {"is_active", true},
            {"start_date", 1700000000},
            {"end_date", 1731536000},
            {"created_at", 1700000000},
            {"updated_at", 1700086400},
            {"signed_at", 1700172800},
            {"name", "Hợp đồng dịch vụ"},
            {"code", "HD" + std::to_string(id)},
            {"content", "Bảo trì hằng tháng"},
            {"file", {"https://example.test/a.pdf", "https://example.test/b.pdf"}},
            {"customer", {{"id", 31}, {"name", "Công ty Sao Mai"}, {"code", "KH31"}}},
            {"type", {{"id", 1}, {"name", "Dịch vụ"}}},
            {"plan", {{"id", 2}, {"name", "Năm"}}},
            {"created_by", user},
            {"updated_by", user},
            {"signed_by", "Phạm Hùng"}};
}

// Both repositories share one client and one backend. The members are public because the kits
// below are not derived from this class, yet build their blocs from them. GoogleTest makes a new
// fixture for each test, so the storage starts empty.
class ProgrammeListsTest : public ::testing::Test
{
public:
    ProgrammeListsTest()
    {
        HttpClientOptions options;
        // The client has to accept the certificates of the fake backend, otherwise its requests
        // would fail before reaching a handler.
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        // The address is read when the lambda is called, not when it is made. It captures the
        // fixture, so the repositories must not be used after the fixture is gone.
        const ApiBaseUrl baseUrl([this]() -> std::optional<QString> { return backend.address(); });
        checkIns = std::make_shared<CheckInRepositoryImp>(http, baseUrl);
        contracts = std::make_shared<ContractRepositoryImp>(http, baseUrl);
    }

    // Declared first and therefore destroyed last, after the fixture has released its repositories
    // and its client.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<CheckInRepository> checkIns;
    std::shared_ptr<ContractRepository> contracts;
    // Shared by the blocs of one test: a second bloc made over it finds what the first one stored,
    // which is how the tests imitate a later start.
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
};

// What differs between the two lists, for the tests that run over both.
struct CheckInKit
{
    using Bloc = CheckInBloc;
    using Record = CheckIn;
    static constexpr const char *path = "/apiv2/check-in";
    // Names the whole entry in the storage, while itemsKey names the list inside that entry. The
    // tests read and write the stored JSON directly, so both must match what the bloc uses.
    static constexpr const char *storedKey = "CheckInBloc";
    static constexpr const char *itemsKey = "checkIns";
    static json item(int id) { return checkInJson(id); }
    // Makes a new bloc over the same storage at each call, so it restores whatever entry is there
    // at that moment.
    static std::shared_ptr<Bloc> make(ProgrammeListsTest &t)
    {
        return std::make_shared<CheckInBloc>(t.checkIns, t.storage);
    }
};
struct ContractKit
{
    using Bloc = ContractBloc;
    using Record = Contract;
    static constexpr const char *path = "/apiv2/v2/contract/index";
    static constexpr const char *storedKey = "ContractBloc";
    static constexpr const char *itemsKey = "contracts";
    static json item(int id) { return contractJson(id); }
    static std::shared_ptr<Bloc> make(ProgrammeListsTest &t)
    {
        return std::make_shared<ContractBloc>(t.contracts, t.storage);
    }
};

// Runs its tests once for each kit. The base class depends on the template parameter, which is why
// the tests reach inherited members through this->.
template <typename Kit> class ProgrammeListBlocTest : public ProgrammeListsTest
{
protected:
    using Bloc = typename Kit::Bloc;
    using Record = typename Kit::Record;

    // Gives the ids from `from` up to from + count - 1, so page(3, 2, 3) holds ids 3 and 4 and
    // says there are three pages.
    static json page(int from, int count, int totalPage)
    {
        // Starting from an array keeps a count of 0 an empty list; a default json would be null.
        json data = json::array();
        for (int id = from; id < from + count; ++id)
            data.push_back(Kit::item(id));
        return {{"meta", {{"totalPage", totalPage}}}, {"data", data}};
    }

    // Pages of 2 by page number, `totalPage` in all; a search finds ids from 100 up, or nothing
    // for "zzz".
    void servePages(int totalPage)
    {
        // totalPage is captured by value because the handler runs long after servePages has
        // returned.
        backend.on("GET", Kit::path, [totalPage](const CapturedRequest &request) {
            const QUrlQuery query(QString::fromUtf8(request.rawQuery));
            const int number = query.queryItemValue("page").toInt();
            const QString keyword = query.queryItemValue("keyword");
            if (keyword == u"zzz")
                return FakeResponse::json({{"meta", {{"totalPage", 0}}}, {"data", json::array()}});
            const int from = keyword.isEmpty() ? 1 : 100;
            // Page 3 without a keyword starts at 1 + 2 * 2 = 5 and gives ids 5 and 6; page 1 of a
            // search gives 100 and 101. Numbers past totalPage would still be answered with
            // records, so stopping at the last page is up to the bloc.
            return FakeResponse::json(page(from + (number - 1) * 2, 2, totalPage));
        });
    }

    // Attaches the recorder, which send relies on for counting. Tests that just look at a restored
    // state call Kit::make instead.
    std::shared_ptr<Bloc> makeBloc()
    {
        auto bloc = Kit::make(*this);
        recorder.follow(*bloc);
        return bloc;
    }

    // Sends the event and waits for `count` more states and the backend's answers.
    void send(Bloc &bloc, typename Bloc::Event event, std::size_t count)
    {
        // Taken before the event is added, so a state emitted at once is counted too. The count is
        // relative because the recorder keeps the states of earlier events.
        const std::size_t before = recorder.states.size();
        bloc.add(std::move(event));
        ASSERT_TRUE(recorder.waitFor(before + count)) << recorder.states.size() - before;
        ASSERT_TRUE(backend.waitUntilAnswered());
        // Lets surplus states or late work show up before the caller checks anything.
        spin(30);
    }

    // Gives the paging fields whichever state the bloc is in, errors and searches included. It
    // returns a reference, so the tests ask again after an event and do not hold on to an old
    // result.
    const PagedListFields<Record> &fieldsOf(const Bloc &bloc)
    {
        return pagedFieldsOf<Record>(bloc.state());
    }

    // Keeps order and duplicates, so comparing the result also catches a page appended twice or in
    // the wrong place.
    static QList<qint64> ids(const QList<Record> &items)
    {
        QList<qint64> result;
        for (const Record &item : items)
            result << item.id;
        return result;
    }

    StateRecorder<Bloc> recorder;
};

using ProgrammeKits = ::testing::Types<CheckInKit, ContractKit>;
// Has to stand before the first TYPED_TEST of the suite. A kit added to the type list goes through
// all of those tests.
TYPED_TEST_SUITE(ProgrammeListBlocTest, ProgrammeKits);

} // namespace

TEST(ProgrammeRecords, CheckInDefaultsCheckOutRuleAndTruncation)
{
    // A record without any field must still be readable, and must equal a default-constructed one.
    const CheckIn empty = fromJson<CheckIn>(json::object());
    EXPECT_EQ(empty, CheckIn{});
    // A missing id becomes -1 and a missing text becomes empty. The action id differs: it stays
    // JSON null, because it may arrive as a number or as a text.
    EXPECT_EQ(empty.person.id, -1);
    EXPECT_EQ(empty.person.name, "");
    EXPECT_EQ(empty.person.department.name, "");
    EXPECT_TRUE(empty.action.id.is_null());
    EXPECT_FALSE(isCheckOut(empty));

    struct Case
    {
        const char *name;
        // Kept as raw JSON so that one table can hold a number, a text, an absent id and a null
        // action.
        json action;
        bool checkOut;
    };
    // The rule compares the whole id: 3 and "3" are check-outs, while 30 is not, although it
    // begins with the same digit. An absent id or action counts as no check-out.
    const Case cases[] = {
        {"id 3", {{"id", 3}}, true},      {"id as the text 3", {{"id", "3"}}, true},
        {"id 1", {{"id", 1}}, false},     {"id 30", {{"id", 30}}, false},
        {"no id", json::object(), false}, {"null action", nullptr, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isCheckOut(fromJson<CheckIn>({{"action", c.action}})), c.checkOut);
    }
    // A fractional time loses its fraction; rounding would give 1700000001 here.
    EXPECT_EQ(fromJson<CheckIn>({{"checked_at", 1700000000.9}}).checkedAt, 1700000000);
}

TEST(ProgrammeRecords, ContractDefaultsAndFiles)
{
    const Contract empty = fromJson<Contract>(json::object());
    // A missing value is -1, which keeps it apart from a contract worth 0.
    EXPECT_EQ(empty.value, -1);
    EXPECT_EQ(empty.id, -1);
    EXPECT_EQ(empty.customer.id, -1);
    EXPECT_EQ(empty.createdBy.id, -1);
    EXPECT_TRUE(empty.file.isEmpty());
    // An absent file field and an empty array both end as an empty list.
    EXPECT_TRUE(fromJson<Contract>({{"file", json::array()}}).file.isEmpty());
    EXPECT_EQ(fromJson<Contract>({{"file", {"a", "b"}}}).file, (QList<QString>{"a", "b"}));
}

TEST(ProgrammeRecords, WrittenAndReadBackEqual)
{
    // The full source covers the filled fields and the empty one covers defaults and nulls.
    // Records are compared instead of JSON, because writing adds fields that the source did not
    // have.
    for (const json &source : {checkInJson(1), json::object()}) {
        const CheckIn record = fromJson<CheckIn>(source);
        EXPECT_EQ(fromJson<CheckIn>(toJson(record)), record);
    }
    for (const json &source : {contractJson(1), json::object()}) {
        const Contract record = fromJson<Contract>(source);
        EXPECT_EQ(fromJson<Contract>(toJson(record)), record);
    }
    // The plain json type sorts its keys, so the order of writing can be seen only through
    // ordered_json.
    const auto written = toJson<nlohmann::ordered_json>(fromJson<Contract>(contractJson(4)));
    EXPECT_EQ(written.begin().key(), "id");
    EXPECT_EQ(written.at("file"),
              json({"https://example.test/a.pdf", "https://example.test/b.pdf"}));
    // The unset id must be written as an explicit null: at() throws when the key is absent.
    EXPECT_TRUE(toJson(CheckIn{}).at("action").at("id").is_null());
}

TEST_F(ProgrammeListsTest, RepositoriesSendTheirQueriesAndReadThePages)
{
    // The braces around the single record make data an array of one, which is what the repository
    // reads as a page.
    backend.on("GET", "/apiv2/check-in",
               FakeResponse::json({{"meta", {{"totalPage", 4}}}, {"data", {checkInJson(7)}}}));
    backend.on("GET", "/apiv2/v2/contract/index",
               FakeResponse::json({{"meta", {{"totalPage", 2}}}, {"data", {contractJson(8)}}}));
    struct Case
    {
        const char *name;
        // A lambda coroutine reads its captures from the closure, so the closure must live until
        // the task ends; the cases array sees to that. Checks inside use EXPECT, because ASSERT
        // contains a plain return, which a coroutine may not have.
        std::function<QCoro::Task<>()> call;
        const char *path;
        const char *query;
    };
    // The expected queries are the raw bytes sent. Unset parameters appear as bare names without
    // an equals sign, a space becomes a plus, other letters are percent-encoded UTF-8, and only
    // check-ins carry the two time parameters.
    const Case cases[] = {
        {"check-in page 2",
         [this]() -> QCoro::Task<> {
             auto fetch = checkIns->getCheckInList(2);
             auto page = co_await fetch;
             EXPECT_EQ(page.meta->totalPage, 4);
             EXPECT_EQ(page.data->at(0).person.department.name, "Cửa hàng 1");
         },
         "/apiv2/check-in", "page=2&keyword&time_from&time_to"},
        {"check-in search",
         [this]() -> QCoro::Task<> {
             auto fetch = checkIns->getCheckInList(1, QStringLiteral("Trần An"));
             co_await fetch;
         },
         "/apiv2/check-in", "page=1&keyword=Tr%E1%BA%A7n+An&time_from&time_to"},
        {"contract page 1",
         [this]() -> QCoro::Task<> {
             auto fetch = contracts->getContractList(1);
             auto page = co_await fetch;
             EXPECT_EQ(page.data->at(0).file.size(), 2);
         },
         "/apiv2/v2/contract/index", "page=1&keyword"},
        {"contract search",
         [this]() -> QCoro::Task<> {
             auto fetch = contracts->getContractList(1, QStringLiteral("ha noi"));
             co_await fetch;
         },
         "/apiv2/v2/contract/index", "page=1&keyword=ha+noi"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Waits for the call to finish, so lastRequest below belongs to this case.
        await(c.call());
        EXPECT_EQ(backend.lastRequest().method, "GET");
        EXPECT_EQ(backend.lastRequest().path, c.path);
        EXPECT_EQ(backend.lastRequest().rawQuery, c.query);
    }
}

TEST_F(ProgrammeListsTest, AWrongKindOrABrokenAnswerFailsThePage)
{
    struct Case
    {
        const char *name;
        FakeResponse answer;
    };
    // The first four answers arrive with status 200 and fail while being read: one wrong field or
    // element fails the whole page and is not skipped. The last two fail on an empty body and on
    // the status.
    const Case cases[] = {
        {"id as text", FakeResponse::json({{"data", {{{"id", "7"}}}}})},
        {"file holding an object", FakeResponse::json({{"data", {{{"file", {{"a", 1}}}}}}})},
        {"file element not a text", FakeResponse::json({{"data", {{{"file", {1}}}}}})},
        {"data element not an object", FakeResponse::json({{"data", {"x"}}})},
        {"empty body", FakeResponse::text("", 200, "application/json")},
        {"server error", FakeResponse::json({{"message", "boom"}}, 500)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/apiv2/v2/contract/index", c.answer);
        // Any exception will do, since callers are promised a failure and not a particular type.
        EXPECT_ANY_THROW(await(contracts->getContractList(1)));
    }
    backend.on("GET", "/apiv2/check-in", FakeResponse::json({{"meta", {{"totalPage", 1}}}}));
    const auto page = await(checkIns->getCheckInList(1));
    EXPECT_FALSE(page.data) << "an answer without data is an absent list, not a failure";
}

TYPED_TEST(ProgrammeListBlocTest, PagesFromOneToTotalPageAndStoresTheList)
{
    using Kit = TypeParam;
    this->servePages(3);
    auto bloc = this->makeBloc();
    // A fresh machine: the refresh of an empty list asks for page 1.
    this->send(*bloc, PagedRefresh{}, 2);
    // Only the beginning is compared, because check-ins send two more parameters after the keyword
    // and contracts do not.
    EXPECT_TRUE(
        QString::fromUtf8(this->backend.lastRequest().rawQuery).startsWith("page=1&keyword"));
    this->send(*bloc, PagedGet{}, 2);
    EXPECT_TRUE(
        QString::fromUtf8(this->backend.lastRequest().rawQuery).startsWith("page=2&keyword"));
    EXPECT_FALSE(this->fieldsOf(*bloc).hasReachedMax);
    this->send(*bloc, PagedGet{}, 2);
    EXPECT_TRUE(this->fieldsOf(*bloc).hasReachedMax) << "page 3 of 3";
    EXPECT_EQ(this->ids(this->fieldsOf(*bloc).items), (QList<qint64>{1, 2, 3, 4, 5, 6}));
    // Counted before the extra event. That event goes through add and not send, since send would
    // wait for states that must not come.
    const int requests = this->backend.requests().size();
    bloc->add(PagedGet{});
    spin(100);
    EXPECT_EQ(this->backend.requests().size(), requests) << "nothing after the last page";

    // Page 3 with six items shows that the entry is rewritten as pages arrive and not just after
    // the first.
    const json stored = *this->storage->read(Kit::storedKey);
    EXPECT_EQ(stored.at("page"), 3);
    EXPECT_EQ(stored.at("hasReachedMax"), true);
    EXPECT_EQ(stored.at(Kit::itemsKey).size(), 6u);
    EXPECT_EQ(stored.size(), 3u) << "the search is never stored";

    // A later start shows the stored list at once.
    auto restored = Kit::make(*this);
    // No event is sent and nothing is awaited, so the list must already be restored when the
    // constructor returns.
    ASSERT_TRUE(std::holds_alternative<PagedLoaded<typename Kit::Record>>(restored->state()));
    // Compares whole records, not just ids, so a field lost on the way through the storage fails
    // here.
    EXPECT_EQ(this->fieldsOf(*restored).items, this->fieldsOf(*bloc).items);
    EXPECT_EQ(this->fieldsOf(*restored).page, 3);
}

TYPED_TEST(ProgrammeListBlocTest, EmptyFailedOrMetaLessPagesRollThePageBack)
{
    using Kit = TypeParam;
    using Record = typename Kit::Record;
    struct Case
    {
        const char *name;
        FakeResponse answer;
        // The position of the expected state in the variant. It lets a table of values name a
        // type, and is taken from a sample state so that it follows any reordering.
        std::size_t kind;
    };
    // A page without records is a valid answer and ends as loaded. Records without meta end as an
    // error, although the record itself is readable.
    const Case cases[] = {
        {"an empty page",
         FakeResponse::json({{"meta", {{"totalPage", 3}}}, {"data", json::array()}}),
         PagedListState<Record>(PagedLoaded<Record>{}).index()},
        {"a page without data", FakeResponse::json({{"meta", {{"totalPage", 3}}}}),
         PagedListState<Record>(PagedLoaded<Record>{}).index()},
        {"records without meta", FakeResponse::json({{"data", {Kit::item(9)}}}),
         PagedListState<Record>(PagedError<Record>{}).index()},
        {"a server error", FakeResponse::json({{"message", "boom"}}, 500),
         PagedListState<Record>(PagedError<Record>{}).index()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the new bloc would restore the list of the previous case and its first
        // request would ask for page 2.
        this->storage->clear();
        // Puts the good answers back, since the previous case left its bad one on the same path.
        this->servePages(3);
        auto bloc = this->makeBloc();
        this->send(*bloc, PagedGet{}, 2);
        this->backend.on("GET", Kit::path, c.answer);
        this->send(*bloc, PagedGet{}, 2);
        EXPECT_EQ(bloc->state().index(), c.kind);
        // The bad answer was for page 2. Falling back to 1 means the next request asks for page 2
        // again and no page is skipped.
        EXPECT_EQ(this->fieldsOf(*bloc).page, 1);
        EXPECT_FALSE(this->fieldsOf(*bloc).hasReachedMax);
        EXPECT_EQ(this->ids(this->fieldsOf(*bloc).items), (QList<qint64>{1, 2}));
        // The stored page must agree with the one in memory, or a restart after a failure would
        // skip a page.
        EXPECT_EQ(this->storage->read(Kit::storedKey)->at("page"), 1);
    }
}

TYPED_TEST(ProgrammeListBlocTest, SearchBesideTheListAndItsClearing)
{
    using Kit = TypeParam;
    using Record = typename Kit::Record;
    this->servePages(2);
    auto bloc = this->makeBloc();
    this->send(*bloc, PagedGet{}, 2);

    // With true the search starts over at page 1; with false, as further down, the same keyword
    // goes on to its next page.
    this->send(*bloc, PagedSearch{QStringLiteral("ha noi"), true}, 2);
    EXPECT_TRUE(QString::fromUtf8(this->backend.lastRequest().rawQuery)
                    .startsWith("page=1&keyword=ha+noi"));
    EXPECT_EQ(this->ids(this->fieldsOf(*bloc).searchItems), (QList<qint64>{100, 101}));
    this->send(*bloc, PagedSearch{QStringLiteral("ha noi"), false}, 2);
    // Two pages were announced and this was the second. The search keeps its own page and end mark
    // beside those of the list.
    EXPECT_TRUE(this->fieldsOf(*bloc).searchReachedMax);
    EXPECT_EQ(this->ids(this->fieldsOf(*bloc).items), (QList<qint64>{1, 2})) << "list untouched";

    const std::size_t before = this->recorder.states.size();
    // An empty keyword clears the search. It passes through one more search state before the list
    // returns, and the recorder's entry at `before` is the first of the two.
    bloc->add(PagedSearch{QString(), false});
    ASSERT_TRUE(this->recorder.waitFor(before + 2));
    EXPECT_TRUE(std::holds_alternative<PagedSearchLoaded<Record>>(this->recorder.states[before]));
    ASSERT_TRUE(std::holds_alternative<PagedLoaded<Record>>(bloc->state()));
    EXPECT_EQ(this->ids(this->fieldsOf(*bloc).items), (QList<qint64>{1, 2}));

    this->send(*bloc, PagedSearch{QStringLiteral("zzz"), true}, 2);
    ASSERT_TRUE(std::holds_alternative<PagedSearchLoaded<Record>>(bloc->state()));
    EXPECT_TRUE(this->fieldsOf(*bloc).searchItems.isEmpty());
    // Page 1 of the search brought nothing, so its counter falls back to 0, just as the list falls
    // back after an empty page.
    EXPECT_EQ(this->fieldsOf(*bloc).searchPage, 0);
}

TYPED_TEST(ProgrammeListBlocTest, AnUnreadableStoredEntryIsNotRestored)
{
    using Kit = TypeParam;
    using Record = typename Kit::Record;
    // Each entry has one defect: page as a text, page missing, or a record whose id is a text. One
    // defect discards the whole entry, so no half-restored list appears.
    const json cases[] = {
        {{Kit::itemsKey, json::array()}, {"page", "2"}, {"hasReachedMax", false}},
        {{Kit::itemsKey, json::array()}, {"hasReachedMax", false}},
        {{Kit::itemsKey, {{{"id", "x"}}}}, {"page", 1}, {"hasReachedMax", false}},
    };
    for (const json &stored : cases) {
        SCOPED_TRACE(stored.dump());
        // Must come before the bloc is made, because the storage is read during construction.
        this->storage->write(Kit::storedKey, stored);
        auto bloc = Kit::make(*this);
        EXPECT_TRUE(std::holds_alternative<PagedInitial<Record>>(bloc->state()));
    }
}

TEST_F(ProgrammeListsTest, LogoutResetsBothListsAndDeletesTheirEntries)
{
    backend.on("GET", "/apiv2/check-in",
               FakeResponse::json({{"meta", {{"totalPage", 1}}}, {"data", {checkInJson(1)}}}));
    backend.on("GET", "/apiv2/v2/contract/index",
               FakeResponse::json({{"meta", {{"totalPage", 1}}}, {"data", {contractJson(1)}}}));
    // The blocs are created through the scope because the logout is handed just the scope and the
    // storage, and has to find these same instances there.
    ProviderScope scope;
    scope.add(
        {Provider::of<CheckInBloc>(std::function<std::shared_ptr<CheckInBloc>(ProviderScope &)>(
             [this](ProviderScope &) { return std::make_shared<CheckInBloc>(checkIns, storage); })),
         Provider::of<ContractBloc>(
             std::function<std::shared_ptr<ContractBloc>(ProviderScope &)>([this](ProviderScope &) {
                 return std::make_shared<ContractBloc>(contracts, storage);
             }))});
    auto checkInBloc = scope.read<CheckInBloc>();
    auto contractBloc = scope.read<ContractBloc>();
    checkInBloc->add(GetCheckInsEvent{});
    contractBloc->add(GetContractsEvent{});
    ASSERT_TRUE(waitUntil([&] {
        return std::holds_alternative<CheckInLoaded>(checkInBloc->state()) &&
               std::holds_alternative<ContractLoaded>(contractBloc->state());
    }));
    // Makes sure there is something to delete; otherwise the checks for absence at the end would
    // prove nothing.
    ASSERT_TRUE(storage->read("CheckInBloc"));
    ASSERT_TRUE(storage->read("ContractBloc"));

    await(ProgrammesLogout::resetAtLogout(scope, storage.get()));
    // Gives a write triggered by the reset itself time to happen, so an entry that came back would
    // be noticed.
    spin(50);
    EXPECT_EQ(checkInBloc->state(), CheckInState(CheckInInitial{}));
    EXPECT_EQ(contractBloc->state(), ContractState(ContractInitial{}));
    EXPECT_FALSE(storage->read("CheckInBloc"));
    EXPECT_FALSE(storage->read("ContractBloc"));
}
