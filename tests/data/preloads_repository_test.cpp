// The preloads repository against the fake HTTPS backend: the request of every operation, the
// records read from the answers, missing data and bodies, error mapping, and the server address
// taken from the session cache at every request.
#include "data/errors/network_exception.h"
#include "data/errors/no_connection_exception.h"
#include "data/errors/unknown_exception.h"
#include "data/preloads_fixture.h"

#include <QTcpServer>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;
using nlohmann::json;

namespace {

// What an operation failed with, in a form a table can state.
template <typename T> std::string failureOf(QCoro::Task<T> task)
{
    // The mapped exceptions are caught before std::exception, so a failure that escaped the
    // mapping shows up with the "unmapped: " prefix instead of passing for an expected one.
    try {
        awaitReply(std::move(task), 20000);
    } catch (const NetworkException &e) {
        // A rejected answer gives its type and message joined by a colon, for example
        // "NetworkExceptionType.userInvalid:Sai"; without a message the text ends at the colon.
        return toText(e.type()).toStdString() + ":" + e.message().toStdString();
    } catch (const NoConnectionException &) {
        return "NoConnection";
    } catch (const UnknownException &) {
        return "Unknown";
    } catch (const std::exception &e) {
        return std::string("unmapped: ") + e.what();
    }
    // A task that completes gives "none", so a failure that was expected but did not happen is
    // visible in the comparison.
    return "none";
}

// awaitReply for operations without a result.
void run(QCoro::Task<> task)
{
    // awaitReply is given a task with a result, so a small coroutine awaits the empty one and
    // returns true. The task goes in as a parameter because a coroutine keeps its parameters in
    // its own frame, while a capture would live in the lambda object.
    awaitReply([](QCoro::Task<> t) -> QCoro::Task<bool> {
        co_await std::move(t);
        co_return true;
    }(std::move(task)));
}

} // namespace

// Runs the reading operations one after another against good answers; lastRequest() is looked at
// straight after a call, before the next one replaces it.
TEST(PreloadsRepository, SendsEachOperationAndReadsItsAnswer)
{
    PreloadsFixture f;
    f.answerPreloads();
    auto &backend = f.backend;

    const auto sip = awaitReply(f.repository->getSipAccount());
    ASSERT_TRUE(sip.has_value());
    // The expected record is read from the same JSON, so this compares what arrived with what was
    // sent and does not check the single fields.
    EXPECT_EQ(*sip, zara::fromJson<SipAccount>(sipAccountJson()));
    EXPECT_EQ(backend.lastRequest().method, "GET");
    EXPECT_EQ(backend.lastRequest().path, path::sip);

    const auto presets = awaitReply(f.repository->getPresets());
    ASSERT_TRUE(presets.data.has_value());
    // The size is asserted first because at(1) is used next.
    ASSERT_EQ(presets.data->size(), 2);
    EXPECT_EQ(presets.data->at(1).name, QStringLiteral("Đang xử lý"));
    // The second preset was sent without a count, which reads as 0.
    EXPECT_EQ(presets.data->at(1).count, 0);

    const auto setting = awaitReply(f.repository->getCallSetting());
    ASSERT_TRUE(setting.has_value());
    EXPECT_EQ(*setting, zara::fromJson<Setting>(settingJson()));
    EXPECT_EQ(backend.lastRequest().path, path::setting);

    backend.on("GET", path::summary,
               FakeResponse::json(ok({{"new_ticket", 4}, {"new_ticket_preset_id", 7}})));
    const auto summary = awaitReply(f.repository->getDashboardSummary());
    EXPECT_EQ(summary.newTicket, 4);
    EXPECT_EQ(summary.newTicketPresetId, 7);
    // An id missing from the summary reads as -1, unlike the missing count above.
    EXPECT_EQ(summary.incompleteTaskPresetId, -1);

    backend.on("GET", path::daily, FakeResponse::json(ok({{"total", 2}})));
    // Only the day is sent, month and day always with two digits, whatever the hour.
    for (const QTime time : {QTime(0, 0), QTime(23, 59, 59)}) {
        const auto daily =
            awaitReply(f.repository->getDailyTasks(QDateTime(QDate(2024, 3, 5), time)));
        EXPECT_EQ(daily.total, 2);
        EXPECT_EQ(backend.lastRequest().method, "GET");
        EXPECT_EQ(backend.lastRequest().path, path::daily);
        // The whole query is compared, so an additional parameter such as an end date would fail
        // here.
        EXPECT_EQ(backend.lastRequest().rawQuery, "date_from=2024-03-05");
    }

    backend.on("GET", path::mqtt,
               FakeResponse::json({{"success", true}, {"data", {{"server", "mq.example.test"}}}}));
    // This operation returns the envelope together with its data, which is why success can be
    // checked on the result.
    const auto mqtt = awaitReply(f.repository->getConfigMqtt());
    EXPECT_TRUE(mqtt.success);
    EXPECT_EQ(mqtt.data.server, QStringLiteral("mq.example.test"));
    EXPECT_EQ(backend.lastRequest().path, path::mqtt);
}

