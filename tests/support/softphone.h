#pragma once

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <optional>

namespace zara::test {

// Level and pitch of a stretch of recorded audio.
struct HeardAudio
{
    double levelDb = -200;   // RMS, dBFS
    double frequencyHz = 0;  // from zero crossings
    double totalSeconds = 0; // of the whole recording
};

// Reads a 16-bit PCM WAV file (its size taken from the file, as a recording still being
// written has no final header) and measures its last `seconds` of the first channel.
HeardAudio measureWav(const QString &path, double seconds);

// A real plain-RTP softphone far end for the telephony bed: baresip from Debian, registered to
// the bed's kamailio over UDP, sending a sine tone, recording what it decodes to WAV files and
// driven over its TCP control socket (netstring JSON). It answers incoming calls itself.
class Softphone
{
public:
    struct Options
    {
        QString user = QStringLiteral("carol");
        // baresip's names, e.g. "opus/48000/2" or "PCMU/8000/1"; its telephone events come
        // with every codec.
        QStringList codecs = {QStringLiteral("opus/48000/2"), QStringLiteral("PCMU/8000/1")};
        int toneHz = 1000;
        int sipPort = 5080;
        int rtpPortLow = 41000;
        int rtpPortHigh = 41099;
        int controlPort = 4444;
    };

    explicit Softphone(Options options);
    ~Softphone();
    Softphone(const Softphone &) = delete;
    Softphone &operator=(const Softphone &) = delete;

    // Starts baresip and waits until it is registered; false with `error()` set otherwise.
    bool start();
    QString error() const { return m_error; }
    const Options &options() const { return m_options; }

    // Sends one control command ("dial", "hangup", "sndcode", ...) and waits for its response.
    bool command(const QString &name, const QString &params = {}, int timeoutMs = 3000);
    // Waits until an event of `type` has arrived (counting from the start); its JSON.
    std::optional<QJsonObject> waitForEvent(const QString &type, int timeoutMs = 10000);
    int eventCount(const QString &type) const;
    // The digits of the telephone events it received, in order.
    QString digitsReceived() const;
    // What it decoded during the last `seconds` of the current call's recording. The recording
    // grows only while audio arrives: silence on the line leaves it as it was.
    HeardAudio heard(double seconds = 1.0) const;
    // What baresip wrote so far.
    QString log();

private:
    void readControl();

    Options m_options;
    QTemporaryDir m_dir;
    QProcess m_process;
    QTcpSocket m_control;
    QByteArray m_buffer;
    QList<QJsonObject> m_events;
    QList<QJsonObject> m_responses;
    QByteArray m_output;
    QString m_error;
    int m_nextToken = 1;
};

} // namespace zara::test
