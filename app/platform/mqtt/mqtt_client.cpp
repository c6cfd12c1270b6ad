/*
 * Runs an MQTT session over a WebSocket. connectToBroker is a coroutine that opens a socket, sends
 * CONNECT and suspends in waitStep after each; socket and packet handlers wake it through
 * finishStep, and m_stepTimer wakes it when time runs out. Incoming bytes go through m_reader to
 * handlePacket, and a false answer from it drops the connection. m_generation identifies the
 * connect in force, so that an older one, once woken, stops without touching the state that now
 * belongs to another.
 */
#include "platform/mqtt/mqtt_client.h"

#include "platform/mqtt/mqtt_codec.h"

#include <QNetworkRequest>
#include <QWebSocket>
#include <QWebSocketHandshakeOptions>
#include <utility>

namespace zara {

// Suspends a connect until the next step of it (socket opened, CONNACK, closure) or until the
// step timer runs out. The waiter is resumed synchronously, so no step can slip in between.
struct MqttClient::StepAwaiter
{
    MqttClient *client;
    int timeoutMs;

    // A step reported before the wait began is taken at once, without suspending or starting the
    // timer.
    bool await_ready() const noexcept { return client->m_pendingStep.has_value(); }
    void await_suspend(std::coroutine_handle<> waiter) noexcept
    {
        client->m_stepWaiter = waiter;
        client->m_stepTimer.start(qMax(1, timeoutMs));
    }
    Step await_resume() noexcept
    {
        // The timer resumes the waiter without storing a step, so an empty m_pendingStep means
        // time ran out.
        const Step step = client->m_pendingStep.value_or(Step::TimedOut);
        client->m_pendingStep.reset();
        return step;
    }
};

MqttClient::MqttClient(const QSslConfiguration &tls, QObject *parent)
    : QObject(parent)
    , m_tls(tls)
{
    m_stepTimer.setSingleShot(true);
    connect(&m_stepTimer, &QTimer::timeout, this, [this]() {
        // The waiter is cleared before it is resumed, because the connect may store itself again
        // for its next step during that very call.
        if (auto waiter = std::exchange(m_stepWaiter, {}))
            waiter.resume();
    });
    connect(&m_pingTimer, &QTimer::timeout, this, [this]() {
        if (m_state == State::Connected)
            send(MqttCodec::pingRequest());
    });
}

MqttClient::~MqttClient()
{
    // Wake a connect that still waits, so that its coroutine ends instead of hanging.
    ++m_generation;
    // A waiting connect runs inside this call, while the members it reads still exist. It finds
    // the generation changed and answers false.
    finishStep(Step::Aborted);
    if (m_socket) {
        // Cut off first, so that the abort cannot call back into a client being destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

MqttClient::StepAwaiter MqttClient::waitStep(int timeoutMs)
{
    return StepAwaiter{this, timeoutMs};
}

void MqttClient::finishStep(Step step)
{
    // Stored before the resume, since await_resume reads it. With no waiter it stays for the next
    // waitStep.
    m_pendingStep = step;
    if (auto waiter = std::exchange(m_stepWaiter, {})) {
        m_stepTimer.stop();
        waiter.resume();
    }
}

QCoro::Task<bool> MqttClient::connectToBroker(MqttConnectOptions options)
{
    // End whatever ran before: an earlier connect answers false, a connection is closed.
    if (m_state != State::Disconnected || m_socket)
        disconnectFromBroker();
    // Suppose a first connect holds 5 and a second one starts. disconnectFromBroker raises the
    // number to 6 and wakes the first, which sees 6 instead of 5 and answers false; the second
    // then takes 7.
    const quint64 generation = ++m_generation;
    m_error.clear();
    m_state = State::Connecting;

    // Zero or a negative number still gives one attempt.
    const int attempts = qMax(1, options.attempts);
    for (int attempt = 1; attempt <= attempts; ++attempt) {
        // A step left over from the previous attempt would otherwise be taken as the outcome of
        // this one.
        m_pendingStep.reset();
        openSocket(options);
        Step step = co_await waitStep(options.openTimeoutMs);
        // Must follow every wait, before any member is changed: the socket and state may already
        // belong to a newer connect.
        if (generation != m_generation)
            co_return false;
        if (step != Step::Opened) {
            // A WebSocket that cannot be opened ends the connect without further attempts.
            if (step == Step::TimedOut)
                m_error = QStringLiteral("the WebSocket did not open in time");
            retireSocket(false);
            m_state = State::Disconnected;
            co_return false;
        }

        m_pendingStep.reset();
        send(MqttCodec::connect(options));
        step = co_await waitStep(options.acknowledgeTimeoutMs);
        if (generation != m_generation)
            co_return false;
        if (step == Step::Accepted) {
            m_state = State::Connected;
            // A keep-alive of 60 sends a ping every 60000 ms; 0 sends none.
            if (options.keepAliveSeconds > 0) {
                m_pingTimer.start(options.keepAliveSeconds * 1000);
            }
            Q_EMIT connected();
            // A slot of connected() may have disconnected again, so the answer comes from the
            // state as it is now.
            co_return m_state == State::Connected;
        }
        if (step == Step::Refused || step == Step::Aborted) {
            retireSocket(false);
            m_state = State::Disconnected;
            co_return false;
        }
        // No CONNACK in time, or the broker closed the socket: try again on a fresh one.
        if (step == Step::TimedOut)
            m_error = QStringLiteral("no CONNACK within %1 ms").arg(options.acknowledgeTimeoutMs);
        retireSocket(false);
    }
    m_state = State::Disconnected;
    co_return false;
}

void MqttClient::openSocket(const MqttConnectOptions &options)
{
    // Drops a partly received packet of the previous socket, which would corrupt the start of the
    // new stream.
    m_reader.reset();
    m_socketOpen = false;
    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    socket->setSslConfiguration(m_tls);
    connect(socket, &QWebSocket::connected, this, [this]() {
        m_socketOpen = true;
        if (m_state == State::Connecting)
            finishStep(Step::Opened);
    });
    connect(socket, &QWebSocket::disconnected, this, &MqttClient::onSocketClosed);
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, socket](QAbstractSocket::SocketError) {
                // Stored before onSocketClosed runs, which passes this text on as the reason when
                // a live connection is lost.
                m_error = socket->errorString();
                if (socket == m_socket)
                    onSocketClosed();
            });
    connect(socket, &QWebSocket::binaryMessageReceived, this, &MqttClient::onBytes);

    QWebSocketHandshakeOptions handshake;
    handshake.setSubprotocols(options.subprotocols);
    socket->open(QNetworkRequest(options.url), handshake);
}

// Lets go of the current WebSocket. A graceful retirement lets written bytes (DISCONNECT) and
// the close frame go out before the socket is deleted; otherwise the socket is aborted.
void MqttClient::retireSocket(bool graceful)
{
    m_pingTimer.stop();
    QWebSocket *socket = m_socket;
    m_socket = nullptr;
    m_socketOpen = false;
    if (!socket)
        return;
    // Without this, the close or abort below would come back through onSocketClosed and be taken
    // for a loss of the connection.
    socket->disconnect(this);
    if (graceful && socket->state() == QAbstractSocket::ConnectedState) {
        // The socket finishes its close on its own, even if this client is deleted meanwhile.
        socket->setParent(nullptr);
        socket->flush();
        connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
        // Limits the wait for the close to 3 seconds. The socket is the timer's context, so
        // nothing fires if it is deleted sooner.
        QTimer::singleShot(3000, socket, &QObject::deleteLater);
        socket->close();
    } else {
        socket->abort();
        // Deferred because this can run inside a signal of the same socket, for example from its
        // error handler.
        socket->deleteLater();
    }
}

void MqttClient::send(const QByteArray &bytes)
{
    if (m_socket && m_socketOpen)
        m_socket->sendBinaryMessage(bytes);
}

void MqttClient::subscribe(const QString &topic, int qos)
{
    // Nothing is queued: a subscription asked for outside a connection is dropped, so callers
    // subscribe after connected().
    if (m_state != State::Connected)
        return;
    const quint16 id = m_nextPacketId;
    // After 65535 comes 1, since MQTT does not allow packet id 0.
    m_nextPacketId = m_nextPacketId == 0xffff ? 1 : m_nextPacketId + 1;
    send(MqttCodec::subscribe(id, topic, qos));
}

void MqttClient::publish(const QString &topic, const QByteArray &payload, bool retain)
{
    // Sent at QoS 0, hence without a packet id or a wait for an acknowledgement; dropped when not
    // connected.
    if (m_state == State::Connected)
        send(MqttCodec::publish(topic, payload, 0, retain));
}

void MqttClient::disconnectFromBroker()
{
    const State was = m_state;
    ++m_generation;
    // Must come before retireSocket, after which send has no socket to write to.
    if (was == State::Connected)
        send(MqttCodec::disconnect());
    retireSocket(was == State::Connected);
    m_state = State::Disconnected;
    // Done once the socket and state are settled, because the waiting connect resumes inside this
    // call.
    if (was == State::Connecting)
        finishStep(Step::Aborted);
    if (was != State::Disconnected)
        Q_EMIT disconnected();
}

void MqttClient::onSocketClosed()
{
    if (m_state == State::Connecting) {
        // A failure before the socket opened ends the connect, while a close during the wait for
        // CONNACK lets it try again.
        finishStep(m_socketOpen ? Step::Closed : Step::OpenFailed);
        return;
    }
    if (m_state == State::Connected)
        connectionLost(m_error.isEmpty() ? QStringLiteral("the WebSocket closed") : m_error);
}

void MqttClient::connectionLost(const QString &reason)
{
    m_error = reason;
    if (m_state == State::Connecting) {
        // Retired before the step is reported: finishStep resumes the connect, which may open a
        // new socket at once, and retiring afterwards would drop that one.
        retireSocket(false);
        finishStep(Step::Closed);
        return;
    }
    retireSocket(false);
    const bool wasConnected = m_state == State::Connected;
    m_state = State::Disconnected;
    if (wasConnected)
        Q_EMIT disconnected();
}

void MqttClient::onBytes(const QByteArray &bytes)
{
    // Remembers which socket the bytes came from. Handling a packet can run slots that disconnect
    // or reconnect, and the loop must then stop. One message may carry several packets or part of
    // one; an unfinished packet waits in m_reader for more bytes.
    const QPointer<QWebSocket> socket = m_socket;
    m_reader.append(bytes);
    while (socket && socket == m_socket) {
        const std::optional<MqttPacket> packet = m_reader.next();
        if (!packet) {
            if (m_reader.failed())
                connectionLost(QStringLiteral("malformed packet: %1").arg(m_reader.error()));
            return;
        }
        if (!handlePacket(*packet)) {
            connectionLost(QStringLiteral("protocol violation by the broker (packet type %1)")
                               .arg(int(packet->type)));
            return;
        }
    }
}

// Section 3: what a client may receive. Anything else ends the connection.
bool MqttClient::handlePacket(const MqttPacket &packet)
{
    switch (packet.type) {
    case MqttPacketType::ConnAck: {
        const std::optional<int> code = MqttCodec::readConnAck(packet);
        if (!code)
            return false;
        if (m_state != State::Connecting)
            return true;
        if (*code != 0)
            m_error =
                QStringLiteral("the broker refused the connection (return code %1)").arg(*code);
        finishStep(*code == 0 ? Step::Accepted : Step::Refused);
        return true;
    }
    case MqttPacketType::Publish: {
        quint16 id = 0;
        std::optional<MqttReceivedMessage> message = MqttCodec::readPublish(packet, &id);
        if (!message)
            return false;
        // QoS 1 is answered with PUBACK and QoS 2 with PUBREC, whose PUBREL is answered below; QoS
        // 0 gets no answer. The answer goes out before the signal, since a slot may close the
        // connection.
        if (message->qos == 1)
            send(MqttCodec::acknowledge(MqttPacketType::PubAck, id));
        else if (message->qos == 2)
            send(MqttCodec::acknowledge(MqttPacketType::PubRec, id));
        Q_EMIT messagesReceived({std::move(*message)});
        return true;
    }
    case MqttPacketType::PubRel: {
        const std::optional<quint16> id = MqttCodec::readPacketId(packet);
        if (!id)
            return false;
        send(MqttCodec::acknowledge(MqttPacketType::PubComp, *id));
        return true;
    }
    // No state here depends on these answers, so their contents are not read.
    case MqttPacketType::PubAck:
    case MqttPacketType::PubRec:
    case MqttPacketType::PubComp:
    case MqttPacketType::SubAck:
    case MqttPacketType::UnsubAck:
    case MqttPacketType::PingResp:
        return true;
    default:
        return false;
    }
}

} // namespace zara
