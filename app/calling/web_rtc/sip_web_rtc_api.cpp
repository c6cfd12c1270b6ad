/*
 * Runs two SIP user agents configured from the persisted account: a lasting main one, and a
 * temporary one for when the main agent is not registered. Starting an agent suspends the
 * coroutine, so init() and end() hold their own reference to it and afterwards compare it with the
 * member to notice that it was dropped meanwhile. Agents and replaced listeners may still be on
 * the call stack when they are let go, so their deletion waits for the event loop.
 */
#include "calling/web_rtc/sip_web_rtc_api.h"

#include "calling/web_rtc/sip_path_listener.h"
#include "calling/web_rtc/sip_web_rtc_end_listener.h"
#include "data/models/sip_account.h"
#include "data/record/record_read_error.h"
#include "platform/guarded_zone.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/state_storage.h"

#include <QDebug>

namespace zara::calling {

namespace {

const QString preloadsKey = QStringLiteral("PreloadsBloc");

// The account kept in the persisted preloads state: none when the entry, its "sip" field or
// the account in it is missing; a "sip" field that is not an object is a read error.
std::optional<SipAccount> storedAccount(StateStorage *storage)
{
    if (!storage)
        throw StateStorageNotFound();
    const std::optional<nlohmann::json> entry = storage->read(preloadsKey);
    if (!entry || !entry->is_object())
        return std::nullopt;
    const auto sip = entry->find("sip");
    if (sip == entry->end())
        return std::nullopt;
    if (!sip->is_object())
        throw RecordReadError("sip", "expected an object");
    // An empty object counts as no account and never reaches the conversion below.
    if (sip->empty())
        return std::nullopt;
    return zara::fromJson<SipAccount>(*sip);
}

bool usable(const SipAccount &account)
{
    // A server of blanks only counts as missing, in line with settingsFor(), which trims the same
    // field.
    if (!account.wsServer.trimmed().isEmpty())
        return true;
    qWarning().noquote() << "SIP: the account has no WebSocket server; the path stays off";
    return false;
}

// The agent is taken by value so that the coroutine itself holds it until stop() has completed,
// whatever happens to the caller's pointer.
QCoro::Task<> stopAgent(std::shared_ptr<SipUserAgent> agent)
{
    co_await agent->stop();
}

} // namespace

std::optional<SipAccount> SipWebRTCApi::readAccount(StateStorage *storage)
{
    return storedAccount(storage);
}

SipWebRTCApi::SipWebRTCApi(StateStorage *storage, AgentFactory agents, ListenerFactory listeners,
                           Timing timing, CallSessionBloc *session, QObject *parent)
    : QObject(parent)
    , m_storage(storage)
    , m_agents(std::move(agents))
    , m_listeners(std::move(listeners))
    , m_timing(timing)
    , m_session(session)
{
    m_endLifetime.setSingleShot(true);
    connect(&m_endLifetime, &QTimer::timeout, this, [this] {
        qWarning().noquote() << "SIP: the end agent outlived its time and is stopped";
        // The listener lets go first, since the release below drops the agent it observes.
        if (m_endListener)
            m_endListener->dispose();
        releaseEndAgent();
    });
}

SipWebRTCApi::~SipWebRTCApi()
{
    m_endListener.reset();
    m_listener.reset();
}

SipUserAgentSettings SipWebRTCApi::settingsFor(const SipAccount &account)
{
    SipUserAgentSettings settings;
    // Strict mode leaves a malformed address as an invalid URL instead of silently correcting it.
    settings.webSocketUrl = QUrl(account.wsServer.trimmed(), QUrl::StrictMode);
    settings.sipUri = QStringLiteral("sip:") + account.username + '@' + account.sipServer;
    settings.authorizationUser = account.authUsername;
    settings.password = account.password;
    return settings;
}

std::shared_ptr<SipUserAgent> SipWebRTCApi::makeAgent()
{
    // An agent may be in the middle of its own report when it is let go: delete it later.
    return std::shared_ptr<SipUserAgent>(m_agents().release(),
                                         [](SipUserAgent *agent) { agent->deleteLater(); });
}

void SipWebRTCApi::retire(std::shared_ptr<SipUserAgent> agent)
{
    if (!agent)
        return;
    spawn([agent] { return stopAgent(agent); }, QStringLiteral("SIP agent stop"));
}

// The timer's lambda does nothing when it runs; destroying its capture afterwards is what deletes
// the old object.
template <typename T> void SipWebRTCApi::keepUntilIdle(std::unique_ptr<T> old)
{
    // The old one may be the caller (a listener restarting the path from its own report).
    if (old)
        QTimer::singleShot(0, this, [old = std::shared_ptr<T>(std::move(old))] {});
}

QCoro::Task<> SipWebRTCApi::init()
{
    const std::optional<SipAccount> account = storedAccount(m_storage);
    if (!account)
        co_return;
    if (!usable(*account)) {
        // The stopped agent stays in m_main, so a later init() with a usable account starts the
        // same object again.
        if (m_main && m_main->isRunning()) {
            auto stopping = m_main->stop();
            co_await stopping;
        }
        co_return;
    }
    if (!m_main)
        m_main = makeAgent();
    // This copy keeps the agent alive across the wait even if dispose() clears m_main in between.
    std::shared_ptr<SipUserAgent> agent = m_main;
    auto starting = agent->start(settingsFor(*account));
    co_await starting;
    if (m_main != agent)
        co_return; // disposed meanwhile
    // The previous listener stays in place until the start has completed. Without a listener
    // factory the path then runs with none.
    keepUntilIdle(std::move(m_listener));
    if (m_listeners)
        m_listener = m_listeners(*agent);
}

QCoro::Task<> SipWebRTCApi::end()
{
    if (m_main && m_main->isRegistered())
        co_return;
    const std::optional<SipAccount> account = storedAccount(m_storage);
    if (account && usable(*account)) {
        // The lifetime timer starts only with a new agent, so calling end() again while one exists
        // does not extend its 30 seconds (the default).
        if (!m_end) {
            m_end = makeAgent();
            m_endLifetime.start(m_timing.endLifetime);
        }
        std::shared_ptr<SipUserAgent> agent = m_end;
        auto starting = agent->start(settingsFor(*account));
        co_await starting;
        // The lifetime timer may have released the agent during the wait; it must not register
        // then.
        if (m_end == agent)
            agent->registerAccount();
    }
    keepUntilIdle(std::move(m_endListener));
    m_endListener = std::make_unique<SipWebRTCEndListener>(*this, m_timing.endIdle, m_session);
    m_endListener->attach(m_end.get());
}

void SipWebRTCApi::dispose()
{
    // The listener detaches while the main agent still exists, hence before the agent is retired.
    // The listener object itself stays in m_listener.
    if (m_listener)
        m_listener->dispose();
    retire(std::move(m_main));
    m_main.reset();
}

void SipWebRTCApi::reRegister()
{
    if (!m_main)
        return;
    m_main->unregisterAccount();
    m_main->registerAccount();
}

void SipWebRTCApi::releaseEndAgent()
{
    m_endLifetime.stop();
    // Emptying m_end right away lets the next end() create a fresh agent even before the deferred
    // stop has run; the lambda's copy keeps the old one alive until then.
    std::shared_ptr<SipUserAgent> agent = std::move(m_end);
    m_end.reset();
    if (!agent)
        return;
    QTimer::singleShot(0, this, [agent] { retire(agent); });
}

bool SipWebRTCApi::isConnected() const
{
    return m_main && m_main->isConnected();
}

bool SipWebRTCApi::isRegistered() const
{
    return m_main && m_main->isRegistered();
}

} // namespace zara::calling
