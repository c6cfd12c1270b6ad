// The customer repository against the fake HTTPS backend: the exact request of every operation,
// the base URL composed from the server address of the moment, and how envelopes are unwrapped.
#include "customers/customer_backend_test.h"
#include "data/common/no_server_address.h"
#include "platform/http/http_error.h"

using namespace zara;
using namespace zara::customers;
using namespace zara::test;
using nlohmann::json;

namespace {

using CustomerRepositoryTest = CustomerBackendTest;

} // namespace

TEST_F(CustomerRepositoryTest, ListAndLookupsSendTheirQueriesInOrder)
{
    backend.on("GET", "/apiv2/customer", FakeResponse::json(customerPage(1, 2, 4)));
    auto page = awaitReply(repository->getCustomerList(2, {}));
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=2");
    // Both the customers and the paging details have to be present before they are dereferenced
    // below.
    ASSERT_TRUE(page.data && page.meta);
    EXPECT_EQ(page.data->size(), 2);
    EXPECT_EQ(page.meta->totalPage, 4);

    // The filters follow the page number, and the space in the keyword is sent as a plus sign.
    awaitReply(repository->getCustomerList(2, QueryParams{{"keyword", "Lan Anh"}}));
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=2&keyword=Lan+Anh");
    // A page among the filters overrides the page argument: 7 replaces 2 and the key is not sent
    // twice.
    awaitReply(repository->getCustomerList(2, QueryParams{{"keyword", "x"}, {"page", 7}}));
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=7&keyword=x") << "page keeps its place";

    // The detail answer is the customer object itself, with no data key around it, unlike the
    // answer to a creation.
    backend.on("GET", "/apiv2/customer/info", FakeResponse::json(customerJson(15)));
    EXPECT_EQ(awaitReply(repository->getCustomerDetail(15)).id, 15);
    EXPECT_EQ(backend.lastRequest().rawQuery, "id=15");
    // Both lookups use the same path and differ only in the query key, so one prepared answer
    // serves them both.
    EXPECT_EQ(awaitReply(repository->getCustomerDetailByPhone("0901 234")).id, 15);
    EXPECT_EQ(backend.lastRequest().rawQuery, "phone=0901+234");
    EXPECT_EQ(backend.lastRequest().method, "GET");

    // A customer whose id is a text fails the whole page.
    backend.on("GET", "/apiv2/customer",
               FakeResponse::json({{"meta", {{"totalPage", 1}}}, {"data", {{{"id", "1"}}}}}));
    // The id must be a number, and a single unreadable entry throws away the page; it is not
    // skipped.
    EXPECT_THROW(awaitReply(repository->getCustomerList(1, {})), RecordReadError);
    // Status 200 alone is not enough: without a body there is no customer to return, so the lookup
    // throws.
    backend.on("GET", "/apiv2/customer/info", FakeResponse::empty(200));
    EXPECT_ANY_THROW(awaitReply(repository->getCustomerDetail(1))) << "an answer without body";
}

TEST_F(CustomerRepositoryTest, TheServerAddressIsReadAtEachRequest)
{
    backend.on("GET", "/apiv2/customer/info", FakeResponse::json(customerJson(1)));
    // This first request shows that the address works, and it is the one the count at the end
    // expects.
    awaitReply(repository->getCustomerDetail(1));
    EXPECT_EQ(backend.lastRequest().path, "/apiv2/customer/info");

    // Nothing is expected to listen on port 1 of the local machine, so a request to the new
    // address fails to connect. A repository that had kept the first address would get an answer
    // and run into ADD_FAILURE.
    serverAddress = QStringLiteral("127.0.0.1:1"); // a later sign-in elsewhere
    try {
        awaitReply(repository->getCustomerDetail(1));
        ADD_FAILURE() << "the request reached the old server";
    } catch (const HttpError &error) {
        EXPECT_EQ(error.kind(), HttpErrorKind::connectionError);
    }
    // With no address the call throws its own error type and not a connection error.
    serverAddress.reset();
    EXPECT_THROW(awaitReply(repository->getCustomerDetail(1)), NoServerAddress);
    // Only the first of the three calls reached the backend.
    EXPECT_EQ(backend.requests().size(), 1);
}

