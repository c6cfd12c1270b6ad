// The calling repository against the fake HTTPS backend: the requests it sends (method, path
// under "/apiv2", query in order, no body), how it reads the answers and how failures reach the
// caller unmapped.
#include "calling/customer/calling_repository_imp.h"
#include "data/common/no_server_address.h"
#include "data/record/record_read_error.h"
#include "platform/http/http_client.h"
#include "support/fake_backend.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;
using nlohmann::json;

namespace {

// Hands the client the fake backend's own CA certificates for its HTTPS connection. The receive
// timeout bounds the wait, so an answer that never comes ends as a failure and not as a hanging
// test.
std::shared_ptr<HttpClient> callingTrustingClient(const FakeBackend &backend)
{
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    options.receiveTimeout = std::chrono::seconds(10);
    return std::make_shared<HttpClient>(options);
}

class CallingRepositoryTest : public ::testing::Test
{
protected:
    // Must stay declared before the repository: members are built in declaration order, and the
    // repository's initialiser already uses the backend's certificates and address. Destruction
    // runs the other way, so the repository goes first.
    FakeBackend backend;
    CallingRepositoryImp repository{callingTrustingClient(backend),
                                    [this] { return std::optional<QString>(backend.address()); }};
};

} // namespace

TEST_F(CallingRepositoryTest, contactListIsTheDataListAndNeedsOne)
{
    backend.on("GET", "/apiv2/v2/user/sip-account/contact",
               FakeResponse::json({{"success", true},
                                   {"errors", json::array()},
                                   {"data", {{{"id_contact", 7}}, {{"id_contact", 8}}}}}));
    const QList<Contact> contacts = awaitReply(repository.getContactList());
    // An assertion, not an expectation, because the next line indexes the second entry.
    ASSERT_EQ(contacts.size(), 2);
    EXPECT_EQ(contacts[1].id, 8);
    const CapturedRequest sent = backend.lastRequest();
    EXPECT_EQ(sent.method, QByteArray("GET"));
    EXPECT_EQ(sent.path, QStringLiteral("/apiv2/v2/user/sip-account/contact"));
    EXPECT_EQ(sent.rawQuery, QByteArray());
    EXPECT_TRUE(sent.body.isEmpty());

    // Registering the same route again replaces its answer, which the rest of the test relies on.
    // An empty list is a valid phone book, unlike a missing one.
    backend.on("GET", "/apiv2/v2/user/sip-account/contact",
               FakeResponse::json({{"data", json::array()}}));
    EXPECT_TRUE(awaitReply(repository.getContactList()).isEmpty());

    // No list, a list of the wrong kind, or no object at all: the read fails.
    for (const json &answer :
         {json{{"success", true}}, json{{"data", {{"a", 1}}}}, json(nullptr), json::array()}) {
        // In turn: an object without "data", one whose "data" is the object {"a": 1}, a bare null,
        // and a bare list. Each must fail as a read error and not pass as an empty phone book.
        backend.on("GET", "/apiv2/v2/user/sip-account/contact", FakeResponse::json(answer));
        EXPECT_THROW(awaitReply(repository.getContactList()), RecordReadError) << answer.dump();
    }
}

TEST_F(CallingRepositoryTest, myCallsSendsPageMissedThenTheQueriesInOrder)
{
    // One fixed answer serves every row, since the rows differ only in the query sent. Its
    // current_page therefore need not match the page asked for.
    backend.on("GET", "/apiv2/user/sip-account/my-call",
               FakeResponse::json({{"meta", {{"current_page", 2}}},
                                   {"data", {{{"id", 1}}, {{"id", 2}}, {{"id", 3}}}}}));
    struct Case
    {
        int page;
        // Left unset, it is still sent, as "missed=false".
        std::optional<bool> missed;
        QueryParams queries;
        QByteArray query;
    };
    // Extra queries follow page and missed, and a space is written as "+", so "Lan 09" becomes
    // "Lan+09". In the last row the caller's 5 and true take the places of the computed 1 and
    // false; neither key appears twice.
    const Case cases[] = {
        {2, std::nullopt, {}, "page=2&missed=false"},
        {3, true, {}, "page=3&missed=true"},
        {4, false, {}, "page=4&missed=false"},
        {1,
         std::nullopt,
         {{QStringLiteral("keyword"), "Lan 09"}},
         "page=1&missed=false&keyword=Lan+09"},
        {1, true, {{QStringLiteral("keyword"), "0912"}}, "page=1&missed=true&keyword=0912"},
        // A "page" or "missed" among the queries replaces the computed value in place.
        {1,
         std::nullopt,
         {{QStringLiteral("page"), 5}, {QStringLiteral("missed"), true}},
         "page=5&missed=true"},
    };
    for (const Case &c : cases) {
        const auto page = awaitReply(repository.getMyCalls(c.page, c.missed, c.queries));
        EXPECT_EQ(backend.lastRequest().rawQuery, c.query);
        EXPECT_EQ(backend.lastRequest().path, QStringLiteral("/apiv2/user/sip-account/my-call"));
        // The optional must be filled before its size is read on the next line.
        ASSERT_TRUE(page.data);
        EXPECT_EQ(page.data->size(), 3);
        ASSERT_TRUE(page.meta);
    }

    // The 403 carries readable JSON, yet the caller gets HttpError and not a page with empty
    // fields.
    backend.on("GET", "/apiv2/user/sip-account/my-call",
               FakeResponse::json({{"code", "FORBIDDEN"}}, 403));
    EXPECT_THROW(awaitReply(repository.getMyCalls(1)), HttpError);
}

