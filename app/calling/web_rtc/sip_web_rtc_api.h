#pragma once

#include "platform/sip/sip_user_agent_settings.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {
class SipUserAgent;
class StateStorage;
struct SipAccount;
} // namespace zara

namespace zara::calling {

class CallSessionBloc;
class SipPathListener;
class SipWebRTCEndListener;

// How long the end agent of the WebSocket path may live.
struct SipEndAgentTiming
{
    // How long the end agent waits for the rejected call after registering.
    std::chrono::milliseconds endIdle{2400};
    // The end agent is stopped after this long whatever happened.
    std::chrono::milliseconds endLifetime{30000};
};

// Starts, ends and stops the WebSocket SIP path (logic layer of the calling feature). It owns
// the main user agent, which registers the signed-in user and carries every call of the path,
// and the short-lived end agent, which only hangs up a call rejected from a notification while
// the main agent is absent or unregistered. Both read the SIP account back from the persisted
// preloads state. An account without a WebSocket server is unusable: nothing starts.
class SipWebRTCApi final : public QObject
{
    Q_OBJECT

public:
    using AgentFactory = std::function<std::unique_ptr<SipUserAgent>()>;
    // Makes the path's listener for the started main agent; the listener attaches itself.
    using ListenerFactory = std::function<std::unique_ptr<SipPathListener>(SipUserAgent &main)>;

    using Timing = SipEndAgentTiming;

    // `storage` may be null (the persisted state is unavailable: init and end fail). `session`
    // hangs up the call that reaches the end agent (none: it is left ringing).
    SipWebRTCApi(StateStorage *storage, AgentFactory agents, ListenerFactory listeners = {},
                 Timing timing = {}, CallSessionBloc *session = nullptr, QObject *parent = nullptr);
    SipWebRTCApi(StateStorage *storage, AgentFactory agents, ListenerFactory listeners,
                 QObject *parent)
        : SipWebRTCApi(storage, std::move(agents), std::move(listeners), Timing{}, nullptr, parent)
    {
    }
    ~SipWebRTCApi() override;

    // Reads the account and (re)starts the main agent with it; completes once the start has
    // completed and the listener is in place. Throws StateStorageNotFound without storage and
    // RecordReadError for a "sip" entry of the wrong kind.
    QCoro::Task<> init();
    // Hangs up a call rejected from a notification through the end agent, unless the main
    // agent is registered (it takes the call itself then).
    QCoro::Task<> end();
    // Disposes the listener (not awaited), stops the main agent and forgets it.
    void dispose();
    // The reconnect of the switchboard badges: the main agent unregisters and registers again
    // (nothing without a main agent).
    void reRegister();

    SipUserAgent *mainAgent() const { return m_main.get(); }
    SipUserAgent *endAgent() const { return m_end.get(); }
    SipPathListener *listener() const { return m_listener.get(); }
    SipWebRTCEndListener *endListener() const { return m_endListener.get(); }
    bool isConnected() const;
    bool isRegistered() const;

    // The account kept in the persisted preloads state, as both SIP paths read it back: none
    // when missing. Throws StateStorageNotFound without storage and RecordReadError for a
    // "sip" entry of the wrong kind.
    static std::optional<SipAccount> readAccount(StateStorage *storage);

    // The agent settings for `account`.
    static SipUserAgentSettings settingsFor(const SipAccount &account);

    // Stops the end agent and forgets it; its listener is already detached. Runs on the next
    // turn of the event loop, so an agent is never stopped from inside its own report.
    void releaseEndAgent();

private:
    std::shared_ptr<SipUserAgent> makeAgent();
    static void retire(std::shared_ptr<SipUserAgent> agent);
    template <typename T> void keepUntilIdle(std::unique_ptr<T> old);

    StateStorage *m_storage;
    AgentFactory m_agents;
    ListenerFactory m_listeners;
    Timing m_timing;
    CallSessionBloc *m_session;
    std::shared_ptr<SipUserAgent> m_main;
    std::shared_ptr<SipUserAgent> m_end;
    std::unique_ptr<SipPathListener> m_listener;
    std::unique_ptr<SipWebRTCEndListener> m_endListener;
    QTimer m_endLifetime;
};

} // namespace zara::calling
