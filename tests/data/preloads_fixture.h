#pragma once

// A preloads repository wired to a fake HTTPS backend, with canned answers of a signed-in user.
// Shared by the repository tests and the state machine tests.
#include "data/local/global_repository.h"
#include "data/preloads/preloads_repository_impl.h"
#include "platform/device/device_information.h"
#include "platform/http/http_client.h"
#include "support/fake_backend.h"

#include <memory>
#include <optional>

namespace zara::test {

// Holds the push token in a public member so that a test can replace or reset it; saving a splash
// index completes at once and keeps nothing.
class FakeGlobalRepository final : public GlobalRepository
{
public:
    std::optional<QString> fCMToken() const override { return token; }
    std::optional<int> splashIndex() const override { return std::nullopt; }
    // The co_return is what makes this a coroutine, so callers get a task they can await.
    QCoro::Task<> saveSplashIndex(int) override { co_return; }

    std::optional<QString> token = QStringLiteral("push-token-1");
};

class FixedDeviceInformation final : public DeviceInformation
{
public:
    DesktopDeviceInfo deviceInfo() const override { return info; }

    // In order: the device name, the device id and the system version, as they appear in the body
    // of the token registration.
    DesktopDeviceInfo info{QStringLiteral("AGENT-PC"), QStringLiteral("machine-42"), 10};
};

// The account is answered bare, without the ok() envelope. The port is a number on purpose: the
// same field given as text makes the reading fail.
inline nlohmann::json sipAccountJson()
{
    return {{"sip_server", "sip.example.test"},
            {"ws_server", "wss://sip.example.test:7443"},
            {"auth_username", "1001"},
            {"call_to_alias", "0"},
            {"username", "1001"},
            {"password", "sip-secret"},
            {"alias", "Agent 1001"},
            {"protocol", "wss"},
            {"sip_port", 5060},
            {"voxenta_company_code", "VX"}};
}

// A distinct forwardAll value marks an answer, so a test can tell which request or which server it
// came from.
inline nlohmann::json settingJson(const char *forwardAll = "", const char *dndType = "deactive")
{
    // The empty video list is spelled out as array() because empty braces would become null here.
    return {{"stun_address", "stun.example.test:3478"},
            {"outbound_prefix", {{"outbound", "9"}, {"outbound1", ""}}},
            {"audio_codecs", {{{"priority", "1"}, {"name", "opus"}}}},
            {"video_codecs", nlohmann::json::array()},
            {"fail_over_gsm", 0},
            {"forward_all", forwardAll},
            {"forward_no_answer", ""},
            {"forward_when_unavailable", ""},
            {"forward_when_busy", ""},
            {"forward_when_congestion", ""},
            {"dnd", {{"extension", "1001"}, {"type", dndType}, {"reasonType", ""}}}};
}

// The second preset leaves out "count", which lets tests check the value read for a missing one.
inline nlohmann::json presetsJson()
{
    return {{{"id", 1}, {"name", "Mới"}, {"count", 3}}, {{"id", 2}, {"name", "Đang xử lý"}}};
}

// Wraps a payload in the envelope that the setting, preset and dashboard answers use.
inline nlohmann::json ok(nlohmann::json data)
{
    return {{"success", true}, {"errors", nullptr}, {"data", std::move(data)}};
}

// The paths as the backend sees them (below "/apiv2").
namespace path {
inline const QString sip = QStringLiteral("/apiv2/user/sip-account/index");
inline const QString token = QStringLiteral("/apiv2/account/register-token");
inline const QString presets = QStringLiteral("/apiv2/feedback/get-presets");
inline const QString setting = QStringLiteral("/apiv2/user/sip-account/setting");
inline const QString dnd = QStringLiteral("/apiv2/user/sip-account/dnd-status");
inline const QString forward = QStringLiteral("/apiv2/user/sip-account/forward-status");
inline const QString summary = QStringLiteral("/apiv2/dashboard/summary");
inline const QString daily = QStringLiteral("/apiv2/dashboard/daily-chart");
inline const QString mqtt = QStringLiteral("/apiv2/v3/dashboard-config/mqtt");
} // namespace path

// The repository's address function captures this fixture, so a fixture must stay where it was
// built. The backend is declared first and is therefore destroyed last, after the client and the
// repository that talk to it.
struct PreloadsFixture
{
    PreloadsFixture()
    {
        HttpClientOptions options;
        // Must be set before the client is created, since the client receives these options in its
        // constructor.
        options.caCertificates = backend.caCertificates();
        http = std::make_shared<HttpClient>(options);
        address = backend.address();
        // Passing a function instead of the current address lets a test assign a new one and have
        // the next request use it. The global and device members already exist here, because their
        // initializers run before the constructor body.
        repository = std::make_shared<PreloadsRepositoryImpl>(PreloadsRepositoryImpl::Dependencies{
            http, [this] { return address; }, global, device, QStringLiteral("vn.zara.desktop")});
    }

    // The answers of a signed-in user with a SIP account, two presets and a call setting.
    void answerPreloads()
    {
        // This answer has no envelope, unlike the presets and the setting below.
        backend.on("GET", path::sip, FakeResponse::json(sipAccountJson()));
        backend.on("POST", path::token, FakeResponse::json({{"success", true}}));
        backend.on("GET", path::presets, FakeResponse::json(ok(presetsJson())));
        backend.on("GET", path::setting, FakeResponse::json(ok(settingJson())));
    }

    // The paths of the requests received so far, in order.
    QStringList paths() const
    {
        QStringList list;
        for (const auto &request : backend.requests())
            list << request.path;
        return list;
    }

    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    // Empty stands for a session without a server address; the constructor fills it with the
    // backend's own.
    std::optional<QString> address;
    std::shared_ptr<FakeGlobalRepository> global = std::make_shared<FakeGlobalRepository>();
    std::shared_ptr<FixedDeviceInformation> device = std::make_shared<FixedDeviceInformation>();
    std::shared_ptr<PreloadsRepositoryImpl> repository;
};

} // namespace zara::test
