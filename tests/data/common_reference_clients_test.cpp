// The address and emote repositories against the fake HTTPS backend: what goes out (method,
// path under "/apiv2", query), how answers are read, how failures reach the caller (mapped for
// the addresses, as they came for the emotes) and where each request is sent.
#include "data/common/common_repository_impl.h"
#include "data/common/my_emote_repository_imp.h"
#include "data/common/no_server_address.h"
#include "data/errors/network_exception.h"
#include "data/errors/unknown_exception.h"
#include "platform/http/http_client.h"
#include "support/fake_backend.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

// The client accepts the certificates of this backend's authority only as far as they are listed
// in its options; a test that talks to a second backend has to add that one's certificates itself.
std::shared_ptr<HttpClient> trustingClient(const FakeBackend &backend)
{
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    options.receiveTimeout = std::chrono::seconds(10);
    return std::make_shared<HttpClient>(options);
}

// Callers pass the rows with one more pair of braces than a single object needs. nlohmann::json
// turns a brace list of string-keyed pairs into an object, so the extra level is what makes a
// single row an array of one object.
json listAnswer(json items)
{
    return {{"success", true}, {"errors", json::array()}, {"data", std::move(items)}};
}

} // namespace

TEST(CommonRepository, SendsEachAddressRequestAndReadsItsList)
{
    FakeBackend backend;
    // The repository gets a function that yields the address, not the address itself. The lambda
    // holds the backend by reference, so the backend is declared first and outlives the
    // repository.
    CommonRepositoryImpl repository(trustingClient(backend), [&] { return backend.address(); });

    backend.on("GET", "/apiv2/v2/address/get-countries",
               FakeResponse::json(listAnswer({{{"id_country", 84}, {"name", "Việt Nam"}}})));
    // The first id is sent as 1.0 on purpose: a whole number written as a floating-point value
    // must still be read as the integer id 1.
    backend.on("GET", "/apiv2/v2/address/get-provinces",
               FakeResponse::json(listAnswer({{{"id_province", 1.0}, {"name", "Hà Nội"}},
                                              {{"id_province", 79}, {"name", "Hồ Chí Minh"}}})));
    backend.on("GET", "/apiv2/v2/address/get-districts",
               FakeResponse::json(
                   listAnswer({{{"id_district", 760},
                                {"name", "Quận 1"},
                                {"province", {{"id_province", 79}, {"name", "Hồ Chí Minh"}}}}})));
    backend.on("GET", "/apiv2/v2/address/get-wards",
               FakeResponse::json(listAnswer({{{"id_ward", 26734}, {"name", "Bến Nghé"}}})));

    const auto countries = awaitReply(repository.getCountries());
    ASSERT_EQ(countries.size(), 1);
    EXPECT_EQ(countries[0], (Country{84, QStringLiteral("Việt Nam")}));
    // lastRequest() is overwritten by the next call, so each query is checked right after its own
    // reply.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray());

    const auto provinces = awaitReply(repository.getProvinces());
    ASSERT_EQ(provinces.size(), 2);
    EXPECT_EQ(provinces[0].id, 1);
    EXPECT_EQ(provinces[1].name, QStringLiteral("Hồ Chí Minh"));
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray());

    const auto districts = awaitReply(repository.getDistricts(79));
    ASSERT_EQ(districts.size(), 1);
    EXPECT_EQ(districts[0].province.id, 79);
    // The id passed to the method goes out under the parent's key: the districts of province 79
    // are asked for with id_province=79, and the wards of district 760 with id_district=760.
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("id_province=79"));

    const auto wards = awaitReply(repository.getWards(760));
    ASSERT_EQ(wards.size(), 1);
    EXPECT_EQ(wards[0].district, District{}) << "an absent district reads as the empty one";
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray("id_district=760"));

    // Four calls must make exactly four requests, so a repeated or additional request would be
    // noticed here.
    ASSERT_EQ(backend.requests().size(), 4);
    for (const auto &request : backend.requests()) {
        EXPECT_EQ(request.method, QByteArray("GET"));
        EXPECT_TRUE(request.body.isEmpty());
    }
}

