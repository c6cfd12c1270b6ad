/*
 * Turns the callbacks of the native VoIP bridge into call, registration and transport states and
 * hands them to the joined listeners. Requests go down through m_wrapper, and results come back
 * through the holders set in the constructor. Call changes pass through deliver(), the one place
 * that writes m_current. The flags for outgoing, incoming, picked up and on hold keep what earlier
 * events said, so that a later bare event gets the right state.
 */
#include "calling/native/sip_helper.h"

#include "calling/web_rtc/sip_helper_listener.h"

#include <QDebug>

namespace zara::calling {

SipHelper::SipHelper(BinaryMessenger *messenger, QString stunServer)
    : m_wrapper(messenger)
    , m_stunServer(std::move(stunServer))
{
    m_wrapper.init();
    setHolders();
}

SipHelper::~SipHelper()
{
    // The holders capture this object, so they are emptied before its members start to go;
    // m_wrapper outlives the members declared after it.
    m_wrapper.holders() = {};
}

template <typename F> void SipHelper::notify(F &&f)
{
    // The copy keeps the loop valid when the set changes during a delivery; a listener that joins
    // meanwhile is not told of this change.
    const QList<SipHelperListener *> snapshot = m_listeners;
    for (SipHelperListener *listener : snapshot) {
        // A listener may leave (and go) during the delivery.
        if (m_listeners.contains(listener))
            f(*listener);
    }
}

void SipHelper::setHolders()
{
    SipWrapper::Holders &h = m_wrapper.holders();
    h.onNetwork = [this](bool up) { notify([up](auto &l) { l.networkStateChanged(up); }); };
    h.onRegistered = [this] { setRegister(SipRegistrationState::registered); };
    h.onRegistrationFailed = [this] { setRegister(SipRegistrationState::registrationFailed); };
    h.onUnregistered = [this] { setRegister(SipRegistrationState::unregistered); };
    h.onIncoming = [this](const QString &number, const QString &name, bool) {
        m_incoming = true;
        deliver(SipCall{number, name, CallSipState::initiation});
    };
    h.onConnected = [this](const QString &number, const QString &name) {
        // The SDK's message does not tell who answered: after pickUpCall() the state is confirmed,
        // otherwise accepted.
        deliver(
            SipCall{number, name, m_pickedUp ? CallSipState::confirmed : CallSipState::accepted});
        // Cleared after the delivery, so that listeners can still read isIncoming() while they are
        // told.
        m_outgoing = m_incoming = m_pickedUp = false;
    };
    h.onDisconnected = [this] {
        m_outgoing = m_incoming = false;
        // hangUp() reports the end at once and the SDK may report it again; the second report
        // finds no current call and is dropped.
        if (!m_current)
            return;
        SipCall ended = *m_current;
        ended.state = CallSipState::ended;
        deliver(ended);
    };
    h.onHold = [this](HoldState hold) { onHold(hold); };
}

void SipHelper::onHold(HoldState hold)
{
    if (!m_current) {
        m_onHold = hold != HoldState::ACTIVE;
        return;
    }
    SipCall copy = *m_current;
    if (hold != HoldState::ACTIVE) {
        m_onHold = true;
        copy.state = CallSipState::hold;
        deliver(copy);
        return;
    }
    const bool wasOnHold = m_onHold;
    m_onHold = false;
    if (wasOnHold) {
        copy.state = CallSipState::unHold;
    } else if (copy.state == CallSipState::accepted || copy.state == CallSipState::confirmed) {
        return;
    } else {
        // An incoming call still in initiation has m_incoming set and becomes progress. Once the
        // connection has cleared both flags, a muted call becomes stream.
        copy.state = m_outgoing || m_incoming ? CallSipState::progress : CallSipState::stream;
    }
    deliver(copy);
}

void SipHelper::deliver(const SipCall &call)
{
    // m_current changes before the listeners run, so currentCall() agrees with what they are told.
    // `call` must not refer into m_current, because reset() would destroy it before the delivery.
    if (call.state == CallSipState::ended || call.state == CallSipState::failed)
        m_current.reset();
    else
        m_current = call;
    notify([&call](auto &l) { l.callStateChanged(call, call.state); });
}

void SipHelper::setTransport(SipTransportState state)
{
    m_transport = state;
    notify([state](auto &l) { l.transportStateChanged(state); });
}

void SipHelper::setRegister(SipRegistrationState state)
{
    m_register = state;
    notify([state](auto &l) { l.registrationStateChanged(state); });
}

QCoro::Task<> SipHelper::start(SipAccount account)
{
    setTransport(SipTransportState::connecting);
    PhoneConfig config;
    try {
        auto asking = m_wrapper.getConfigs();
        config = co_await asking;
    } catch (const std::exception &error) {
        qWarning().noquote() << "SipHelper ERROR cannot start!:" << error.what();
        co_return;
    }
    config.stunEnabled = false;
    config.stunServer = m_stunServer;
    config.sipPort = account.sipPort;
    config.signalingTransport = 3;
    config.iceEnabled = false;
    config.keepAliveInterval = 30;
    config.inviteTimeout = 3000;
    config.hangupTimeout = 3000;
    config.registerTimeout = 3000;
    config.useSrtp = false;
    // Stored only after the SDK has answered, so registerStored() has nothing to use if the first
    // start fails. The port was read above, before the move.
    m_account = std::move(account);
    m_wrapper.setConfigs(config);
    // setConfigs() does not wait for an answer: connected means that the settings were handed
    // over, not that the SDK took them.
    setTransport(SipTransportState::connected);
}

void SipHelper::registerStored()
{
    if (!m_account)
        return;
    registerAccount(m_account->sipServer + QLatin1Char(':') + QString::number(m_account->sipPort),
                    m_account->username, m_account->password, m_account->authUsername,
                    m_account->username);
}

void SipHelper::registerAccount(const QString &server, const QString &username,
                                const QString &password, const QString &authUsername,
                                const QString &displayName)
{
    m_wrapper.registerAccount(server, username, password, authUsername, displayName);
}

void SipHelper::unregisterAccount()
{
    m_wrapper.unregisterAccount();
}

void SipHelper::stop()
{
    setTransport(SipTransportState::disconnected);
    SipWrapper::Holders &h = m_wrapper.holders();
    // unregisterAccount() runs the last SDK message again; with these holders empty, a last
    // "incoming_call" is not delivered as a new call during the shutdown.
    h.onRegistered = h.onRegistrationFailed = h.onUnregistered = {};
    h.onConnected = {};
    h.onDisconnected = {};
    h.onIncoming = {};
    m_wrapper.unregisterAccount();
    // Comes after the unregister request, which is sent only while the channel is open.
    m_wrapper.destroy();
}

void SipHelper::call(const QString &number)
{
    m_outgoing = true;
    try {
        m_wrapper.startCall(number);
        deliver(SipCall{number, QString(), CallSipState::initiation});
    } catch (const std::exception &error) {
        qWarning().noquote() << "SipHelper: the call could not start:" << error.what();
        // Reached when the channel is closed; a request that the SDK does not serve is only logged
        // by the wrapper.
        deliver(SipCall{number, QString(), CallSipState::failed});
    }
}

void SipHelper::hangUp()
{
    m_wrapper.endCall();
}

void SipHelper::pickUpCall(const std::function<void()> &picked)
{
    m_pickedUp = true;
    if (picked)
        picked();
    m_wrapper.pickUpCall();
}

void SipHelper::mute()
{
    if (m_muted)
        return;
    m_muted = true;
    m_wrapper.mute(true);
    if (m_current) {
        SipCall copy = *m_current;
        // Replaces accepted or confirmed in m_current: the state names the last change, not the
        // phase of the call.
        copy.state = CallSipState::muted;
        deliver(copy);
    }
}

void SipHelper::unmute()
{
    if (!m_muted)
        return;
    m_muted = false;
    m_wrapper.mute(false);
    if (m_current) {
        SipCall copy = *m_current;
        copy.state = CallSipState::unMuted;
        deliver(copy);
    }
}

void SipHelper::addListener(SipHelperListener *listener)
{
    // The set holds plain pointers and owns none, so a listener must leave before it is destroyed,
    // as SipListener does.
    if (listener && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void SipHelper::removeListener(SipHelperListener *listener)
{
    m_listeners.removeAll(listener);
}

} // namespace zara::calling
