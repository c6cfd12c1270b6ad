/*
 * Runs an MQTT broker as a node child process and talks to it in lines of JSON: commands go to its
 * standard input, events come back on its standard output. Starting ends an earlier process, makes
 * certificates, launches the script and learns the port from the "listening" event. Output gathers
 * in m_pending until a line is complete and then joins m_events, which the event queries search.
 * m_process is null when no broker has been launched or after it was stopped, and commands are
 * then dropped silently.
 */
#include "support/broker_process.h"

#include "support/async.h"
#include "support/source_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSslCertificate>

namespace zara::test {

namespace {

constexpr int kStartTimeoutMs = 15000;

// The folder of the broker script in the source tree: the one CTest names in ZARA_SOURCE_DIR, or
// the one this build was configured from (by name: the compiler cache makes __FILE__ relative to
// the build folder).
QString brokerDir()
{
    // An unset and an empty variable both read as empty here, so either one falls back to the
    // configured source folder.
    const QByteArray fromEnv = qgetenv("ZARA_SOURCE_DIR");
    const QString source =
        fromEnv.isEmpty() ? QString::fromUtf8(buildSourceDir) : QString::fromLocal8Bit(fromEnv);
    return source + QStringLiteral("/tests/support/broker");
}

// Runs one openssl command with dir as its working folder, so the arguments can name files without
// a path. On failure *error gets the subcommand and its output; on success it is left untouched.
bool runOpenssl(const QString &dir, const QStringList &arguments, QString *error)
{
    QProcess openssl;
    openssl.setWorkingDirectory(dir);
    // openssl reports its errors on standard error; merging the channels lets readAll() below pick
    // them up.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // waitForFinished() is also false when the program could not be started, so a machine without
    // openssl ends here too.
    if (!openssl.waitForFinished(20000) || openssl.exitStatus() != QProcess::NormalExit ||
        openssl.exitCode() != 0) {
        *error = QStringLiteral("openssl %1 failed: %2")
                     .arg(arguments.value(0), QString::fromLocal8Bit(openssl.readAll()));
        return false;
    }
    return true;
}

} // namespace

BrokerProcess::BrokerProcess() = default;

BrokerProcess::~BrokerProcess()
{
    stop();
}

// Makes a test CA and a server certificate signed by it in a temporary folder, which QTemporaryDir
// removes along with this object. The folder is kept across restarts, so a TLS configuration taken
// from clientTls() earlier still fits a restarted broker.
bool BrokerProcess::makeCertificates()
{
    if (m_dir)
        return true;
    m_dir =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zara-broker-XXXXXX"));
    const QString dir = m_dir->path();
    // Shared by both requests: each makes a new P-256 key, and -nodes stores it unencrypted so
    // that nothing asks for a passphrase.
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"),
                            QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"),
                            QStringLiteral("-nodes")};
    QFile ext(dir + QStringLiteral("/server.ext"));
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    // Both names are listed so that a client verifying the peer can connect to localhost as well
    // as to 127.0.0.1.
    ext.write("subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
              "extendedKeyUsage=serverAuth\n");
    // Flushes the text to disk before the signing command below reads it.
    ext.close();
    // The order matters: the last command signs server.csr from the second with ca.key from the
    // first. The && chain stops at the first failure, so m_error keeps that command's output.
    return runOpenssl(dir,
                      QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                          QStringList{
                              QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                              QStringLiteral("-out"), QStringLiteral("ca.pem"),
                              QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                              QStringLiteral("/CN=Zara Broker Test CA"), QStringLiteral("-addext"),
                              QStringLiteral("basicConstraints=critical,CA:TRUE"),
                              QStringLiteral("-addext"),
                              QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                      &m_error) &&
           runOpenssl(dir,
                      QStringList{QStringLiteral("req")} + ec +
                          QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                      QStringLiteral("-out"), QStringLiteral("server.csr"),
                                      QStringLiteral("-subj"), QStringLiteral("/CN=localhost")},
                      &m_error) &&
           runOpenssl(dir,
                      {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                       QStringLiteral("server.csr"), QStringLiteral("-CA"),
                       QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                       QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
                       QStringLiteral("server.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-extfile"), QStringLiteral("server.ext")},
                      &m_error);
}

bool BrokerProcess::start()
{
    return start(Options());
}

