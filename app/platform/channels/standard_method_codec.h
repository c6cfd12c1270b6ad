#pragma once

#include "platform/channels/method_call.h"
#include "platform/channels/method_result.h"

#include <QByteArray>
#include <stdexcept>

namespace zara {

// A value or message that the codec cannot write or read.
class ChannelCodecError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Turns method calls and their answers into bytes and back, so that the two ends of a channel
// share no object: each side owns what it sends and the other receives a copy.
//
// Values: null, bool, 32- and 64-bit integers, doubles, texts, byte lists (QByteArray), lists
// and maps with text keys. Anything else cannot be sent. Reading checks every length and kind,
// so a damaged message gives ChannelCodecError and never reads past its end.
class StandardMethodCodec final
{
public:
    static QByteArray encodeMethodCall(const MethodCall &call);
    static MethodCall decodeMethodCall(const QByteArray &message);

    static QByteArray encodeSuccess(const QVariant &value);
    static QByteArray encodeError(const QString &code, const QString &message,
                                  const QVariant &details);
    // A success or an error answer; not-implemented travels as an empty reply, never here.
    static MethodResult decodeEnvelope(const QByteArray &envelope);

    static QByteArray encodeValue(const QVariant &value);
    static QVariant decodeValue(const QByteArray &bytes);
};

} // namespace zara
