#pragma once

#include "platform/mqtt/mqtt_connect_options.h"
#include "platform/mqtt/mqtt_packet_reader.h"
#include "platform/mqtt/mqtt_received_message.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <coroutine>
#include <optional>
#include <qcoro/qcorotask.h>

class QWebSocket;

namespace zara {

struct MqttPacket;

// A small MQTT 3.1.1 client over a WebSocket (OASIS MQTT 3.1.1, section 6), living on the UI
// thread's event loop: it connects with CONNECT/CONNACK, subscribes, receives PUBLISH (and
// acknowledges QoS 1 and 2), publishes at QoS 0, sends PINGREQ at the keep-alive interval while
// connected, and disconnects. It never reconnects on its own. The broker's certificate is
// verified against the TLS configuration given at construction.
//
// Lifetime: a client must not be destroyed while connectToBroker() is being awaited; call
// disconnectFromBroker() first, which ends a pending connect.
class MqttClient : public QObject
{
    Q_OBJECT
public:
    enum class State { Disconnected, Connecting, Connected };

    explicit MqttClient(const QSslConfiguration &tls = QSslConfiguration::defaultConfiguration(),
                        QObject *parent = nullptr);
    ~MqttClient() override;

    // Connects as the options say; answers true once CONNACK accepted the connection (and after
    // connected() was sent). A connect started while another runs ends the earlier one.
    QCoro::Task<bool> connectToBroker(MqttConnectOptions options);

    State state() const { return m_state; }
    // Why the last connect failed or the connection ended.
    QString errorString() const { return m_error; }

    void subscribe(const QString &topic, int qos);
    void publish(const QString &topic, const QByteArray &payload, bool retain = false);
    // Sends DISCONNECT and closes the WebSocket; ends a pending connect, which answers false.
    void disconnectFromBroker();

Q_SIGNALS:
    // CONNACK accepted the connection.
    void connected();
    // The connection ended, asked for or not.
    void disconnected();
    // One delivered message per signal.
    void messagesReceived(const QList<zara::MqttReceivedMessage> &messages);

private:
    enum class Step { Opened, OpenFailed, Accepted, Refused, Closed, Aborted, TimedOut };

    struct StepAwaiter;
    StepAwaiter waitStep(int timeoutMs);
    void finishStep(Step step);
    void openSocket(const MqttConnectOptions &options);
    void retireSocket(bool graceful);
    void send(const QByteArray &bytes);
    void onBytes(const QByteArray &bytes);
    bool handlePacket(const MqttPacket &packet);
    void onSocketClosed();
    void connectionLost(const QString &reason);

    QSslConfiguration m_tls;
    QPointer<QWebSocket> m_socket;
    bool m_socketOpen = false;
    MqttPacketReader m_reader;
    // The connect waiting for the next step, resumed directly by finishStep() or the timer.
    std::coroutine_handle<> m_stepWaiter;
    QTimer m_stepTimer;
    std::optional<Step> m_pendingStep;
    quint64 m_generation = 0;
    State m_state = State::Disconnected;
    QString m_error;
    QTimer m_pingTimer;
    quint16 m_nextPacketId = 1;
};

} // namespace zara
