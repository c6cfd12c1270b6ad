#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace zara::calling {

// The audio output of a call screen, in this order.
enum class AudioRoute { unknown, receiver, speaker, headphones, bluetooth };

// Raised by the audio-route channel when the host does not serve it.
class AudioRouteUnavailable final : public std::runtime_error
{
public:
    AudioRouteUnavailable()
        : std::runtime_error("No handler serves \"zara.com/channel\"")
    {
    }
};

// The host's audio routing over the named channel "zara.com/channel" (logic layer). No host
// program serves it; the default fails every call with AudioRouteUnavailable, and the call
// screens keep the earpiece.
class AudioRouteChannel
{
public:
    virtual ~AudioRouteChannel() = default;

    static constexpr const char *channelName = "zara.com/channel";

    // "getCurrentOutput": "bluetooth", "headphones", "speaker"; anything else is the earpiece.
    virtual QCoro::Task<QString> currentOutput();
    // "getAvailableOutputs".
    virtual QCoro::Task<QStringList> availableOutputs();
    // "changeToBluetooth", "changeToSpeaker", "changeToReceiver".
    virtual QCoro::Task<> changeTo(AudioRoute route);

    // The default channel: nobody answers.
    static std::shared_ptr<AudioRouteChannel> unserved();
};

} // namespace zara::calling
