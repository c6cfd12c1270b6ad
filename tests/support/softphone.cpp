/*
 * Runs baresip as a child process and measures the sound it recorded. start() writes its
 * configuration into the temporary folder, launches it, connects the control socket and waits for
 * the registration. From then on readControl() sorts what arrives on that socket into events and
 * responses, and command() and waitForEvent() poll those two lists inside waitUntil(). heard()
 * takes another path: it reads the newest recording from disk and hands it to measureWav().
 */
#include "support/softphone.h"

#include "support/async.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace zara::test {

HeardAudio measureWav(const QString &path, double seconds)
{
    // Returned as it is, at -200 dB and 0 Hz, when the file cannot be opened or is not usable
    // 16-bit PCM.
    HeardAudio heard;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return heard;
    const QByteArray data = file.readAll();
    // RIFF header, then chunks: "fmt " (format, channels, rate, ..., bits) and "data".
    int channels = 0;
    int rate = 0;
    int bits = 0;
    // The first chunk follows the 12 bytes of "RIFF", the file size and "WAVE".
    qsizetype at = 12;
    qsizetype samplesAt = -1;
    while (at + 8 <= data.size()) {
        const QByteArray id = data.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(data.constData() + at + 4);
        // The chunk's payload starts at +8: format at +8, channels at +10, rate at +12, bits at
        // +22. The bound of 24 bytes covers the last of these reads.
        if (id == "fmt " && at + 24 <= data.size()) {
            channels = qFromLittleEndian<quint16>(data.constData() + at + 10);
            rate = int(qFromLittleEndian<quint32>(data.constData() + at + 12));
            bits = qFromLittleEndian<quint16>(data.constData() + at + 22);
        } else if (id == "data") {
            // The chunk's size field is ignored here: the samples are taken to run to the end of
            // the file.
            samplesAt = at + 8;
            break;
        }
        // RIFF pads chunks to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (samplesAt < 0 || channels <= 0 || rate <= 0 || bits != 16)
        return heard;
    const qsizetype frameBytes = 2 * channels;
    // The division drops a frame that is only partly written: 4002 bytes of 16-bit stereo give
    // 1000 frames.
    const qsizetype frames = (data.size() - samplesAt) / frameBytes;
    heard.totalSeconds = double(frames) / rate;
    // A recording shorter than `seconds` is measured whole, and totalSeconds is already set if
    // nothing remains to measure.
    const qsizetype wanted = std::min<qsizetype>(frames, qsizetype(seconds * rate));
    if (wanted <= 0)
        return heard;
    double energy = 0;
    int crossings = 0;
    int sign = 0;
    for (qsizetype i = frames - wanted; i < frames; ++i) {
        const qint16 sample =
            qFromLittleEndian<qint16>(data.constData() + samplesAt + i * frameBytes);
        energy += double(sample) * sample;
        // Samples within 300 of zero count as neither sign and leave the last one in place, so
        // faint noise around zero adds no crossings.
        const int now = sample > 300 ? 1 : sample < -300 ? -1 : 0;
        if (now != 0 && sign != 0 && now != sign)
            ++crossings;
        if (now != 0)
            sign = now;
    }
    const double rms = std::sqrt(energy / double(wanted)) / 32768.0;
    // Digital silence has no logarithm, so it gets the fixed floor. A full-scale sine has an RMS
    // of about 0.707 and comes out near -3 dB.
    heard.levelDb = rms > 0 ? 20 * std::log10(rms) : -200;
    // A sine crosses zero twice a period: 2000 crossings in 48000 frames at 48 kHz give 2000 / 2 *
    // 48000 / 48000 = 1000 Hz.
    heard.frequencyHz = crossings / 2.0 * rate / double(wanted);
    return heard;
}

Softphone::Softphone(Options options)
    : m_options(std::move(options))
{
    // Puts standard error into the same stream as standard output, so log() gets both from one
    // readAll().
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(&m_control, &QTcpSocket::readyRead, [this] { readControl(); });
}

Softphone::~Softphone()
{
    m_control.abort();
    if (m_process.state() != QProcess::NotRunning) {
        // Asks the process to end first and kills it only after three seconds, so the destructor
        // can block for about five seconds at worst.
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
}

bool Softphone::start()
{
    const QString dir = m_dir.path();
    // snd_path in the configuration below points here, and heard() looks for the recordings in it.
    QDir(dir).mkpath(QStringLiteral("recordings"));
    QFile config(dir + QStringLiteral("/config"));
    QFile accounts(dir + QStringLiteral("/accounts"));
    if (!config.open(QIODevice::WriteOnly) || !accounts.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the softphone's configuration");
        return false;
    }
    // ALSA's "null" device takes the decoded audio at the pace of a real one; ausine only
    // makes 48 kHz stereo, so the source is resampled for G.711.
    const QString text = QStringLiteral("poll_method epoll\n"
                                        "sip_listen 127.0.0.1:%1\n"
                                        "net_interface 127.0.0.1\n"
                                        "audio_player alsa,null\n"
                                        "audio_alert alsa,null\n"
                                        "audio_source ausine,%2\n"
                                        "ausrc_srate 48000\n"
                                        "ausrc_channels 2\n"
                                        "rtp_ports %3-%4\n"
                                        "module_path /usr/lib/baresip/modules\n"
                                        "module g711.so\n"
                                        "module opus.so\n"
                                        "module alsa.so\n"
                                        "module ausine.so\n"
                                        "module sndfile.so\n"
                                        "module_app account.so\n"
                                        "module_app menu.so\n"
                                        "module_app ctrl_tcp.so\n"
                                        "ctrl_tcp_listen 127.0.0.1:%5\n"
                                        "snd_path %6/recordings\n")
                             .arg(m_options.sipPort)
                             .arg(m_options.toneHz)
                             .arg(m_options.rtpPortLow)
                             .arg(m_options.rtpPortHigh)
                             .arg(m_options.controlPort)
                             .arg(dir);
    config.write(text.toUtf8());
    // Closing flushes the file; both files must be complete on disk before baresip starts and
    // reads them.
    config.close();
    // The password is the user name followed by "pw", so the SIP server has to know the account
    // under the same rule. The codecs keep the order of the options.
    accounts.write(QStringLiteral("<sip:%1@127.0.0.1>;auth_pass=%1pw;regint=300;"
                                  "answermode=auto;audio_codecs=%2\n")
                       .arg(m_options.user, m_options.codecs.join(QLatin1Char(',')))
                       .toUtf8());
    accounts.close();

    m_process.start(QStringLiteral("baresip"), {QStringLiteral("-f"), dir});
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("baresip did not start: ") + m_process.errorString();
        return false;
    }
    // baresip may not be listening yet. A refused attempt puts the socket back into the
    // unconnected state, and the next poll tries again until the time runs out.
    const bool connected = waitUntil(
        [&] {
            if (m_control.state() == QAbstractSocket::UnconnectedState)
                m_control.connectToHost(QStringLiteral("127.0.0.1"),
                                        quint16(m_options.controlPort));
            return m_control.state() == QAbstractSocket::ConnectedState;
        },
        5000);
    if (!connected) {
        m_error = QStringLiteral("no control connection: ") + log();
        return false;
    }
    // The registration may be done before the control connection is; its log line tells.
    if (!waitUntil(
            [&] {
                return eventCount(QStringLiteral("REGISTER_OK")) > 0 ||
                       log().contains(QStringLiteral("} 200 OK"));
            },
            5000)) {
        m_error = QStringLiteral("not registered: ") + log();
        return false;
    }
    return true;
}

void Softphone::readControl()
{
    // TCP may split a message or join several, so the bytes are gathered in m_buffer and an
    // incomplete rest waits there for the next readyRead.
    m_buffer += m_control.readAll();
    // Netstrings: "<length>:<json>,".
    for (;;) {
        const qsizetype colon = m_buffer.indexOf(':');
        if (colon < 0)
            return;
        bool ok = false;
        const qsizetype length = m_buffer.left(colon).toLongLong(&ok);
        if (!ok) {
            // Without a readable length the start of the next message cannot be found, so
            // everything buffered is dropped.
            m_buffer.clear();
            return;
        }
        // The whole message must be there, with its closing comma: for `14:{"event":true},` the
        // colon is at 2 and 2 + 1 + 14 + 1 = 18 bytes are needed.
        if (m_buffer.size() < colon + 1 + length + 1)
            return;
        const QJsonObject message =
            QJsonDocument::fromJson(m_buffer.mid(colon + 1, length)).object();
        m_buffer.remove(0, colon + 1 + length + 1);
        // Text that is not a JSON object gives an empty one here, which has neither flag and is
        // dropped.
        if (message.value(QStringLiteral("event")).toBool())
            m_events.append(message);
        else if (message.value(QStringLiteral("response")).toBool())
            m_responses.append(message);
    }
}

// Returns false both when baresip answers that the command failed and when no answer comes in
// time.
bool Softphone::command(const QString &name, const QString &params, int timeoutMs)
{
    // Each command gets its own token, so a late answer to a command that timed out is not taken
    // for the answer to a later one.
    const QString token = QString::number(m_nextToken++);
    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("command"), name},
                                                      {QStringLiteral("params"), params},
                                                      {QStringLiteral("token"), token}})
                                .toJson(QJsonDocument::Compact);
    // The length counts the bytes of the UTF-8 JSON, not its characters, and leaves out the colon
    // and the comma.
    m_control.write(QByteArray::number(json.size()) + ':' + json + ',');
    bool ok = false;
    waitUntil(
        [&] {
            for (const QJsonObject &response : m_responses) {
                if (response.value(QStringLiteral("token")).toString() == token) {
                    ok = response.value(QStringLiteral("ok")).toBool();
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return ok;
}

std::optional<QJsonObject> Softphone::waitForEvent(const QString &type, int timeoutMs)
{
    std::optional<QJsonObject> found;
    waitUntil(
        [&] {
            // Searches from the oldest event and removes none: an event that came before the call
            // is found at once, and a second wait for the same type returns the first event again.
            // To await a further one, compare eventCount().
            for (const QJsonObject &event : m_events) {
                if (event.value(QStringLiteral("type")).toString() == type) {
                    found = event;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

int Softphone::eventCount(const QString &type) const
{
    return int(std::count_if(m_events.begin(), m_events.end(), [&](const QJsonObject &event) {
        return event.value(QStringLiteral("type")).toString() == type;
    }));
}

QString Softphone::digitsReceived() const
{
    QString digits;
    for (const QJsonObject &event : m_events) {
        // Only the start of a tone is read, so a digit is added once per start event, in order of
        // arrival.
        if (event.value(QStringLiteral("type")).toString() == QLatin1String("CALL_DTMF_START"))
            digits += event.value(QStringLiteral("param")).toString();
    }
    return digits;
}

HeardAudio Softphone::heard(double seconds) const
{
    // QDir::Time sorts the newest file first, so with several calls recorded the first entry is
    // the one written to last.
    const QFileInfoList recordings =
        QDir(m_dir.path() + QStringLiteral("/recordings"))
            .entryInfoList({QStringLiteral("*-dec.wav")}, QDir::Files, QDir::Time);
    if (recordings.isEmpty())
        return {};
    return measureWav(recordings.first().filePath(), seconds);
}

QString Softphone::log()
{
    // readAll() hands out only what is new since the last read. Keeping it in m_output lets
    // start() poll the log repeatedly and still find earlier lines.
    m_output += m_process.readAll();
    return QString::fromUtf8(m_output);
}

} // namespace zara::test
