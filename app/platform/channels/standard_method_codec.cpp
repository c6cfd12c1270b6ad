/*
 * Encodes QVariant trees into a compact little-endian byte form and decodes them again. Writer and
 * Reader mirror each other: a value is one tag byte followed by its payload, and lists and maps
 * recurse with a growing depth. The codec functions create a fresh Writer or Reader per message
 * and place values one after another, so both directions must keep the same field order. Decoding
 * ends with expectEnd, which turns leftover bytes into an error. Failures on either side are
 * thrown as ChannelCodecError.
 */
#include "platform/channels/standard_method_codec.h"

#include <QtEndian>
#include <cstring>
#include <limits>

namespace zara {

namespace {

// Kind tags of encoded values.
enum Tag : quint8 {
    TagNull = 0,
    TagTrue = 1,
    TagFalse = 2,
    TagInt32 = 3,
    TagInt64 = 4,
    TagDouble = 6,
    TagString = 7,
    TagBytes = 8,
    TagList = 12,
    TagMap = 13,
};

// First byte of an answer. The numbers overlap with TagNull and TagTrue, and only the position
// tells them apart: an envelope byte is read with tag(), never through value().
enum Envelope : quint8 { EnvelopeSuccess = 0, EnvelopeError = 1 };

// Deeper nesting than this is refused, so that a hostile message cannot exhaust the stack.
constexpr int MaxDepth = 64;

// Appends to one growing buffer. After a throw the buffer holds a partial message, so the callers
// take bytes only once all values are written.
class Writer
{
public:
    QByteArray bytes;

    void tag(quint8 t) { bytes.append(char(t)); }

    // Writes exactly sizeof(T) bytes, lowest first, whatever the host's byte order: qint32 5
    // becomes 05 00 00 00.
    template <typename T> void fixed(T v)
    {
        char raw[sizeof(T)];
        qToLittleEndian(v, raw);
        bytes.append(raw, sizeof(T));
    }

    void size(qsizetype n)
    {
        // Checked before the cast, which would otherwise wrap: a size of 4294967296 would be
        // written as 0 and the reader would take the payload for further values.
        if (n > qsizetype(std::numeric_limits<quint32>::max()))
            throw ChannelCodecError("Value too large for a channel message");
        fixed<quint32>(quint32(n));
    }

    // Length first, then the raw bytes: "hi" becomes 02 00 00 00 68 69.
    void blob(const QByteArray &b)
    {
        size(b.size());
        bytes.append(b);
    }

    void value(const QVariant &v, int depth = 0)
    {
        // The outermost value has depth 0, so depth 64 is still written and 65 is refused. Reader
        // uses the same limit, so what is written here can also be read back.
        if (depth > MaxDepth)
            throw ChannelCodecError("Value nested too deeply for a channel message");
        switch (v.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            tag(TagNull);
            return;
        case QMetaType::Bool:
            tag(v.toBool() ? TagTrue : TagFalse);
            return;
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            tag(TagInt32);
            fixed<qint32>(qint32(v.toInt()));
            return;
        // Unsigned 32-bit values take the 64-bit form because the upper half of their range does
        // not fit a qint32. They come back as qlonglong, not as their original type.
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
            tag(TagInt64);
            fixed<qint64>(v.toLongLong());
            return;
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            const qulonglong u = v.toULongLong();
            // The format has no unsigned kind; a larger number would come back negative.
            if (u > qulonglong(std::numeric_limits<qint64>::max()))
                throw ChannelCodecError("Integer too large for a channel message");
            tag(TagInt64);
            fixed<qint64>(qint64(u));
            return;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            quint64 raw;
            // The bit pattern is copied into an integer so that the byte order is handled as for
            // whole numbers. A float is widened first and returns as a double.
            std::memcpy(&raw, &d, sizeof raw);
            tag(TagDouble);
            fixed<quint64>(raw);
            return;
        }
        case QMetaType::QString:
            tag(TagString);
            // The length counts UTF-8 bytes, not characters, so the conversion has to come before
            // the size is taken.
            blob(v.toString().toUtf8());
            return;
        case QMetaType::QByteArray:
            tag(TagBytes);
            blob(v.toByteArray());
            return;
        case QMetaType::QVariantList:
        // A string list is written as a general list, so it is decoded as a QVariantList of texts.
        case QMetaType::QStringList: {
            const QVariantList list = v.toList();
            tag(TagList);
            size(list.size());
            for (const QVariant &item : list)
                value(item, depth + 1);
            return;
        }
        case QMetaType::QVariantMap:
        case QMetaType::QVariantHash: {
            // Going through QVariantMap gives hashes a fixed order by key, so equal content yields
            // equal bytes.
            const QVariantMap map = v.toMap();
            tag(TagMap);
            size(map.size());
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                // Keys are written as full tagged texts, alternating with their values; the count
                // above is of pairs, not of single values.
                value(it.key(), depth + 1);
                value(it.value(), depth + 1);
            }
            return;
        }
        default:
            throw ChannelCodecError(std::string("Value of type ") + v.typeName() +
                                    " cannot be sent on a channel");
        }
    }
};