TEST(CommonRepository, ThrowsTheMappedErrorForEveryFailure)
{
    FakeBackend backend;
    CommonRepositoryImpl repository(trustingClient(backend), [&] { return backend.address(); });

    // The expectation is a predicate on the exception, not a type name, because one row also has
    // to look at the fields of what was thrown.
    struct Case
    {
        const char *name;
        FakeResponse answer;
        std::function<bool(std::exception_ptr)> expected;
    };
    // An exception_ptr can't be inspected directly, so it is thrown again and sorted by the catch
    // clauses. Any other type gives false instead of leaving the lambda.
    const auto isUnknown = [](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const UnknownException &) {
            return true;
        } catch (...) {
            return false;
        }
    };
    // The first three rows are answers the server did not reject but whose content can't be read:
    // data is missing, the top level is an array, or the id is the text "84", which is not
    // converted to a number. They all end as UnknownException. The 401 row must keep the server's
    // message.
    const Case cases[] = {
        {"answer without data", FakeResponse::json({{"success", true}}), isUnknown},
        {"answer that is not an object", FakeResponse::json(json::array()), isUnknown},
        {"item of the wrong kind",
         FakeResponse::json(listAnswer({{{"id_country", "84"}, {"name", "x"}}})), isUnknown},
        {"expired session",
         FakeResponse::json({{"code", "TOKEN_EXPIRED"}, {"message", "Hết phiên"}}, 401),
         [](std::exception_ptr e) {
             try {
                 std::rethrow_exception(e);
             } catch (const NetworkException &n) {
                 return n.type() == NetworkExceptionType::expiredToken &&
                        n.message() == QStringLiteral("Hết phiên");
             } catch (...) {
                 return false;
             }
         }},
    };
    for (const auto &c : cases) {
        // Every pass registers the same route again and relies on the new answer taking the place
        // of the previous one.
        backend.on("GET", "/apiv2/v2/address/get-countries", c.answer);
        std::exception_ptr failure;
        try {
            awaitReply(repository.getCountries());
        } catch (...) {
            failure = std::current_exception();
        }
        // This has to be an ASSERT: the predicates rethrow the pointer, and rethrowing a null
        // exception_ptr is undefined behaviour.
        ASSERT_TRUE(failure) << c.name;
        EXPECT_TRUE(c.expected(failure)) << c.name;
    }
}

TEST(ReferenceRepositories, ComposeTheServerAddressAtEveryRequest)
{
    FakeBackend first;
    FakeBackend second;
    auto http = trustingClient(first);
    // Both repositories share this one client, so it must accept the second server's certificate
    // as well before the address is switched.
    http->options().caCertificates.append(second.caCertificates());
    // The lambda below captures this variable by reference and returns a copy of its current
    // value. Assigning to it is therefore enough to change where the next request goes.
    std::optional<QString> cached = first.address();
    const auto address = [&] { return cached; };
    CommonRepositoryImpl addresses(http, address);
    MyEmoteRepositoryImp emotes(http, address);

    // Both servers answer the same routes, so a request sent to the wrong one would still succeed.
    // Only the request counts further down tell which server was reached.
    for (auto *backend : {&first, &second}) {
        backend->on("GET", "/apiv2/v2/address/get-countries",
                    FakeResponse::json(listAnswer(json::array())));
        backend->on("GET", "/apiv2/internal-chat/get-reacts",
                    FakeResponse::json({{"data", {{"like", "👍"}}}}));
    }
    awaitReply(addresses.getCountries());
    awaitReply(emotes.fetchEmote());
    EXPECT_EQ(first.requests().size(), 2);

    // A sign-in to another workspace: the same repositories now go to the new server.
    cached = second.address();
    awaitReply(addresses.getCountries());
    awaitReply(emotes.fetchEmote());
    // The first server's count must stay at 2 after the switch, which shows that neither
    // repository kept the old address.
    EXPECT_EQ(first.requests().size(), 2);
    EXPECT_EQ(second.requests().size(), 2);

    // Signed out: nothing is sent anywhere.
    cached.reset();
    // The same cause surfaces differently: the address repository maps it to UnknownException,
    // while the emote repository lets NoServerAddress through as it is.
    EXPECT_THROW(awaitReply(addresses.getCountries()), UnknownException);
    EXPECT_THROW(awaitReply(emotes.fetchEmote()), NoServerAddress);
    // An address of nothing but spaces counts as no address at all.
    cached = QStringLiteral("  ");
    EXPECT_THROW(awaitReply(emotes.fetchEmote()), NoServerAddress);
    // Two requests per server were made before the sign-out, so a total of 4 shows that the three
    // failing calls stopped before anything was sent.
    EXPECT_EQ(first.requests().size() + second.requests().size(), 4);
}

