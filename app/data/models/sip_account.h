#pragma once

#include "data/record/record.h"

namespace zara {

// The signed-in user's SIP account as the backend delivers it after sign-in. Its protocol picks
// the SIP path: "wss" (SIP over WebSocket with WebRTC media) or "tls" (the native bridge). The
// preloads state machine keeps it and persists it (in the protected state storage); the engines
// read it back from there. The password never shows in the text form.
struct SipAccount
{
    QString sipServer;
    QString wsServer;
    QString authUsername;
    QString callToAlias;
    QString username;
    QString password;
    QString alias;
    QString protocol;
    qint64 sipPort = 0;
    QString voxentaCompanyCode;

    // The protocol names the WebSocket path (case-sensitive).
    bool isWss() const { return protocol == QLatin1String("wss"); }
    // The protocol names the native path (case-sensitive).
    bool isTls() const { return protocol == QLatin1String("tls"); }
    // Everything a registration needs is present, the alias shown by the badges included.
    bool isNotEmpty() const
    {
        return !sipServer.isEmpty() && !authUsername.isEmpty() && !username.isEmpty() &&
               !password.isEmpty() && !alias.isEmpty() && !protocol.isEmpty();
    }
    // Something a registration needs is missing (the alias does not count).
    bool isEmpty() const
    {
        return sipServer.isEmpty() || authUsername.isEmpty() || username.isEmpty() ||
               password.isEmpty() || protocol.isEmpty();
    }

    static constexpr auto fields()
    {
        return recordTable("SipAccount", ZARA_FIELD(SipAccount, sipServer, "sip_server"),
                           ZARA_FIELD(SipAccount, wsServer, "ws_server"),
                           ZARA_FIELD(SipAccount, authUsername, "auth_username"),
                           ZARA_FIELD(SipAccount, callToAlias, "call_to_alias"),
                           ZARA_FIELD(SipAccount, username, "username"),
                           ZARA_FIELD(SipAccount, password, "password").masked(),
                           ZARA_FIELD(SipAccount, alias, "alias"),
                           ZARA_FIELD(SipAccount, protocol, "protocol"),
                           ZARA_FIELD(SipAccount, sipPort, "sip_port"),
                           ZARA_FIELD(SipAccount, voxentaCompanyCode, "voxenta_company_code"));
    }
};

} // namespace zara
