#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <chrono>

namespace zara {

// What a SIP user agent is started with.
struct SipUserAgentSettings
{
    QUrl webSocketUrl;
    QString sipUri; // "sip:user@domain"
    QString authorizationUser;
    QString password;
    QString displayName;
    int registerExpires = 600;
    int sessionExpires = 90; // RFC 4028 session interval offered in INVITEs
    // Authorities trusted besides the system's for wss:// (verification stays on).
    QList<QSslCertificate> extraAuthorities;
    // Reconnecting after a dropped connection: from the first delay, doubling up to the last,
    // each with up to a fifth taken off at random.
    std::chrono::milliseconds reconnectFirstDelay{2000};
    std::chrono::milliseconds reconnectMaxDelay{60000};
    std::chrono::milliseconds transactionTimeout{32000}; // 64*T1
    // How long one second of a granted registration lasts on this agent's clock (tests run it
    // faster to see the refresh).
    std::chrono::milliseconds registrationSecond{1000};
    // How long a stop waits for the server to confirm the unregistration.
    std::chrono::milliseconds unregisterWait{2000};
    QString userAgent = QStringLiteral("Zara");
};

} // namespace zara