// Compares whole JSON bodies, so a missing key fails as well as an unexpected one.
TEST(PreloadsRepository, SendsTheBodiesOfTheChanges)
{
    PreloadsFixture f;
    auto &backend = f.backend;
    backend.on("POST", path::forward, FakeResponse::json(ok(settingJson("101"))));
    backend.on("POST", path::dnd,
               FakeResponse::json(ok({{"extension", "1001"}, {"type", "active"}})));
    // An empty body is enough here because registering the token has no result to read.
    backend.on("POST", path::token, FakeResponse::empty(200));

    const Setting updated = awaitReply(
        f.repository->updateForwardCallStatus(true, QString(), QStringLiteral("101"), QString()));
    // The value comes from the "forward_all" of the prepared answer, which shows that the returned
    // setting is read from the reply.
    EXPECT_EQ(updated.forwardAll, QStringLiteral("101"));
    EXPECT_EQ(backend.lastRequest().method, "POST");
    // The flag true travels as the number 1, and texts that are not set are sent as "" and not
    // left out.
    EXPECT_EQ(backend.lastRequest().json(), (json{{"fail_over_gsm", 1},
                                                  {"fail_over_number", ""},
                                                  {"forward_all", "101"},
                                                  {"forward_no_answer", ""}}));
    // Fills the two texts that were empty before and clears the third. Mixed-up arguments would
    // put "0901" or "102" under the wrong key.
    awaitReply(f.repository->updateForwardCallStatus(false, QStringLiteral("0901"), QString(),
                                                     QStringLiteral("102")));
    EXPECT_EQ(backend.lastRequest().json(), (json{{"fail_over_gsm", 0},
                                                  {"fail_over_number", "0901"},
                                                  {"forward_all", ""},
                                                  {"forward_no_answer", "102"}}));

    // The backend answers "active" both times, so the returned type follows the answer and not the
    // argument, while the body must follow the argument: 0, then 1.
    for (const bool enable : {false, true}) {
        const DnD dnd = awaitReply(f.repository->updateDnDStatus(enable));
        EXPECT_EQ(dnd.type, QStringLiteral("active"));
        EXPECT_EQ(backend.lastRequest().path, path::dnd);
        EXPECT_EQ(backend.lastRequest().json(), (json{{"enable", enable ? 1 : 0}}));
    }

    run(f.repository->registerToken());
    EXPECT_EQ(backend.lastRequest().method, "POST");
    EXPECT_EQ(backend.lastRequest().path, path::token);
    // The keys with null values are part of the contract: they have to be present in the body and
    // may not be dropped.
    const json expected{
        {"token", "push-token-1"},  {"voip", nullptr},    {"app_bundle_id", "vn.zara.desktop"},
        {"device_os", "WINDOWS"},   {"is_sandbox", true}, {"device_name", "AGENT-PC"},
        {"app_version", nullptr},   {"os_version", 10},   {"app_build_number", nullptr},
        {"device_id", "machine-42"}};
    EXPECT_EQ(backend.lastRequest().json(), expected);

    // Without a stored push token the key is sent as null; device info is read at each call.
    f.global->token.reset();
    // An empty device id stays an empty text in the body, in contrast to the missing push token,
    // which becomes null.
    f.device->info.deviceId.clear();
    run(f.repository->registerToken());
    EXPECT_TRUE(backend.lastRequest().json().at("token").is_null());
    EXPECT_EQ(backend.lastRequest().json().at("device_id"), "");
}

// Separates three kinds of incomplete answer: an envelope without data, no body at all, and a body
// of the wrong shape. Which of them count as a failure depends on whether the operation can return
// an empty result.
TEST(PreloadsRepository, MissingDataAndBodiesFailOnlyWhereAResultIsRequired)
{
    PreloadsFixture f;
    auto &backend = f.backend;
    const json noData{{"success", true}};
    for (const QString &p : {path::setting, path::summary, path::daily, path::presets})
        backend.on("GET", p, FakeResponse::json(noData));
    backend.on("POST", path::dnd, FakeResponse::json(noData));
    backend.on("POST", path::forward, FakeResponse::json(noData));

    // The setting is optional as a whole and the presets record has an optional data member, so
    // both succeed without data. The four operations after them have to return a record and fail.
    EXPECT_FALSE(awaitReply(f.repository->getCallSetting()).has_value());
    EXPECT_FALSE(awaitReply(f.repository->getPresets()).data.has_value());
    EXPECT_EQ(failureOf(f.repository->getDashboardSummary()), "Unknown");
    EXPECT_EQ(failureOf(f.repository->getDailyTasks(QDateTime::currentDateTime())), "Unknown");
    EXPECT_EQ(failureOf(f.repository->updateDnDStatus(true)), "Unknown");
    EXPECT_EQ(failureOf(f.repository->updateForwardCallStatus(false, {}, {}, {})), "Unknown");

    // An answer without a body: none for the account, ignored for the token, a failure else.
    for (const QString &p : {path::sip, path::mqtt, path::presets, path::setting})
        backend.on("GET", p, FakeResponse::empty(200));
    backend.on("POST", path::token, FakeResponse::empty(204));
    EXPECT_FALSE(awaitReply(f.repository->getSipAccount()).has_value());
    EXPECT_EQ(failureOf(f.repository->getConfigMqtt()), "Unknown");
    // The same two operations that accepted an envelope without data just now do fail when there
    // is no body at all.
    EXPECT_EQ(failureOf(f.repository->getPresets()), "Unknown");
    EXPECT_EQ(failureOf(f.repository->getCallSetting()), "Unknown");
    EXPECT_NO_THROW(run(f.repository->registerToken()));

    // Bodies that are not the expected JSON objects.
    backend.on("GET", path::sip, FakeResponse::text("<html>maintenance</html>"));
    // The status is a success, but text that is not JSON still becomes a mapped failure and does
    // not escape as a parser error.
    EXPECT_EQ(failureOf(f.repository->getSipAccount()), "Unknown");
    backend.on("GET", path::sip, FakeResponse::json({{"sip_port", "5060"}}));
    // The port given as the text "5060" is not converted to a number.
    EXPECT_EQ(failureOf(f.repository->getSipAccount()), "Unknown");
    backend.on("GET", path::presets, FakeResponse::json(ok({{"not", "a list"}})));
    // The envelope is well formed, but its data is an object where a list of presets is expected.
    EXPECT_EQ(failureOf(f.repository->getPresets()), "Unknown");
}

