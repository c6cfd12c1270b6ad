#pragma once

#include "platform/sip/sip_call_host.h"
#include "platform/sip/sip_media_session.h"
#include "platform/sip/sip_message.h"
#include "platform/sip/sip_states.h"
#include "platform/sip/sip_user_agent_settings.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class SipMessage;
class SipTransactionLayer;
class SipTransport;
class SipUaCall;
class SipUserAgentListener;

// A SIP user agent over a WebSocket (RFC 3261, RFC 7118), platform layer. It registers as soon
// as its connection is up (digest authentication, refresh before the registration lapses, one
// REGISTER at a time), places and takes calls, answers OPTIONS, refuses what it does not do, and
// reports call, registration and transport states to its listeners in the order they were added.
// A dropped connection is made again after a growing delay and the agent registers again.
class SipUserAgent final : public QObject, public SipCallHost
{
    Q_OBJECT

public:
    using TransportFactory =
        std::function<std::unique_ptr<SipTransport>(const SipUserAgentSettings &)>;

    // `transports` defaults to the WebSocket transport.
    explicit SipUserAgent(SipMediaSessionFactory media, TransportFactory transports = {},
                          QObject *parent = nullptr);
    ~SipUserAgent() override;

    // Stops a running agent first, then connects with the new settings. Completes once the
    // connection attempt is under way; an unusable setting leaves the agent without connection.
    QCoro::Task<> start(SipUserAgentSettings settings);
    // Ends every call, unregisters (Expires: 0) when registered, closes the connection
    // explicitly and stays stopped.
    QCoro::Task<> stop();
    void registerAccount();
    void unregisterAccount();

    bool isRunning() const { return m_transport != nullptr; }
    bool isConnected() const;
    bool isRegistered() const { return m_registration == SipRegistrationState::registered; }
    SipRegistrationState registrationState() const { return m_registration; }
    SipTransportState transportState() const { return m_transportState; }
    const SipUserAgentSettings &settings() const { return m_settings; }

    QList<std::shared_ptr<SipUaCall>> calls() const { return m_calls; }
    bool hasCalls() const { return !m_calls.isEmpty(); }
    // Calls `target` (a number or user on the account's domain, or a sip: URI). Throws
    // SipError when not connected.
    std::shared_ptr<SipUaCall> call(const QString &target);

    void addListener(SipUserAgentListener *listener);
    void removeListener(SipUserAgentListener *listener);

    // The delay before reconnect attempt `attempt` (0 first); `jitter` in [0, 1).
    static std::chrono::milliseconds reconnectDelay(int attempt, std::chrono::milliseconds first,
                                                    std::chrono::milliseconds max, double jitter);

    // SipCallHost
    SipTransactionLayer &transactions() override { return *m_transactions; }
    QByteArray localAddress() const override;
    QByteArray localUri() const override;
    QByteArray domain() const override;
    QByteArray contact() const override;
    int sessionExpires() const override { return m_settings.sessionExpires; }
    void decorate(SipMessage &request) const override;
    bool addCredentials(SipMessage &request, const SipMessage &challenge) override;
    void reportCallState(const std::shared_ptr<SipUaCall> &call, CallSipState state) override;
    void forgetCall(const SipUaCall *call) override;

Q_SIGNALS:
    void registrationIdle();

private:
    void openTransport();
    void onTransportOpened();
    void onTransportClosed(const QString &error);
    void onRequest(const SipMessage &request);
    void pumpRegistration();
    void sendRegister(SipMessage request, bool registering);
    void onRegisterResponse(const SipMessage &response, bool registering);
    void setTransportState(SipTransportState state);
    void setRegistrationState(SipRegistrationState state, bool always = false);
    void dropCalls();
    template <typename F> void notify(F &&f);

    SipMediaSessionFactory m_mediaFactory;
    TransportFactory m_transportFactory;
    SipUserAgentSettings m_settings;
    std::unique_ptr<SipTransport> m_transport;
    std::unique_ptr<SipTransactionLayer> m_transactions;
    QList<SipUserAgentListener *> m_listeners;
    QList<std::shared_ptr<SipUaCall>> m_calls;
    SipTransportState m_transportState = SipTransportState::none;
    SipRegistrationState m_registration = SipRegistrationState::none;

    QByteArray m_contactUser;
    QByteArray m_registerCallId;
    QByteArray m_registerTag;
    quint32 m_registerSeq = 0;
    QList<bool> m_registerQueue; // true: register, false: unregister
    bool m_registerInFlight = false;
    int m_registerAuthAttempts = 0;
    QTimer m_refreshTimer;
    QTimer m_reconnectTimer;
    int m_reconnectAttempt = 0;
    bool m_stopping = false;
};

} // namespace zara