TEST(EmoteRepository, ReadsTheEmoteListAndPassesFailuresUnmapped)
{
    FakeBackend backend;
    MyEmoteRepositoryImp repository(trustingClient(backend), [&] { return backend.address(); });

    backend.on("GET", "/apiv2/internal-chat/get-reacts",
               FakeResponse::json({{"success", true},
                                   {"errors", {{"note", "x"}}},
                                   {"data", {{"like", "👍"}, {"love", "❤️"}}}}));
    const MyEmote emote = awaitReply(repository.fetchEmote());
    EXPECT_TRUE(emote.success);
    // Here errors is an object, and it must be handed on as the JSON value it was, not forced into
    // a list.
    EXPECT_EQ(emote.errors, (json{{"note", "x"}}));
    EXPECT_EQ(emote.data.value(QStringLiteral("love")), QStringLiteral("❤️"));
    EXPECT_EQ(emote.data.size(), 2);
    EXPECT_EQ(backend.lastRequest().method, QByteArray("GET"));
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray());

    // The emotes keep the order of the answer's text, not their keys' order.
    backend.on("GET", "/apiv2/internal-chat/get-reacts",
               FakeResponse::text(R"({"data": {"wow": "😮", "like": "👍", "haha": "😆"}})", 200,
                                  "application/json"));
    // The answer was registered as raw text because an nlohmann::json object sorts its keys. Built
    // that way, it would go out as haha, like, wow, and the order under test would be lost before
    // it was sent.
    const MyEmote ordered = awaitReply(repository.fetchEmote());
    EXPECT_EQ(ordered.order, (QList<QString>{"wow", "like", "haha"}));
    using Entries = QList<QPair<QString, QString>>;
    // entries() joins the remembered key order with the values held in data.
    EXPECT_EQ(ordered.entries(), (Entries{{"wow", "😮"}, {"like", "👍"}, {"haha", "😆"}}));
    // Without the order (a stored copy), the keys' order.
    MyEmote stored = ordered;
    // With order empty, entries() falls back to the sorted keys, so "haha" comes first. The
    // comparison right after shows that order takes no part in equality: the two copies list their
    // entries differently and are still equal.
    stored.order.clear();
    EXPECT_EQ(stored, ordered);
    EXPECT_EQ(stored.entries(), (Entries{{"haha", "😆"}, {"like", "👍"}, {"wow", "😮"}}));

    backend.on("GET", "/apiv2/internal-chat/get-reacts",
               FakeResponse::json({{"code", "X"}, {"message", "down"}}, 500));
    try {
        awaitReply(repository.fetchEmote());
        // FAIL() returns from the test at once, so the last check below is not reached if the
        // rejected answer is accepted.
        FAIL() << "a rejected answer must fail";
    } catch (const HttpError &error) {
        // An HttpError arriving here, and not a NetworkException, is what shows that the emote
        // repository does no mapping.
        EXPECT_EQ(error.kind(), HttpErrorKind::badResponse);
    }

    backend.on("GET", "/apiv2/internal-chat/get-reacts",
               FakeResponse::json({{"data", {{"like", 1}}}}));
    // The emote's value is the number 1 where a text is required. The reader's own error reaches
    // the caller, where the address repository would turn it into UnknownException.
    EXPECT_THROW(awaitReply(repository.fetchEmote()), RecordReadError);
}