// Covers both sources of failure: answers with an error status, whose code decides the exception
// type, and a connection that cannot be made.
TEST(PreloadsRepository, MapsRejectedAnswersAndLostConnections)
{
    PreloadsFixture f;
    f.backend.on("GET", path::sip,
                 FakeResponse::json({{"code", "TOKEN_EXPIRED"}, {"message", "expired"}}, 401));
    // The server's code selects the type and its message is carried along unchanged.
    EXPECT_EQ(failureOf(f.repository->getSipAccount()),
              "NetworkExceptionType.expiredToken:expired");
    f.backend.on("POST", path::dnd,
                 FakeResponse::json({{"code", "USER_INVALID"}, {"message", "Sai"}}, 400));
    EXPECT_EQ(failureOf(f.repository->updateDnDStatus(true)),
              "NetworkExceptionType.userInvalid:Sai");
    f.backend.on("GET", path::presets, FakeResponse::json({{"code", "BROKEN"}}, 500));
    // The code "BROKEN" comes out as moduleError, and since the answer has no message nothing
    // follows the colon.
    EXPECT_EQ(failureOf(f.repository->getPresets()), "NetworkExceptionType.moduleError:");

    // A port on which nothing listens any more.
    QTcpServer closed;
    // Listening first makes the system pick a free port; closing the server again leaves a port
    // number that refuses connections.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    f.address = QStringLiteral("127.0.0.1:%1").arg(port);
    EXPECT_EQ(failureOf(f.repository->getCallSetting()), "NoConnection");
}

// Changes only the fixture's address between calls and keeps the same repository object, then
// counts requests on both backends to see where each call went.
TEST(PreloadsRepository, TakesTheServerAddressOfTheSessionAtEveryRequest)
{
    PreloadsFixture f;
    FakeBackend second;
    // One client talks to both servers, so it has to accept the second certificate authority as
    // well; it is added before the first request.
    f.http->options().caCertificates.append(second.caCertificates());
    f.answerPreloads();
    // The value "202" marks the second server's answers, while the first server's setting has an
    // empty forward_all.
    second.on("GET", path::setting, FakeResponse::json(ok(settingJson("202"))));

    // Made before sign-in: nothing is sent while no address is stored.
    f.address.reset();
    EXPECT_EQ(failureOf(f.repository->getCallSetting()), "Unknown");
    // An address made of blanks is treated like a missing one.
    f.address = QStringLiteral("  ");
    EXPECT_EQ(failureOf(f.repository->getCallSetting()), "Unknown");
    // Both calls have to fail before anything reaches the network; the "Unknown" result alone
    // would not show that.
    EXPECT_TRUE(f.backend.requests().isEmpty());

    // The address stored at sign-in.
    f.address = f.backend.address();
    EXPECT_EQ(awaitReply(f.repository->getCallSetting())->forwardAll, QString());
    EXPECT_EQ(f.backend.requests().size(), 1);

    // Another workspace later in the run: every following request goes to its server.
    f.address = second.address();
    EXPECT_EQ(awaitReply(f.repository->getCallSetting())->forwardAll, QStringLiteral("202"));
    // Asked twice to show that the new address stays in use and the client does not fall back to
    // the first server.
    EXPECT_EQ(awaitReply(f.repository->getCallSetting())->forwardAll, QStringLiteral("202"));
    EXPECT_EQ(second.requests().size(), 2);
    // Still the single request from before the switch.
    EXPECT_EQ(f.backend.requests().size(), 1);

    // Logged out: the previous server is not asked either.
    f.address.reset();
    EXPECT_EQ(failureOf(f.repository->getSipAccount()), "Unknown");
    // The unchanged count is the real proof here, since a failure could also come from a request
    // that was sent and rejected.
    EXPECT_EQ(second.requests().size(), 2);
}
