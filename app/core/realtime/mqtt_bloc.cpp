/*
 * Runs one broker connection as a state machine: events start, retry or end it, and client signals
 * come back as further events. Connecting, whether asked for directly or after a back-off wait,
 * goes through connectWith, which replaces the client, waits for the broker and then subscribes.
 * The configuration travels inside the states, so a reconnect takes it from whatever state is
 * current. Since coroutines suspend while other events run, m_generation tells a resumed one
 * whether it is outdated, and m_alive whether the bloc still exists.
 */
#include "core/realtime/mqtt_bloc.h"

#include "core/realtime/mqtt_message_reader.h"
#include "platform/mqtt/mqtt_client.h"

#include <QDebug>
#include <QUrl>
#include <chrono>
#include <optional>
#include <qcoro/qcorotimer.h>

namespace zara {

namespace {

constexpr int kKeepAliveSeconds = 20;

// The broker's URL: "wss://" + server (a path in it stays), with the port replaced by the
// configured one. Nothing when the server names no host or the port is no port number.
std::optional<QUrl> brokerUrl(const MqttData &data)
{
    bool isNumber = false;
    const int port = data.servicePort.toInt(&isNumber, 10);
    if (!isNumber || port < 1 || port > 65535)
        return std::nullopt;
    // Strict parsing refuses a malformed server text instead of correcting it.
    QUrl url(QStringLiteral("wss://") + data.server, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    url.setPort(port);
    return url;
}

} // namespace

MQTTBloc::MQTTBloc(std::function<QString()> currentUsername, const QSslConfiguration &tls,
                   Timing timing, QObject *parent)
    : Bloc(MQTTInitial{}, parent)
    , m_currentUsername(std::move(currentUsername))
    , m_tls(tls)
    , m_timing(timing)
    , m_reconnectDelayMs(timing.firstReconnectDelayMs)
{
    on<MQTTConnect>([this](MQTTConnect e) -> QCoro::Task<> {
        // An explicit connect starts the back-off afresh; reconnect() calls connectWith directly,
        // so its doubled delay survives.
        m_reconnectDelayMs = m_timing.firstReconnectDelayMs;
        auto connecting = connectWith(std::move(e.mqttModel));
        co_await connecting;
    });
    on<ReconnectMQTTEvent>([this](ReconnectMQTTEvent) { return reconnect(); });
    on<MQTTDisconnect>([this](MQTTDisconnect) -> QCoro::Task<> {
        // The new number makes a connect still waiting for the broker, or a reconnect still
        // sleeping, give up when it resumes. The configuration stays in the state, so a later
        // ReconnectMQTTEvent can still use it.
        ++m_generation;
        disconnectClient();
        emit(MQTTDisconnected{mqttModelOf(state()), false});
        co_return;
    });
    on<MQTTClearConfiguration>([this](MQTTClearConfiguration) -> QCoro::Task<> {
        ++m_generation;
        disconnectClient();
        m_reconnectDelayMs = m_timing.firstReconnectDelayMs;
        // Unlike MQTTDisconnect, this replaces the stored configuration with a default one.
        emit(MQTTInitial{});
        co_return;
    });
    on<MQTTConnectedEvent>([this](MQTTConnectedEvent) -> QCoro::Task<> {
        // The connection may have ended before this event is handled, so the client is asked again
        // before the state says connected.
        if (m_client && m_client->state() == MqttClient::State::Connected)
            emit(MQTTConnected{mqttModelOf(state()), true});
        co_return;
    });
    on<MQTTConnectionLost>([this](MQTTConnectionLost) -> QCoro::Task<> {
        // With the defaults, a connection lost after 60 s or more makes the next wait 1 s again;
        // one lost after 10 s keeps the grown delay.
        if (m_connectedSince.isValid() && m_connectedSince.elapsed() >= m_timing.stableConnectionMs)
            m_reconnectDelayMs = m_timing.firstReconnectDelayMs;
        emit(MQTTDisconnected{mqttModelOf(state()), false});
        co_return;
    });
    on<MQTTOnMessageSocialChat>([this](MQTTOnMessageSocialChat e) -> QCoro::Task<> {
        // The message state repeats the previous state's configuration and isConnected, so an
        // arriving message neither loses the configuration nor changes the connection flag. The
        // three handlers below do the same.
        emit(MQTTMessageSocialChat{std::move(e.topic), std::move(e.payload), mqttModelOf(state()),
                                   isConnectedOf(state())});
        co_return;
    });
    on<MQTTOnMessageInternalChat>([this](MQTTOnMessageInternalChat e) -> QCoro::Task<> {
        emit(MQTTMessageInternalChat{std::move(e.topic), std::move(e.payload), mqttModelOf(state()),
                                     isConnectedOf(state())});
        co_return;
    });
    on<MQTTOnMessageCampaign>([this](MQTTOnMessageCampaign e) -> QCoro::Task<> {
        emit(MQTTMessageCampaign{std::move(e.topic), std::move(e.payload), mqttModelOf(state()),
                                 isConnectedOf(state())});
        co_return;
    });
    on<MQTTOnMessageCall>([this](MQTTOnMessageCall e) -> QCoro::Task<> {
        emit(MQTTMessageCall{std::move(e.topic), std::move(e.payload), mqttModelOf(state()),
                             isConnectedOf(state())});
        co_return;
    });
}

MQTTBloc::~MQTTBloc()
{
    ++m_generation;
    disconnectClient();
}

// Emits MQTTConnecting first, which puts the new configuration into the state; the error states
// below read it back from there, so a failed connect can be retried.
QCoro::Task<> MQTTBloc::connectWith(MqttModel model)
{
    const quint64 generation = ++m_generation;
    const std::weak_ptr<bool> alive = m_alive;
    emit(MQTTConnecting{model, true});

    // The previous client goes first, so that nothing it still receives is delivered twice.
    disconnectClient();

    const std::optional<QUrl> url = brokerUrl(model.data);
    if (!url) {
        emit(MQTTError{mqttErrorMessage(), mqttModelOf(state()), false});
        co_return;
    }

    MqttConnectOptions options;
    options.url = *url;
    // An empty m_currentUsername function is allowed and leaves just the prefix as client
    // identifier.
    options.clientId =
        QStringLiteral("zara_client_") + (m_currentUsername ? m_currentUsername() : QString());
    options.username = model.data.username;
    options.password = model.data.password;
    options.will = MqttWill{model.data.topic, QByteArray(), 1, false};
    // With a clean session the broker remembers no subscriptions, which is why each successful
    // connect subscribes again.
    options.cleanSession = true;
    options.keepAliveSeconds = kKeepAliveSeconds;
    options.attempts = m_timing.attempts;
    options.acknowledgeTimeoutMs = m_timing.acknowledgeTimeoutMs;

    // The last reference may go while the client is still emitting a signal, so deletion is left
    // to the event loop.
    const std::shared_ptr<MqttClient> client(new MqttClient(m_tls),
                                             [](MqttClient *c) { c->deleteLater(); });
    m_client = client;
    MqttClient *raw = client.get();
    // The handlers compare raw with m_client, so late signals from a replaced client are ignored.
    QObject::connect(raw, &MqttClient::disconnected, this, [this, raw]() {
        qDebug().noquote() << QStringLiteral("[MQTT] Đã bị ngắt kết nối");
        if (m_client.get() == raw && !m_disconnecting)
            add(MQTTConnectionLost{});
    });
    QObject::connect(raw, &MqttClient::connected, this, [this, raw]() {
        if (m_client.get() == raw)
            add(MQTTConnectedEvent{});
    });
    QObject::connect(raw, &MqttClient::messagesReceived, this,
                     [this, raw](const QList<MqttReceivedMessage> &messages) {
                         if (m_client.get() == raw)
                             onMessages(messages);
                     });

    bool accepted = false;
    // An exception while connecting counts as a refusal and ends in the same MQTTError.
    try {
        auto connecting = client->connectToBroker(std::move(options));
        accepted = co_await connecting;
    } catch (...) {
        accepted = false;
    }
    // After the wait, alive must be tested first, because m_generation is itself a member. A newer
    // number means that a later connect or disconnect now owns the state, so nothing is emitted
    // here.
    if (alive.expired() || generation != m_generation)
        co_return;
    // The connection may have dropped between acceptance and resumption, so both are checked.
    if (accepted && client->state() == MqttClient::State::Connected) {
        client->subscribe(model.data.topic, 0);
        m_connectedSince.start();
        emit(MQTTConnected{std::move(model), true});
    } else {
        emit(MQTTError{mqttErrorMessage(), mqttModelOf(state()), false});
    }
}

QCoro::Task<> MQTTBloc::reconnect()
{
    if (m_reconnectPending)
        co_return;
    // Requests arriving during the wait or the connect are dropped, not queued. The flag stays set
    // even if the generation changes meanwhile, until the sleeper wakes.
    m_reconnectPending = true;
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = m_generation;
    const int delay = m_reconnectDelayMs;
    // The current delay is used now and the next one stored: 1000, 2000, 4000, up to 32000, then
    // 60000 because 64000 exceeds the cap.
    m_reconnectDelayMs = qMin(m_reconnectDelayMs * 2, m_timing.maxReconnectDelayMs);

    co_await QCoro::sleepFor(std::chrono::milliseconds(delay));
    if (alive.expired())
        co_return;
    if (generation == m_generation && !isClosed()) {
        auto connecting = connectWith(mqttModelOf(state()));
        co_await connecting;
        if (alive.expired())
            co_return;
    }
    m_reconnectPending = false;
}

// Disconnects the current client; its disconnected callback writes its line but reports no lost
// connection, and nothing it receives from now on is read.
void MQTTBloc::disconnectClient()
{
    if (!m_client)
        return;
    MqttClient *client = m_client.get();
    // The flag covers a disconnected signal emitted during the call, which would otherwise queue
    // MQTTConnectionLost.
    m_disconnecting = true;
    client->disconnectFromBroker();
    m_disconnecting = false;
    QObject::disconnect(client, &MqttClient::messagesReceived, this, nullptr);
    QObject::disconnect(client, &MqttClient::connected, this, nullptr);
}

void MQTTBloc::onMessages(const QList<MqttReceivedMessage> &messages)
{
    MqttMessageReader::Result result = MqttMessageReader::read(messages);
    if (result.event)
        add(std::move(*result.event));
    else
        qDebug().noquote() << result.debugLine;
}

} // namespace zara
