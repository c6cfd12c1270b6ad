// The personal dashboard repository against the fake HTTPS backend.
#include "data/personal_dashboard/personal_dashboard_imp.h"
#include "platform/http/http_client.h"
#include "support/fake_backend.h"

#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;
using nlohmann::json;

// Takes one route through three answers, each on() call replacing the one before: a good record, a
// rejected request and a record with a field of the wrong type.
TEST(PersonalDashboardRepository, FetchesTheConfigurationAndPassesFailuresUnmapped)
{
    FakeBackend backend;
    HttpClientOptions options;
    // The client has to accept the fake backend's certificate authority, or the HTTPS requests
    // would fail before any answer is read.
    options.caCertificates = backend.caCertificates();
    // The address is given as a function that refers to the backend, which is declared first and
    // so outlives the repository.
    PersonalDashboardImp repository(std::make_shared<HttpClient>(options),
                                    [&] { return backend.address(); });

    backend.on("GET", "/apiv2/v2/dashboard-config/personal",
               FakeResponse::json({{"success", true},
                                   {"data",
                                    {{"callin", "1"},
                                     {"socialChat", "0"},
                                     {"timeRange", "30_DAYS_AGO"},
                                     {"statisticPersonal", {{"kpi", "1"}}}}}}));
    const PersonalDashboard config = awaitReply(repository.getConfigPersonalDashboard());
    ASSERT_TRUE(config.data);
    EXPECT_EQ(config.data->callin, QStringLiteral("1"));
    EXPECT_EQ(config.data->socialChat, QStringLiteral("0"));
    // A field missing from the answer reads as an empty text and does not fail the record.
    EXPECT_EQ(config.data->todoList, QString());
    EXPECT_EQ(config.data->timeRange, QStringLiteral("30_DAYS_AGO"));
    ASSERT_TRUE(config.data->statisticPersonal);
    EXPECT_EQ(config.data->statisticPersonal->kpi, QStringLiteral("1"));
    EXPECT_EQ(backend.lastRequest().method, QByteArray("GET"));
    EXPECT_EQ(backend.lastRequest().rawQuery, QByteArray());
    EXPECT_TRUE(backend.lastRequest().body.isEmpty());

    backend.on("GET", "/apiv2/v2/dashboard-config/personal",
               FakeResponse::json({{"code", "USER_INVALID"}}, 400));
    // The HTTP error reaches the caller as it is, without being turned into one of the app's own
    // exceptions.
    EXPECT_THROW(awaitReply(repository.getConfigPersonalDashboard()), HttpError);

    backend.on("GET", "/apiv2/v2/dashboard-config/personal",
               FakeResponse::json({{"data", {{"todoList", 1}}}}));
    // The number 1 is not converted to the text "1", so reading the record fails even though the
    // request succeeded.
    EXPECT_THROW(awaitReply(repository.getConfigPersonalDashboard()), RecordReadError);
}