bool BrokerProcess::start(const Options &options)
{
    // Comes first so that the old process can no longer add events to the lists cleared below.
    // m_port is not reset, which lets a caller pass port() in the options to get the same port
    // again.
    stop();
    m_options = options;
    m_error.clear();
    m_events.clear();
    m_pending.clear();
    if (!makeCertificates())
        return false;

    // The qualified name is needed because the local variable hides the function of the same name.
    const QString brokerDir = zara::test::brokerDir();
    if (!QFileInfo::exists(brokerDir + QStringLiteral("/node_modules/aedes"))) {
        m_error = QStringLiteral("the broker's node modules are missing in %1: run scripts/setup")
                      .arg(brokerDir);
        return false;
    }

    m_process = std::make_unique<QProcess>();
    m_process->setWorkingDirectory(brokerDir);
    // Standard error goes straight to the test's own, while standard output stays a pipe for the
    // events.
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments = {
        brokerDir + QStringLiteral("/broker.mjs"),
        QStringLiteral("--port=%1").arg(options.port),
        QStringLiteral("--cert=%1/server.pem").arg(m_dir->path()),
        QStringLiteral("--key=%1/server.key").arg(m_dir->path()),
        QStringLiteral("--user=%1").arg(options.user),
        QStringLiteral("--password=%1").arg(options.password),
    };
    if (options.mute)
        arguments << QStringLiteral("--mute");
    // Collects events whenever the event loop runs, even if no test is waiting for one.
    QObject::connect(m_process.get(), &QProcess::readyReadStandardOutput, m_process.get(),
                     [this]() { readOutput(); });
    m_process->start(QStringLiteral("node"), arguments);
    if (!m_process->waitForStarted(kStartTimeoutMs)) {
        m_error = QStringLiteral("node did not start: %1").arg(m_process->errorString());
        m_process.reset();
        return false;
    }
    // With port 0 only the broker knows which port it got, so the number is taken from its event
    // and not from the options.
    const auto listening = waitForEvent(QStringLiteral("listening"), {}, kStartTimeoutMs);
    if (!listening) {
        m_error = QStringLiteral("the broker did not listen in time");
        stop();
        return false;
    }
    m_port = quint16(listening->value(QStringLiteral("port")).toInt());
    return true;
}

void BrokerProcess::stop()
{
    if (!m_process)
        return;
    // waitForFinished() can still emit signals; cutting them first keeps readOutput() from running
    // during the shutdown. Output not yet read is lost, but m_events stays readable.
    QObject::disconnect(m_process.get(), nullptr, nullptr, nullptr);
    // The end of its input is the broker's cue to exit; if it has not done so after 3 seconds it
    // is killed.
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(3000)) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
    m_process.reset();
}

bool BrokerProcess::isRunning() const
{
    // The process object outlives a broker that exits by itself, so the pointer alone does not
    // tell.
    return m_process && m_process->state() == QProcess::Running;
}

QSslConfiguration BrokerProcess::clientTls() const
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Replaces the default CA list instead of extending it, so certificates from public CAs do not
    // pass with this configuration.
    if (m_dir)
        tls.setCaCertificates(QSslCertificate::fromPath(m_dir->path() + QStringLiteral("/ca.pem")));
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return tls;
}

void BrokerProcess::dropConnections(const QString &clientId)
{
    if (!m_process)
        return;
    QJsonObject command{{QStringLiteral("cmd"), QStringLiteral("drop")}};
    if (!clientId.isEmpty())
        command.insert(QStringLiteral("clientId"), clientId);
    // Compact JSON contains no line breaks, so the newline marks the end of the command.
    m_process->write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
}

void BrokerProcess::publish(const QString &topic, const QByteArray &payload)
{
    if (!m_process)
        return;
    // The payload travels as a JSON string and therefore has to be valid UTF-8; other bytes would
    // not arrive unchanged.
    const QJsonObject command{{QStringLiteral("cmd"), QStringLiteral("publish")},
                              {QStringLiteral("topic"), topic},
                              {QStringLiteral("payload"), QString::fromUtf8(payload)}};
    m_process->write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
}

QList<QJsonObject> BrokerProcess::events(const QString &kind) const
{
    if (kind.isEmpty())
        return m_events;
    QList<QJsonObject> selected;
    for (const QJsonObject &event : m_events) {
        if (event.value(QStringLiteral("event")).toString() == kind)
            selected.append(event);
    }
    return selected;
}

void BrokerProcess::clearEvents()
{
    m_events.clear();
}

// Searches m_events from the start on each check, so an event that came before the call also
// counts and the earliest match wins. Call clearEvents() first to wait for a new one. The event
// stays in the list; on timeout the result is empty.
std::optional<QJsonObject>
BrokerProcess::waitForEvent(const QString &kind,
                            const std::function<bool(const QJsonObject &)> &pred, int timeoutMs)
{
    std::optional<QJsonObject> found;
    waitUntil(
        [&]() {
            // Without a process the events already gathered are still searched.
            if (m_process)
                readOutput();
            for (const QJsonObject &event : std::as_const(m_events)) {
                if (event.value(QStringLiteral("event")).toString() == kind &&
                    (!pred || pred(event))) {
                    found = event;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

// Needs a non-null m_process. A read can end in the middle of a line: after one full line and half
// of another, one event is added and the half waits in m_pending for the next read.
void BrokerProcess::readOutput()
{
    m_pending += m_process->readAllStandardOutput();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        const QJsonDocument document = QJsonDocument::fromJson(line);
        // Lines that are not a JSON object are skipped, so stray text on standard output does no
        // harm.
        if (document.isObject())
            m_events.append(document.object());
    }
}

} // namespace zara::test
