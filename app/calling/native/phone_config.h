#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

namespace zara::calling {

enum class AudioCodec { GSM, PCMA, PCMU, ILBC, SPEEDX, G729, G722, G722_1, AMR, G723, SILK, OPUS };
enum class VideoCodec { H264, H263, VP8 };

// The native VoIP SDK's configuration as it crosses the "com.voip.sdk.channel" (logic layer):
// one field per wire key, the codec lists as codec → priority in insertion order.
struct PhoneConfig
{
    bool stunEnabled = false;
    QString stunServer;
    qint64 sipPort = 0;
    qint64 signalingTransport = 1;
    bool iceEnabled = false;
    qint64 keepAliveInterval = 0;
    qint64 inviteTimeout = 0;
    qint64 hangupTimeout = 0;
    qint64 registerTimeout = 0;
    bool useSrtp = false;
    QList<QPair<AudioCodec, qint64>> audioCodecs;
    QList<QPair<VideoCodec, qint64>> videoCodecs;
    bool autoSendRtpVideo = false;

    bool operator==(const PhoneConfig &) const = default;

    // The map that "setConfigs" sends, codecs as codec texts.
    QVariantMap toWire() const;
    // Reads the answer of "getConfigs": a missing key keeps the new record's value; a value of
    // the wrong kind, an unknown codec or a bad priority throws std::invalid_argument.
    static PhoneConfig fromWire(const QVariant &answer);

    // "PCMU-1;PCMA-2;": name, "-", priority and ";" per entry, in order.
    static QString audioText(const QList<QPair<AudioCodec, qint64>> &codecs);
    static QString videoText(const QList<QPair<VideoCodec, qint64>> &codecs);
    // Entries that are not "name-priority" are skipped; a codec named twice keeps its first place
    // and its last priority. Throws std::invalid_argument for an unknown name or a bad priority.
    static QList<QPair<AudioCodec, qint64>> readAudio(const QString &text);
    static QList<QPair<VideoCodec, qint64>> readVideo(const QString &text);

    static QString nameOf(AudioCodec codec);
    static QString nameOf(VideoCodec codec);
};

} // namespace zara::calling
