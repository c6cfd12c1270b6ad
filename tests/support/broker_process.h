#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace zara::test {

// A real MQTT 3.1.1 broker on a secure WebSocket (aedes under node, tests/support/broker),
// listening on a loopback port with a certificate issued by a test CA made for this broker, and
// one user name and password. The broker reports what it sees (WebSocket handshakes, CONNECT
// packets with every field, subscriptions, publications, pings, disconnections) as events that
// a test can wait for. Its node modules come from scripts/setup.
class BrokerProcess final
{
public:
    struct Options
    {
        QString user = QStringLiteral("agent");
        QString password = QStringLiteral("s3cr3t-pa55");
        // 0 picks a free port; a restarted broker passes its previous port.
        quint16 port = 0;
        // Accept WebSockets but answer no MQTT packet (a broker that never acknowledges).
        bool mute = false;
    };

    BrokerProcess();
    ~BrokerProcess();
    BrokerProcess(const BrokerProcess &) = delete;
    BrokerProcess &operator=(const BrokerProcess &) = delete;

    // Starts the broker and waits (bounded) until it listens; false with error() otherwise.
    bool start();
    bool start(const Options &options);
    // Ends the broker and waits for it to exit. The port stays known for a restart.
    void stop();
    bool isRunning() const;

    quint16 port() const { return m_port; }
    const Options &options() const { return m_options; }
    QString error() const { return m_error; }

    // A TLS configuration that trusts this broker's CA (and verifies the peer).
    QSslConfiguration clientTls() const;

    // Ends open WebSockets abruptly, as a network failure would: every one, or only the one of
    // the MQTT client with that identifier.
    void dropConnections(const QString &clientId = {});

    // Publishes payload on topic (QoS 0) from the broker itself, as a backend would; a
    // "published" event follows once it is out.
    void publish(const QString &topic, const QByteArray &payload);

    // Every event seen since start (or since the last clearEvents()).
    QList<QJsonObject> events(const QString &kind = {}) const;
    void clearEvents();
    // Waits (bounded) for an event of that kind which satisfies pred.
    std::optional<QJsonObject>
    waitForEvent(const QString &kind, const std::function<bool(const QJsonObject &)> &pred = {},
                 int timeoutMs = 20000);

private:
    bool makeCertificates();
    void readOutput();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    Options m_options;
    quint16 m_port = 0;
    QString m_error;
    QByteArray m_pending;
    QList<QJsonObject> m_events;
};

} // namespace zara::test