TEST_F(CallingRepositoryTest, customerDetailLooksUpTheNumberAsAnInteger)
{
    backend.on("GET", "/apiv2/v2/ob-campaign/get-phonestock",
               FakeResponse::json({{"success", true},
                                   {"data",
                                    {{"customer_info",
                                      {{"name", "Lan"}, {"rank", "Gold"}, {"is_owner", true}}}}}}));
    const calling::CustomerDetailModel1 detail =
        awaitReply(repository.getCustomerDetail(912345678));
    // An integer has no leading zero, so the phone 0912345678 is looked up as 912345678.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("phone=912345678"));
    // Both levels are optional and are dereferenced below, so the test stops here if either is
    // missing.
    ASSERT_TRUE(detail.data && detail.data->customer_info);
    EXPECT_EQ(detail.data->customer_info->name, QStringLiteral("Lan"));
    EXPECT_TRUE(detail.data->customer_info->is_owner);
    // The answer has no order information, and its absence stays visible as an empty optional.
    EXPECT_FALSE(detail.data->order_info);

    // An empty object is the "nothing known" record, not a failure.
    backend.on("GET", "/apiv2/v2/ob-campaign/get-phonestock", FakeResponse::json(json::object()));
    EXPECT_EQ(awaitReply(repository.getCustomerDetail(84912345678)),
              calling::CustomerDetailModel1{});
    // This number is larger than 32 bits can hold, so the query also shows that it is not cut on
    // the way.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("phone=84912345678"));

    // A wrong type deep inside the record fails the whole read; the name is not just left empty.
    backend.on("GET", "/apiv2/v2/ob-campaign/get-phonestock",
               FakeResponse::json({{"data", {{"customer_info", {{"name", 5}}}}}}));
    EXPECT_THROW(awaitReply(repository.getCustomerDetail(1)), RecordReadError);
    // With a 500 and no body the caller must see the HTTP failure, not a complaint about
    // unreadable content.
    backend.on("GET", "/apiv2/v2/ob-campaign/get-phonestock", FakeResponse::empty(500));
    EXPECT_THROW(awaitReply(repository.getCustomerDetail(1)), HttpError);
}

TEST(CallingRepository, keepsTheAddressCachedWhenItWasMade)
{
    FakeBackend first;
    FakeBackend second;
    std::optional<QString> cached = first.address();
    HttpClientOptions options;
    options.caCertificates = first.caCertificates();
    // The lambda captures the variable by reference, so an address asked for at request time would
    // be the second backend's.
    CallingRepositoryImp repository(std::make_shared<HttpClient>(options), [&] { return cached; });
    // Changed after construction but before the first request; the request must still reach the
    // first backend, which shows that the address was taken when the repository was made.
    cached = second.address();
    first.on("GET", "/apiv2/v2/ob-campaign/get-phonestock", FakeResponse::json(json::object()));
    awaitReply(repository.getCustomerDetail(1));
    EXPECT_EQ(first.requests().size(), 1);
    EXPECT_TRUE(second.requests().isEmpty());

    // Making a repository without an address must succeed, as an exception here would fail the
    // test. NoServerAddress comes only with the call below.
    CallingRepositoryImp signedOut(std::make_shared<HttpClient>(options),
                                   [] { return std::optional<QString>(); });
    EXPECT_THROW(awaitReply(signedOut.getContactList()), NoServerAddress);
}
