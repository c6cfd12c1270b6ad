// The ZNS customers and the ZNS send over the package's real repositories and the fake backend:
// paging from page 0 until meta.next is empty, the local search, the send's address and body,
// and what a reset leaves.
#include "campaigns/campaigns_logout.h"
#include "campaigns/zns/send_zns_repository.h"
#include "campaigns/zns/zns_customer_bloc.h"
#include "campaigns_test_support.h"

#include <QUrlQuery>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

// Tests the paged ZNS customer list and the separate call that sends a ZNS message, both against a
// fake backend. SetUp answers three linked pages, and a settle helper adds one event at a time and
// waits for the bloc to come to rest, since each fetch continues from the page before it. Searches
// work on the rows already loaded and send no request, which the tests check by counting requests.
// The send tests go through the repository alone and also check how its address follows the
// fixture's server address.
const QString kZnsList = QStringLiteral("/apiv2/v3/customer/get-customer-zns-connect-list");
const QString kZnsSend = QStringLiteral("/apisupport/send/customer-zns-connect");

// The name is json so that a customer without one can be given as null.
json customer(qint64 id, json name)
{
    return {{"id_campaign_phonestock", id}, {"contact_name", name}};
}

QStringList namesOf(const ZnsCustomerState &state)
{
    QStringList names;
    // Missing rows give an empty list and a missing name gives "-", so a row without a name still
    // counts.
    for (const auto &row :
         znsCustomerFieldsOf(state).customerList.data.value_or(QList<CustomerDataList>{}))
        names << row.contact_name.value_or(QStringLiteral("-"));
    return names;
}

class ZnsTest : public CampaignBackendTest
{
protected:
    void SetUp() override
    {
        // Runs first because it builds the client and fills both provider scopes.
        CampaignBackendTest::SetUp();
        // Pages 0 and 1 lead on; page 2 is the last.
        backend.on("GET", kZnsList, [](const CapturedRequest &request) {
            const int page =
                QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue("page").toInt();
            // Customer 2 is on pages 0 and 1. The five rows sent therefore make four customers, in
            // line with the total of 4.
            const json rows[] = {json{customer(1, "Trần An"), customer(2, "Lê Bình")},
                                 json{customer(3, "Hoàng Anh"), customer(2, "Lê Bình")},
                                 json{customer(4, nullptr)}};
            // Limits the index to the last page, so that a request for page 9 would not read
            // beyond the array.
            json answer{{"data", rows[std::min(page, 2)]}, {"meta", {{"total", 4}}}};
            answer["meta"]["next"] = page < 2 ? "next" : "";
            return FakeResponse::json(answer);
        });
    }

    void settle(ZnsCustomerBloc &bloc, ZnsCustomerEvent event)
    {
        bloc.add(std::move(event));
        // A list that is already loaded passes this at once, perhaps before the event is handled.
        // The wait for the backend and the short spin after it are what cover a next page, and
        // both also work for a search, which sends nothing.
        ASSERT_TRUE(waitUntil([&] {
            const auto *loaded = std::get_if<ZnsCustomerLoaded>(&bloc.state());
            return loaded && !loaded->isLoadingMore;
        }));
        ASSERT_TRUE(backend.waitUntilAnswered());
        spin(30);
    }
};

} // namespace