// Walks forward through the bytes with one position. Each read first checks that enough bytes
// remain, then advances, so m_pos stays between 0 and the size.
class Reader
{
public:
    explicit Reader(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    bool atEnd() const { return m_pos == m_bytes.size(); }

    void expectEnd() const
    {
        if (!atEnd())
            throw ChannelCodecError("Unexpected bytes after the end of a channel message");
    }

    quint8 tag()
    {
        need(1);
        return quint8(m_bytes[m_pos++]);
    }

    template <typename T> T fixed()
    {
        need(sizeof(T));
        const T v = qFromLittleEndian<T>(m_bytes.constData() + m_pos);
        m_pos += sizeof(T);
        return v;
    }

    // A count of items or bytes; never more than the bytes that are left (every item takes at
    // least one byte), so a forged count cannot make the reader allocate or loop for nothing.
    qsizetype size()
    {
        const quint32 n = fixed<quint32>();
        if (qsizetype(n) > m_bytes.size() - m_pos)
            throw ChannelCodecError("Truncated channel message");
        return qsizetype(n);
    }

    QByteArray blob()
    {
        // size() has already compared the length with the bytes left, so no further check is
        // needed before the copy.
        const qsizetype n = size();
        QByteArray b = m_bytes.mid(m_pos, n);
        m_pos += n;
        return b;
    }

    QVariant value(int depth = 0)
    {
        if (depth > MaxDepth)
            throw ChannelCodecError("Channel message nested too deeply");
        switch (tag()) {
        case TagNull:
            return {};
        case TagTrue:
            return true;
        case TagFalse:
            return false;
        case TagInt32:
            return int(fixed<qint32>());
        case TagInt64:
            return qlonglong(fixed<qint64>());
        case TagDouble: {
            const quint64 raw = fixed<quint64>();
            double d;
            std::memcpy(&d, &raw, sizeof d);
            return d;
        }
        case TagString: {
            const QByteArray utf8 = blob();
            return QString::fromUtf8(utf8);
        }
        case TagBytes:
            return blob();
        case TagList: {
            const qsizetype n = size();
            QVariantList list;
            list.reserve(n);
            for (qsizetype i = 0; i < n; ++i)
                list.append(value(depth + 1));
            return list;
        }
        // The count is of pairs, and each pair takes at least two bytes, so a count that passes
        // size() can still run out; the next read then throws.
        case TagMap: {
            const qsizetype n = size();
            QVariantMap map;
            for (qsizetype i = 0; i < n; ++i) {
                const QVariant key = value(depth + 1);
                if (key.typeId() != QMetaType::QString)
                    throw ChannelCodecError("Channel map key is not a text");
                // The key was read in its own statement above, so here only value() moves the
                // position and the order of the arguments does not matter. A repeated key replaces
                // the earlier value.
                map.insert(key.toString(), value(depth + 1));
            }
            return map;
        }
        default:
            throw ChannelCodecError("Unknown value kind in a channel message");
        }
    }

    QString text()
    {
        const QVariant v = value();
        if (v.typeId() != QMetaType::QString)
            throw ChannelCodecError("Channel message holds no text where one is expected");
        return v.toString();
    }

private:
    void need(qsizetype n) const
    {
        // Compares with the remainder instead of adding n to m_pos, so the sum cannot overflow.
        if (n > m_bytes.size() - m_pos)
            throw ChannelCodecError("Truncated channel message");
    }

    // Only a reference: the byte array must outlive the Reader and stay unchanged while it is in
    // use.
    const QByteArray &m_bytes;
    qsizetype m_pos = 0;
};

} // namespace

QByteArray StandardMethodCodec::encodeValue(const QVariant &value)
{
    Writer w;
    w.value(value);
    return w.bytes;
}

QVariant StandardMethodCodec::decodeValue(const QByteArray &bytes)
{
    Reader r(bytes);
    QVariant v = r.value();
    r.expectEnd();
    return v;
}

QByteArray StandardMethodCodec::encodeMethodCall(const MethodCall &call)
{
    Writer w;
    // The name and the arguments follow each other without an envelope byte; decodeMethodCall
    // reads them in this order.
    w.value(call.method);
    w.value(call.arguments);
    return w.bytes;
}

MethodCall StandardMethodCodec::decodeMethodCall(const QByteArray &message)
{
    Reader r(message);
    MethodCall call;
    call.method = r.text();
    call.arguments = r.value();
    r.expectEnd();
    return call;
}

QByteArray StandardMethodCodec::encodeSuccess(const QVariant &value)
{
    Writer w;
    w.tag(EnvelopeSuccess);
    w.value(value);
    return w.bytes;
}

QByteArray StandardMethodCodec::encodeError(const QString &code, const QString &message,
                                            const QVariant &details)
{
    Writer w;
    w.tag(EnvelopeError);
    w.value(code);
    // A null message travels as a null value and an empty one as a text of length 0, so the two
    // stay distinct.
    w.value(message.isNull() ? QVariant() : QVariant(message));
    w.value(details);
    return w.bytes;
}

MethodResult StandardMethodCodec::decodeEnvelope(const QByteArray &envelope)
{
    Reader r(envelope);
    MethodResult result;
    // An empty envelope already throws here, since tag() needs one byte.
    switch (r.tag()) {
    case EnvelopeSuccess:
        result = MethodResult::success(r.value());
        break;
    case EnvelopeError: {
        QString code = r.text();
        const QVariant message = r.value();
        // Both a null value and a text are accepted; null turns into a null QString below.
        if (message.isValid() && message.typeId() != QMetaType::QString)
            throw ChannelCodecError("Channel error message is not a text");
        result = MethodResult::error(std::move(code), message.toString(), r.value());
        break;
    }
    default:
        throw ChannelCodecError("Unknown answer kind in a channel message");
    }
    r.expectEnd();
    return result;
}

} // namespace zara
