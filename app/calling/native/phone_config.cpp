/*
 * Converts the phone configuration to and from the map of plain values sent over the channel.
 * toWire and fromWire use the same keys; numbers and flags pass as they are, while each codec list
 * is packed into one text by codecText and unpacked by readCodecText. The audio and video forms
 * share these two templates and differ only in the enum and the name table. Reading goes through
 * configValue, which separates an absent value, where the default stays, from one of the wrong
 * kind, which throws.
 */
#include "calling/native/phone_config.h"

#include <QStringList>
#include <iterator>
#include <stdexcept>

namespace zara::calling {

namespace {

// Indexed by the enum's value, so the order must follow AudioCodec exactly. No name may contain
// "-" or ";", which separate the parts of a codec text.
constexpr const char *kAudioCodecNames[] = {"GSM",  "PCMA",   "PCMU", "ILBC", "SPEEDX", "G729",
                                            "G722", "G722_1", "AMR",  "G723", "SILK",   "OPUS"};
// Must follow the order of VideoCodec in the same way.
constexpr const char *kVideoCodecNames[] = {"H264", "H263", "VP8"};

// N is deduced from the table passed in; the codec's value is used as the index without a check,
// so it must be a declared enumerator.
template <typename Codec, std::size_t N>
QString codecText(const QList<QPair<Codec, qint64>> &codecs, const char *const (&names)[N])
{
    QString text;
    for (const auto &[codec, priority] : codecs)
        text += QLatin1String(names[int(codec)]) + QLatin1Char('-') + QString::number(priority) +
                QLatin1Char(';');
    return text;
}

// Codec appears only in the return type, so callers have to name it, while N is deduced. The first
// bad entry throws and nothing read before it is returned.
template <typename Codec, std::size_t N>
QList<QPair<Codec, qint64>> readCodecText(const QString &text, const char *const (&names)[N])
{
    QList<QPair<Codec, qint64>> codecs;
    for (const QString &entry : text.split(QLatin1Char(';'))) {
        const QStringList parts = entry.split(QLatin1Char('-'));
        // The closing ";" leaves an empty last piece: "PCMU-1;" splits into "PCMU-1" and "", and
        // the latter has one part and is skipped. An empty text gives an empty list the same way.
        if (parts.size() != 2)
            continue;
        int index = -1;
        // Stops at the first match; the comparison is case-sensitive, so "pcmu" counts as unknown.
        for (std::size_t i = 0; i < N && index < 0; ++i) {
            if (parts[0] == QLatin1String(names[i]))
                index = int(i);
        }
        if (index < 0)
            throw std::invalid_argument("unknown codec: " + parts[0].toStdString());
        bool ok = false;
        const qint64 priority = parts[1].toLongLong(&ok, 10);
        if (!ok)
            throw std::invalid_argument("bad codec priority: " + parts[1].toStdString());
        // "PCMU-1;PCMA-2;PCMU-5" gives PCMU 5, then PCMA 2: the repeat overwrites the priority in
        // place and leaves the order alone.
        auto it = std::find_if(codecs.begin(), codecs.end(),
                               [index](const auto &entry) { return int(entry.first) == index; });
        if (it != codecs.end())
            it->second = priority;
        else
            codecs.append({Codec(index), priority});
    }
    return codecs;
}

// Returns null for a missing key and for a null value alike. Otherwise the pointer leads into map,
// which must stay alive and unchanged while it is used.
const QVariant *configValue(const QVariantMap &map, const char *key, QMetaType::Type kind)
{
    auto it = map.constFind(QLatin1String(key));
    if (it == map.constEnd() || it->isNull())
        return nullptr;
    const int type = it->typeId();
    // LongLong as the wanted kind stands for any of these four integer types, since a number may
    // arrive in a narrower one; a double is refused. Other kinds must match exactly, so the text
    // "true" is no bool.
    const bool integral = type == QMetaType::Int || type == QMetaType::LongLong ||
                          type == QMetaType::UInt || type == QMetaType::ULongLong;
    if ((kind == QMetaType::LongLong && !integral) || (kind != QMetaType::LongLong && type != kind))
        throw std::invalid_argument(std::string("wrong kind of value for ") + key);
    return &*it;
}

// Leaves field untouched when there is no value, which is how a default survives.
void readBool(const QVariantMap &map, const char *key, bool &field)
{
    if (const QVariant *v = configValue(map, key, QMetaType::Bool))
        field = v->toBool();
}

void readInt(const QVariantMap &map, const char *key, qint64 &field)
{
    if (const QVariant *v = configValue(map, key, QMetaType::LongLong))
        field = v->toLongLong();
}

// Gives an empty string when there is no value, which equals the default of the text fields and
// reads as an empty codec list.
QString readText(const QVariantMap &map, const char *key)
{
    const QVariant *v = configValue(map, key, QMetaType::QString);
    return v ? v->toString() : QString();
}

} // namespace

QString PhoneConfig::nameOf(AudioCodec codec)
{
    return QLatin1String(kAudioCodecNames[int(codec)]);
}

QString PhoneConfig::nameOf(VideoCodec codec)
{
    return QLatin1String(kVideoCodecNames[int(codec)]);
}

QString PhoneConfig::audioText(const QList<QPair<AudioCodec, qint64>> &codecs)
{
    return codecText(codecs, kAudioCodecNames);
}

QString PhoneConfig::videoText(const QList<QPair<VideoCodec, qint64>> &codecs)
{
    return codecText(codecs, kVideoCodecNames);
}

QList<QPair<AudioCodec, qint64>> PhoneConfig::readAudio(const QString &text)
{
    return readCodecText<AudioCodec>(text, kAudioCodecNames);
}

QList<QPair<VideoCodec, qint64>> PhoneConfig::readVideo(const QString &text)
{
    return readCodecText<VideoCodec>(text, kVideoCodecNames);
}

QVariantMap PhoneConfig::toWire() const
{
    // The qint64 fields are stored as LongLong, one of the types configValue accepts, so fromWire
    // can read this map back.
    QVariantMap map;
    map.insert(QStringLiteral("isSTUNEnabled"), stunEnabled);
    map.insert(QStringLiteral("STUNServer"), stunServer);
    map.insert(QStringLiteral("SipPort"), sipPort);
    map.insert(QStringLiteral("SignalingTransport"), signalingTransport);
    map.insert(QStringLiteral("ICEEnabled"), iceEnabled);
    map.insert(QStringLiteral("KeepAliveInterval"), keepAliveInterval);
    map.insert(QStringLiteral("InviteTimeout"), inviteTimeout);
    map.insert(QStringLiteral("HangupTimeout"), hangupTimeout);
    map.insert(QStringLiteral("RegisterTimeout"), registerTimeout);
    map.insert(QStringLiteral("isUseSRTP"), useSrtp);
    map.insert(QStringLiteral("audioCodecs"), audioText(audioCodecs));
    map.insert(QStringLiteral("videoCodecs"), videoText(videoCodecs));
    map.insert(QStringLiteral("isEnabledAutoSendRtpVideo"), autoSendRtpVideo);
    return map;
}

PhoneConfig PhoneConfig::fromWire(const QVariant &answer)
{
    PhoneConfig config;
    // A null answer gives the plain defaults, while a value of another type than QVariantMap
    // throws.
    if (answer.isNull())
        return config;
    if (answer.typeId() != QMetaType::QVariantMap)
        throw std::invalid_argument("the configuration is not a map");
    const QVariantMap map = answer.toMap();
    readBool(map, "isSTUNEnabled", config.stunEnabled);
    config.stunServer = readText(map, "STUNServer");
    readInt(map, "SipPort", config.sipPort);
    // The default here is 1, not 0 as for the other numbers, so a missing key leaves 1.
    readInt(map, "SignalingTransport", config.signalingTransport);
    readBool(map, "ICEEnabled", config.iceEnabled);
    readInt(map, "KeepAliveInterval", config.keepAliveInterval);
    readInt(map, "InviteTimeout", config.inviteTimeout);
    readInt(map, "HangupTimeout", config.hangupTimeout);
    readInt(map, "RegisterTimeout", config.registerTimeout);
    readBool(map, "isUseSRTP", config.useSrtp);
    // The text's kind is checked first, then its entries; an error from either step leaves
    // fromWire, and no partly filled configuration is returned.
    config.audioCodecs = readAudio(readText(map, "audioCodecs"));
    config.videoCodecs = readVideo(readText(map, "videoCodecs"));
    readBool(map, "isEnabledAutoSendRtpVideo", config.autoSendRtpVideo);
    return config;
}

} // namespace zara::calling
