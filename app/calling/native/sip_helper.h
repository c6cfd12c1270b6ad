#pragma once

#include "calling/native/sip_wrapper.h"
#include "calling/web_rtc/sip_call.h"
#include "calling/web_rtc/sip_helper_port.h"
#include "data/models/sip_account.h"

#include <QList>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara::calling {

// The SIP facade of the native ("tls") path (logic layer): configures the native VoIP SDK,
// registers, places, answers, mutes and ends calls through the bridge, keeps the registration,
// the engine's state and the current call, and tells its listeners of every change, in the
// order they joined, to a snapshot of the set.
class SipHelper final : public SipHelperPort
{
public:
    // `stunServer` is "host:port".
    SipHelper(BinaryMessenger *messenger, QString stunServer);
    ~SipHelper() override;

    // Configures the SDK for `account`. When the SDK answers no configuration (nothing serves
    // the channel), logs "SipHelper ERROR cannot start!: …" and stays connecting.
    QCoro::Task<> start(SipAccount account);
    // Registers the account stored by a successful start; nothing before one.
    void registerStored();
    void stop();

    void call(const QString &number) override;
    void hangUp() override;
    // Marks the call picked up, runs `picked` and asks the SDK to pick up.
    void pickUpCall(const std::function<void()> &picked = {});
    void mute();
    void unmute();

    const std::optional<SipCall> &currentCall() const { return m_current; }
    bool isIncoming() const { return m_incoming; }
    bool isMuted() const { return m_muted; }
    bool isRegistered() const { return m_register == SipRegistrationState::registered; }
    SipWrapper &wrapper() { return m_wrapper; }

    // SipHelperPort
    SipTransportState transportState() const override { return m_transport; }
    SipRegistrationState registerStatus() const override { return m_register; }
    void addListener(SipHelperListener *listener) override;
    void removeListener(SipHelperListener *listener) override;
    void registerAccount(const QString &server, const QString &username, const QString &password,
                         const QString &authUsername, const QString &displayName) override;
    void unregisterAccount() override;

private:
    void setHolders();
    void deliver(const SipCall &call);
    void setTransport(SipTransportState state);
    void setRegister(SipRegistrationState state);
    void onHold(HoldState hold);
    template <typename F> void notify(F &&f);

    SipWrapper m_wrapper;
    QString m_stunServer;
    std::optional<SipAccount> m_account;
    std::optional<SipCall> m_current;
    SipRegistrationState m_register = SipRegistrationState::none;
    SipTransportState m_transport = SipTransportState::none;
    bool m_onHold = false;
    bool m_muted = false;
    bool m_outgoing = false;
    bool m_incoming = false;
    bool m_pickedUp = false;
    QList<SipHelperListener *> m_listeners;
};

} // namespace zara::calling
