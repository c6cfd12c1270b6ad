#pragma once

#include "calling/native/phone_config.h"
#include "platform/channels/binary_messenger.h"
#include "platform/channels/method_call.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {
class BinaryMessenger;
class MethodChannel;
} // namespace zara

namespace zara::calling {

enum class HoldState { ACTIVE, LOCAL_HOLD, REMOTE_HOLD };

// The program's side of the native VoIP SDK on the method channel "com.voip.sdk.channel" (logic
// layer): sends the program's requests and turns the SDK's messages into callbacks of its
// holders. Every message is kept as the last one; register and unregister run it once more, so
// a repeated "registered" or "unregistered" is absorbed by the registered mark. Nothing on the
// desktop serves the channel, so every request fails there.
class SipWrapper final
{
public:
    static constexpr const char *channelName = "com.voip.sdk.channel";

    struct Holders
    {
        std::function<void()> onRegistered;
        std::function<void()> onRegistrationFailed;
        std::function<void()> onUnregistered;
        std::function<void(const QString &number, const QString &name)> onConnected;
        std::function<void()> onDisconnected;
        std::function<void(bool up)> onNetwork;
        std::function<void(HoldState)> onHold;
        std::function<void(const QString &number, const QString &name, bool flag)> onIncoming;
    };

    // `messenger`: the application's end of the channel connection.
    explicit SipWrapper(BinaryMessenger *messenger);
    ~SipWrapper();

    Holders &holders() { return m_holders; }
    bool isRegistered() const { return m_registered; }
    bool hasChannel() const { return m_channel != nullptr; }

    // Opens the channel and handles the SDK's messages, unless it is open already.
    void init();
    // Stops handling messages, drops the channel and clears the registered mark.
    void destroy();

    void registerAccount(const QString &target, const QString &user, const QString &password,
                         const QString &authUser, const QString &displayUser);
    void unregisterAccount();
    // Throws when the channel is gone (the request cannot be sent).
    void startCall(const QString &number);
    // Reports the disconnection at once, without waiting for the SDK.
    void endCall();
    void pickUpCall();
    void mute(bool on);
    void setConfigs(const PhoneConfig &config);
    // The SDK's configuration; a new record without a channel. Throws when the SDK does not
    // answer or its answer cannot be read.
    QCoro::Task<PhoneConfig> getConfigs();

private:
    void onMessage(MethodCall message);
    void dispatch();
    void send(const QString &method, const QVariant &argument = {});

    QPointer<BinaryMessenger> m_messenger;
    std::unique_ptr<MethodChannel> m_channel;
    Holders m_holders;
    bool m_registered = false;
    std::optional<MethodCall> m_last;
};

} // namespace zara::calling
