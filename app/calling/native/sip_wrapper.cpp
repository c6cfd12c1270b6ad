/*
 * Translates between the program and the VoIP SDK over one method channel. Messages enter through
 * the channel's handler, are stored in m_last and are read by dispatch(), which calls the matching
 * holder. Requests leave through send() as tasks of their own, and their failures are logged
 * rather than returned. getConfigs() is the exception: its caller waits for the answer and gets
 * failures as exceptions. Empty holders are skipped, so an owner can detach from single events at
 * any time.
 */
#include "calling/native/sip_wrapper.h"

#include "calling/native/string_util.h"
#include "platform/channels/method_channel.h"
#include "platform/guarded_zone.h"

#include <QDebug>
#include <stdexcept>

namespace zara::calling {

SipWrapper::SipWrapper(BinaryMessenger *messenger)
    : m_messenger(messenger)
{
}

SipWrapper::~SipWrapper()
{
    destroy();
}

void SipWrapper::init()
{
    if (m_channel || !m_messenger)
        return;
    m_channel = std::make_unique<MethodChannel>(QLatin1String(channelName), m_messenger);
    m_channel->setMethodCallHandler([this](MethodCall message) -> QCoro::Task<MethodResult> {
        onMessage(std::move(message));
        co_return MethodResult::success();
    });
}

void SipWrapper::destroy()
{
    if (!m_channel)
        return;
    // The handler captures this object, so it is taken off before the channel is dropped.
    m_channel->setMethodCallHandler({});
    m_channel.reset();
    m_registered = false;
}

void SipWrapper::onMessage(MethodCall message)
{
    // Stored before it is read, because dispatch() works on m_last and the warning below needs the
    // method's name after the move.
    m_last = std::move(message);
    try {
        dispatch();
    } catch (const std::exception &error) {
        qWarning().noquote() << "SipWrapper: unreadable SDK message" << m_last->method << ':'
                             << error.what();
    }
}

void SipWrapper::dispatch()
{
    if (!m_last)
        return;
    const QString &method = m_last->method;
    const QVariant &args = m_last->arguments;
    if (method == QLatin1String("network_status")) {
        if (args.typeId() != QMetaType::Bool)
            throw std::invalid_argument("network_status without a boolean");
        if (m_holders.onNetwork)
            m_holders.onNetwork(args.toBool());
    } else if (method == QLatin1String("registered")) {
        // registerAccount() and unregisterAccount() also come through dispatch(), so an old
        // message can arrive here again without the SDK having sent it.
        if (m_registered)
            return;
        m_registered = true;
        if (m_holders.onRegistered)
            m_holders.onRegistered();
    } else if (method == QLatin1String("registration_failed")) {
        if (!m_registered && m_holders.onRegistrationFailed)
            m_holders.onRegistrationFailed();
    } else if (method == QLatin1String("unregistered")) {
        if (!m_registered)
            return;
        // Cleared before the holder runs. The holder can lead SipListener to register again, which
        // calls dispatch() with this same message; were the mark still set, that would recurse
        // without end.
        m_registered = false;
        if (m_holders.onUnregistered)
            m_holders.onUnregistered();
    } else if (method == QLatin1String("call_connected")) {
        if (args.typeId() != QMetaType::QString)
            throw std::invalid_argument("call_connected without a contact");
        const QString contact = args.toString();
        if (m_holders.onConnected)
            m_holders.onConnected(StringUtil::minifySipContact(contact),
                                  StringUtil::getNameSipContact(contact));
    } else if (method == QLatin1String("call_disconnected")) {
        if (m_holders.onDisconnected)
            m_holders.onDisconnected();
    } else if (method == QLatin1String("incoming_call")) {
        const QVariantList items = args.toList();
        // An argument that is no list converts to an empty one, so it is dropped here without the
        // exception that "call_connected" raises.
        if (items.size() < 2 || !m_holders.onIncoming)
            return;
        const QString contact = items[0].toString();
        // Compares text, so both the string "true" and a boolean true, which QVariant writes as
        // "true", set the flag.
        m_holders.onIncoming(StringUtil::minifySipContact(contact),
                             StringUtil::getNameSipContact(contact),
                             items[1].toString() == QLatin1String("true"));
    } else if (method == QLatin1String("on_hold_state")) {
        const QString state = args.toString();
        // Stays empty for an unknown text, so that it is not taken for one of the three states.
        std::optional<HoldState> hold;
        if (state == QLatin1String("active"))
            hold = HoldState::ACTIVE;
        else if (state == QLatin1String("local_hold"))
            hold = HoldState::LOCAL_HOLD;
        else if (state == QLatin1String("remote_hold"))
            hold = HoldState::REMOTE_HOLD;
        if (hold && m_holders.onHold)
            m_holders.onHold(*hold);
    }
    // "message_received", "message_status", "dtmf_received" and the rest are ignored.
}

void SipWrapper::send(const QString &method, const QVariant &argument)
{
    // Only startCall() lets this exception arise; the other requests test the channel first and
    // are skipped without one.
    if (!m_channel)
        throw std::runtime_error("the native VoIP channel is closed");
    // The task keeps its own copy, since destroy() may drop m_channel before the answer comes.
    MethodChannel channel = *m_channel;
    spawn(
        [channel, method, argument]() -> QCoro::Task<> {
            auto sending = channel.invokeMethod(method, argument);
            const MethodResult answer = co_await sending;
            if (!answer.isSuccess())
                qWarning().noquote() << "SipWrapper:" << method << "was not served";
        },
        QStringLiteral("native VoIP request"));
}

void SipWrapper::registerAccount(const QString &target, const QString &user,
                                 const QString &password, const QString &authUser,
                                 const QString &displayUser)
{
    if (m_channel) {
        // The SDK gets a list whose items are told apart by position alone, so the unused second
        // place must stay filled.
        send(QStringLiteral("register"), QStringList{target, QString(), user, password, authUser,
                                                     displayUser, QStringLiteral("600")});
    }
    dispatch();
}

void SipWrapper::unregisterAccount()
{
    // Runs before the request is sent, so the holders hear the repeated message first, and they
    // hear it even when the channel is closed.
    dispatch();
    if (m_channel)
        send(QStringLiteral("unregister"));
}

void SipWrapper::startCall(const QString &number)
{
    send(QStringLiteral("startAudioCall"), number);
}

void SipWrapper::endCall()
{
    if (m_channel)
        send(QStringLiteral("endCall"));
    // Called even without a channel, so a call can still be ended locally. The SDK's own
    // "call_disconnected" may call the holder a second time, so it must bear repetition.
    if (m_holders.onDisconnected)
        m_holders.onDisconnected();
}

void SipWrapper::pickUpCall()
{
    if (m_channel)
        send(QStringLiteral("pickUpCall"), false);
}

void SipWrapper::mute(bool on)
{
    if (m_channel)
        send(QStringLiteral("mute"), on);
}

void SipWrapper::setConfigs(const PhoneConfig &config)
{
    if (m_channel)
        send(QStringLiteral("setConfigs"), config.toWire());
}

QCoro::Task<PhoneConfig> SipWrapper::getConfigs()
{
    if (!m_channel) {
        // Without a channel the caller gets default settings and no error, so SipHelper::start()
        // goes on to connected.
        PhoneConfig fresh;
        co_return fresh;
    }
    // After the wait below only locals are used, so the channel may be closed in the meantime.
    MethodChannel channel = *m_channel;
    auto asking = channel.invokeMethod(QStringLiteral("getConfigs"));
    const MethodResult answer = co_await asking;
    if (answer.isNotImplemented())
        throw std::runtime_error("MissingPluginException(No implementation found for method "
                                 "getConfigs on channel com.voip.sdk.channel)");
    // The code "busy" with the message "no line" gives "PlatformException(busy, no line)", which
    // SipHelper::start() logs.
    if (answer.isError())
        throw std::runtime_error(
            ("PlatformException(" + answer.errorCode + ", " + answer.errorMessage + ")")
                .toStdString());
    PhoneConfig config = PhoneConfig::fromWire(answer.value);
    co_return config;
}

} // namespace zara::calling