TEST_F(ZnsTest, PagesRunFromZeroUntilNextIsEmptyAndTheSearchIsLocal)
{
    auto bloc = blocs.read<ZnsCustomerBloc>();
    bloc->add(SearchZnsCustomer{QStringLiteral("an")});
    spin(50);
    EXPECT_TRUE(std::holds_alternative<ZnsCustomerInitial>(bloc->state()))
        << "nothing to search before a load";

    settle(*bloc, FetchZnsCustomer{0, false});
    // The bloc counts pages itself: the events name 0, 5 and 5, yet the requests below ask for 0,
    // 1 and 2.
    settle(*bloc, FetchZnsCustomer{5, false});
    settle(*bloc, FetchZnsCustomer{5, false});
    QList<QByteArray> queries;
    for (const auto &request : backend.requests())
        queries << request.rawQuery;
    EXPECT_EQ(queries, (QList<QByteArray>{"page=0&clearCache=false", "page=1&clearCache=false",
                                          "page=2&clearCache=false"}));
    EXPECT_EQ(namesOf(bloc->state()), (QStringList{"Trần An", "Lê Bình", "Hoàng Anh", "-"}))
        << "a row already held is not added twice";
    EXPECT_TRUE(znsCustomerFieldsOf(bloc->state()).hasReachedMax);
    bloc->add(FetchZnsCustomer{9, false});
    spin(100);
    EXPECT_EQ(backend.requests().size(), 3) << "an empty meta.next ends paging";

    // The keyword is trimmed and its case ignored, so "  AN " finds "Trần An" and "Hoàng Anh". The
    // customer without a name does not match.
    settle(*bloc, SearchZnsCustomer{QStringLiteral("  AN ")});
    EXPECT_EQ(namesOf(bloc->state()), (QStringList{"Trần An", "Hoàng Anh"}));
    // The total becomes the number of matches, 2, instead of the server's 4.
    EXPECT_EQ(znsCustomerFieldsOf(bloc->state()).customerList.meta->total, 2);
    settle(*bloc, SearchZnsCustomer{QString()});
    // All four rows return without a request, so a search must keep the full list beside its
    // results.
    EXPECT_EQ(namesOf(bloc->state()).size(), 4);

    // A reload with the cache cleared starts again from page 0; a reset empties the list.
    settle(*bloc, FetchZnsCustomer{0, true});
    EXPECT_EQ(backend.lastRequest().rawQuery, "page=0&clearCache=true");
    await(CampaignsLogout::resetAtLogout(blocs, storage.get()));
    spin(50);
    EXPECT_TRUE(std::holds_alternative<ZnsCustomerInitial>(bloc->state()));
}

TEST_F(ZnsTest, TheSendPostsTheCustomerUnderTheServerRoot)
{
    auto repository = repositories.read<SendZnsRepository>();
    struct Case
    {
        const char *name;
        json answer;
        bool success;
    };
    // A refusal is an ordinary reply with success false, not an exception, so callers have to look
    // at the flag.
    const Case cases[] = {
        {"no success counts as sent", json{{"data", json::array()}}, true},
        {"a refusal", json{{"success", false}, {"errors", {"limit"}}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("POST", kZnsSend, FakeResponse::json(c.answer));
        const SendZnsModel reply = awaitReply(repository->sendZns(42));
        EXPECT_EQ(reply.success, c.success);
        EXPECT_EQ(backend.lastRequest().path, kZnsSend);
        // Compared as exact text, so the id must go out as a number and be the only field.
        EXPECT_EQ(backend.lastRequest().body, R"({"id_customer":42})");
    }
    backend.on("POST", kZnsSend, FakeResponse::json({{"success", "yes"}}));
    EXPECT_ANY_THROW(awaitReply(repository->sendZns(42))) << "a wrongly typed answer fails";

    // The address is the server's at each request: a later sign-in moves it, a malformed one
    // makes no request.
    const auto &baseUrl = std::static_pointer_cast<SendZnsRepositoryImp>(repository)->baseUrl();
    // Changing the fixture's member is enough, because the dependencies hand out a function that
    // reads it at each call and not a copy of the address.
    serverAddress = QStringLiteral("crm.example.test");
    EXPECT_EQ(baseUrl.urlOf(kZnsSend), "https://crm.example.test" + kZnsSend);
    serverAddress = QStringLiteral("evil.test/x?y");
    EXPECT_ANY_THROW(baseUrl.urlOf(kZnsSend));
}

TEST_F(ZnsTest, ASearchDropsAPageStillComing)
{
    auto bloc = blocs.read<ZnsCustomerBloc>();
    settle(*bloc, FetchZnsCustomer{0, false});
    // Replaces the answer from SetUp. The 300 ms leave time to search while page 1 is still on its
    // way.
    backend.on("GET", kZnsList,
               FakeResponse::json({{"data", {customer(9, "An Nhiên")}}}).after(300));
    bloc->add(FetchZnsCustomer{1, false});
    // Makes sure the second request has really gone out. Otherwise the search could come before
    // the load and there would be nothing to drop.
    ASSERT_TRUE(backend.waitForRequests(2));
    bloc->add(SearchZnsCustomer{QStringLiteral("bình")});
    ASSERT_TRUE(backend.waitUntilAnswered());
    // Leaves time for the late page to be handled if it were still accepted.
    spin(200);
    EXPECT_EQ(namesOf(bloc->state()), (QStringList{"Lê Bình"}));
    // Dropping the page must also end the loading mark, or the list would seem to load with no
    // answer to come.
    EXPECT_FALSE(znsCustomerFieldsOf(bloc->state()).isLoadingMore);
}
