#pragma once

#include "core/realtime/mqtt_event.h"
#include "core/realtime/mqtt_state.h"
#include "platform/bloc.h"
#include "platform/mqtt/mqtt_received_message.h"
#include "platform/tls_trust.h"

#include <QElapsedTimer>
#include <QSslConfiguration>
#include <functional>
#include <memory>

namespace zara {

class MqttClient;

// How patient the real-time connection is. The defaults are the product's; tests shorten them.
struct MQTTTiming
{
    int attempts = 3;
    int acknowledgeTimeoutMs = 5000;
    int firstReconnectDelayMs = 1000;
    int maxReconnectDelayMs = 60000;
    // A connection that stayed up this long resets the back-off to its first delay.
    int stableConnectionMs = 60000;
};

// The program's one MQTT connection to the backend's broker (application core). It connects
// with the configuration the backend hands out, subscribes to its one topic and turns every
// message into a state of its kind for the chat, campaign and calling screens; the tab rail
// shows isConnected. It never retries on its own: screens send ReconnectMQTTEvent, which waits
// a back-off (1 s, doubling to 60 s, at most one pending) before it tries again.
class MQTTBloc final : public Bloc<MQTTEvent, MQTTState>
{
public:
    using Timing = MQTTTiming;

    // currentUsername: the signed-in user's name, read at each connect (client identifier).
    // tls: the TLS configuration that verifies the broker's certificate.
    explicit MQTTBloc(std::function<QString()> currentUsername,
                      const QSslConfiguration &tls = trustedTlsConfiguration(),
                      Timing timing = Timing(), QObject *parent = nullptr);
    ~MQTTBloc() override;

    QString typeName() const override { return QStringLiteral("MQTTBloc"); }

    // The wait before the next ReconnectMQTTEvent tries again.
    int reconnectDelayMs() const { return m_reconnectDelayMs; }

private:
    QCoro::Task<> connectWith(MqttModel model);
    QCoro::Task<> reconnect();
    void disconnectClient();
    void onMessages(const QList<MqttReceivedMessage> &messages);

    std::function<QString()> m_currentUsername;
    QSslConfiguration m_tls;
    Timing m_timing;
    std::shared_ptr<MqttClient> m_client;
    // Bumped by every connect and disconnect: an older connect or a pending reconnect that
    // wakes up to a newer number gives up quietly.
    quint64 m_generation = 0;
    bool m_reconnectPending = false;
    // Set while we disconnect a client ourselves: its disconnection is no lost connection.
    bool m_disconnecting = false;
    int m_reconnectDelayMs = 0;
    QElapsedTimer m_connectedSince;
};

} // namespace zara