TEST_F(CustomerRepositoryTest, CreationPostsTheEntityAndKeepsTheCustomerWhateverSuccessSays)
{
    // The answer reports a failure and an error but still has data. The data decides, so the
    // customer with id 30 is returned.
    backend.on("POST", "/apiv2/v2/customer/create",
               FakeResponse::json(
                   {{"success", false}, {"errors", {"duplicate"}}, {"data", customerJson(30)}}));
    CustomerCreatingEntity entity;
    entity.fullName = QStringLiteral("A");
    entity.phone1 = QStringLiteral("0901");
    entity.birthday = QDate(1990, 3, 5);
    const Customer created = awaitReply(repository->createNewCustomer(entity));
    EXPECT_EQ(created.id, 30);
    const CapturedRequest request = backend.lastRequest();
    // The form travels in the body alone, with nothing in the query.
    EXPECT_EQ(request.rawQuery, "");
    EXPECT_TRUE(request.header("Content-Type").startsWith("application/json"));
    // Turning the entity into plain json drops the key order, so this compares only the contents;
    // the order is checked separately below.
    EXPECT_EQ(request.json(), json(entity.toJson()));
    // The body goes out in the form's key order, not sorted.
    std::vector<std::string> keys;
    // The body has to be parsed as ordered_json, because plain json would sort the keys and lose
    // the order in which they were sent.
    const auto sent = nlohmann::ordered_json::parse(request.body);
    for (const auto &[key, value] : sent.items())
        keys.push_back(key);
    const std::vector<std::string> formOrder = {
        "full_name",          "phone_1",   "code",      "phone_2",
        "company_name",       "id_type",   "id_source", "email_name",
        "id_owner",           "id_card",   "gender",    "identification_number",
        "birthday",           "note",      "address",   "id_career",
        "id_contact_channel", "street",    "id_ward",   "id_district",
        "id_province",        "id_country"};
    EXPECT_EQ(keys, formOrder);
    // Checks the raw bytes as well: no spaces between the parts, the phone number as a text with
    // its leading zero, and an untouched text as "".
    EXPECT_TRUE(request.body.startsWith(R"({"full_name":"A","phone_1":"0901","code":"")"))
        << request.body.constData();

    // The reverse case: success is true but there is no data, so no customer can be returned and
    // the call throws.
    backend.on("POST", "/apiv2/v2/customer/create", FakeResponse::json({{"success", true}}));
    EXPECT_ANY_THROW(awaitReply(repository->createNewCustomer(entity)));
}

TEST_F(CustomerRepositoryTest, OptionListsNeedTheirDataButMayBeEmpty)
{
    // The five calls return lists of different record types. Reducing each to its size gives them
    // one common signature, so one table can hold them.
    struct Case
    {
        const char *path;
        std::function<QCoro::Task<qsizetype>()> fetch;
    };
    // The task is taken by value, so the coroutine owns it for as long as it is suspended. The
    // lambda captures nothing that could go out of scope before the coroutine resumes.
    auto sizeOf = [](auto task) -> QCoro::Task<qsizetype> {
        auto list = co_await task;
        co_return list.size();
    };
    // Each fetch creates a new task when it is called, so every call in the loop sends a request
    // of its own.
    const Case cases[] = {
        {"/apiv2/customer/get-types", [&] { return sizeOf(repository->getCustomerTypes()); }},
        {"/apiv2/customer/get-sources", [&] { return sizeOf(repository->getCustomerSources()); }},
        {"/apiv2/customer/get-creators", [&] { return sizeOf(repository->getCustomerCreators()); }},
        {"/apiv2/customer/get-careers", [&] { return sizeOf(repository->getCustomerCareers()); }},
        {"/apiv2/customer/cards", [&] { return sizeOf(repository->getCustomerCards()); }},
    };
    // Every path goes through three answers in turn: two entries, an empty list, and no data key.
    // Only the last one throws.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        backend.on("GET", c.path,
                   FakeResponse::json({{"success", true},
                                       {"data",
                                        {{{"id", 1}, {"id_type", 1}, {"name", "a"}},
                                         {{"id", 2}, {"id_type", 2}, {"name", "b"}}}}}));
        EXPECT_EQ(awaitReply(c.fetch()), 2);
        EXPECT_EQ(backend.lastRequest().method, "GET");
        EXPECT_EQ(backend.lastRequest().rawQuery, "");
        backend.on("GET", c.path, FakeResponse::json({{"success", true}, {"data", json::array()}}));
        EXPECT_EQ(awaitReply(c.fetch()), 0);
        backend.on("GET", c.path, FakeResponse::json({{"success", false}}));
        EXPECT_ANY_THROW(awaitReply(c.fetch()));
    }
    // The id_type is cut down to a whole number, 3.7 to 3, and the list is read although the
    // answer has no success key.
    backend.on("GET", "/apiv2/customer/get-types",
               FakeResponse::json({{"data", {{{"id_type", 3.7}, {"name", "VIP"}}}}}));
    EXPECT_EQ(awaitReply(repository->getCustomerTypes()), (QList<TypeModel>{{3, "VIP"}}));
}
