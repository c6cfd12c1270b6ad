#pragma once

// The documented account of the local fake backend that `scripts/run` starts, so that a person
// can sign in by hand on a fresh machine: user "demo" with password "demo-password", or the
// company code "ZARA-DEMO" on the local provisioning service (accepted again and again).
#include "support/fake_backend.h"
#include "support/fake_provisioning.h"

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>

namespace zara::test {

struct DemoAccount final
{
    static constexpr const char *username = "demo";
    static constexpr const char *password = "demo-password";
    static constexpr const char *companyCode = "ZARA-DEMO";
    // The demo user's extension on the switchboard of scripts/run.
    static constexpr const char *sipUser = "1001";
    static constexpr const char *sipPassword = "demo-sip";

    // The signed-in user as the backend answers the login and the user's own data.
    static nlohmann::json user()
    {
        return {{"id_user", 1},
                {"id_organization", 1},
                {"username", username},
                {"full_name", "Demo Agent"},
                {"email", "demo@example.test"},
                {"locale", "vi"},
                {"access_token", "demo-token"},
                {"permissions",
                 {{"ticket", {"index", "view", "create", "update"}},
                  {"task", {"index", "view", "create", "update"}},
                  {"customer", {"index", "view", "create", "update"}},
                  {"campaign", {"index", "view"}},
                  {"order", {"index", "view"}},
                  {"internal-chat", {"index"}},
                  {"conversation", {"index"}}}},
                {"hidePhoneNumberOptions", {{"enable", false}, {"prefix", 0}, {"suffix", 0}}}};
    }

    // The demo user's SIP account, registering at the switchboard wsServer.
    static nlohmann::json sipAccount(const std::string &wsServer)
    {
        return {{"sip_server", "127.0.0.1"}, {"ws_server", wsServer},
                {"auth_username", sipUser},  {"call_to_alias", "0"},
                {"username", sipUser},       {"password", sipPassword},
                {"alias", "Demo 1001"},      {"protocol", "wss"},
                {"sip_port", 5060},          {"voxenta_company_code", "DEMO"}};
    }

    // Login, user data, logout and the preloads of the demo user on the backend: the login
    // answers only the demo credentials (401 otherwise).
    static void seedBackend(FakeBackend &backend)
    {
        const QByteArray basic =
            "Basic " + (QByteArray(username) + ':' + QByteArray(password)).toBase64();
        backend.on("GET", QStringLiteral("/apiv2/auth/zara"),
                   [basic](const CapturedRequest &request) {
                       if (request.header("Authorization") != basic)
                           return FakeResponse::json(
                               {{"code", "USER_INVALID"}, {"message", "Wrong credentials"}}, 401);
                       return FakeResponse::json(user());
                   });
        backend.on("GET", QStringLiteral("/apiv2/user/info"),
                   FakeResponse::json({{"success", true}, {"data", user()}}));
        backend.on("POST", QStringLiteral("/apiv2/account/logout"),
                   FakeResponse::json({{"success", true}}));
        // The account menu: checks pass, the profile update is taken, and the demo account's
        // password stays the documented one.
        backend.on("POST", QStringLiteral("/apiv2/user/check-password"),
                   FakeResponse::json({{"success", true}, {"message", ""}}));
        backend.on(
            "POST", QStringLiteral("/apiv2/user/change-password"),
            FakeResponse::json({{"success", false},
                                {"errors", {"The demo account's password cannot be changed"}}}));
        backend.on("POST", QStringLiteral("/apiv2/user/update"),
                   FakeResponse::json({{"success", true}, {"errors", nlohmann::json::array()}}));
        backend.on("GET", QStringLiteral("/apiv2/user/sip-account/index"),
                   FakeResponse::json(sipAccount("wss://127.0.0.1:7443")));
        backend.on("POST", QStringLiteral("/apiv2/account/register-token"),
                   FakeResponse::json({{"success", true}}));
        backend.on(
            "GET", QStringLiteral("/apiv2/user/sip-account/setting"),
            FakeResponse::json(
                {{"success", true},
                 {"data",
                  {{"stun_address", ""},
                   {"outbound_prefix", {{"outbound", ""}, {"outbound1", ""}}},
                   {"audio_codecs", {{{"priority", "1"}, {"name", "opus"}}}},
                   {"video_codecs", nlohmann::json::array()},
                   {"fail_over_gsm", 0},
                   {"forward_all", ""},
                   {"forward_no_answer", ""},
                   {"forward_when_unavailable", ""},
                   {"forward_when_busy", ""},
                   {"forward_when_congestion", ""},
                   {"dnd", {{"extension", "1001"}, {"type", "deactive"}, {"reasonType", ""}}}}}}));
    }

    // The local workspace that scripts/run starts beside the backend: its broker and switchboard.
    struct Workspace
    {
        quint16 mqttPort = 0; // 0: no broker
        QString mqttUser;
        QString mqttPassword;
        QString mqttTopic;
        QString sipWsServer; // "wss://127.0.0.1:PORT"; empty: no switchboard
    };

    // Points the demo user's real-time and SIP settings at the workspace.
    static void seedWorkspace(FakeBackend &backend, const Workspace &workspace)
    {
        if (workspace.mqttPort != 0) {
            const std::string port = std::to_string(workspace.mqttPort);
            const nlohmann::json configuration = {
                {"success", true},
                {"data",
                 {{"enable", "1"},
                  {"server", "127.0.0.1"},
                  {"service_port", port},
                  {"send_port", port},
                  {"username", workspace.mqttUser.toStdString()},
                  {"password", workspace.mqttPassword.toStdString()},
                  {"tls", "1"},
                  {"topic", workspace.mqttTopic.toStdString()},
                  {"keep_alive", "60"},
                  {"reconnect_duration", "5"}}}};
            backend.on("GET", QStringLiteral("/apiv2/v3/dashboard-config/mqtt"),
                       FakeResponse::json(configuration));
        }
        if (!workspace.sipWsServer.isEmpty()) {
            backend.on("GET", QStringLiteral("/apiv2/user/sip-account/index"),
                       FakeResponse::json(sipAccount(workspace.sipWsServer.toStdString())));
        }
    }

    // The company code of the demo user on the provisioning service; its payload names the
    // backend as the server.
    static void seedProvisioning(FakeProvisioning &provisioning, const FakeBackend &backend)
    {
        const QString link = provisioning.addAccount(
            QString::fromLatin1(companyCode),
            {{"username", username},
             {"password", password},
             {"full_name", "Demo Agent"},
             {"sip_account_alias", "Demo 1001"},
             {"domain", ("https://" + backend.address() + "/").toStdString()}});
        // Unlike a real code, the demo code can be used on every start of the program.
        provisioning.server().on(
            "GET", QStringLiteral("/zara/auto-provision"), [link](const CapturedRequest &request) {
                if (request.rawQuery != QByteArray("code=") + companyCode)
                    return FakeResponse::json({{"success", false}, {"errors", {"Invalid code"}}});
                return FakeResponse::json(
                    {{"success", true}, {"errors", nullptr}, {"data", link.toStdString()}});
            });
    }
};

} // namespace zara::test
