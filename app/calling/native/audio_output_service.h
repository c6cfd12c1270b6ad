#pragma once

#include <QList>
#include <stdexcept>

namespace zara::calling {

// The audio output service of the native call screen (logic layer): the current output and the
// available inputs as port numbers (0 unknown, 1 receiver, 2 speaker, 3 headphones,
// 4 bluetooth), and the change to the speaker or the receiver. Nothing serves it on the
// desktop: this default answers "unavailable" to every request.
class AudioOutputService
{
public:
    struct Unavailable : std::runtime_error
    {
        Unavailable()
            : std::runtime_error("unavailable")
        {
        }
    };

    virtual ~AudioOutputService() = default;

    virtual int currentOutput() { throw Unavailable(); }
    virtual QList<int> availableInputs() { throw Unavailable(); }
    virtual void changeToSpeaker() { throw Unavailable(); }
    virtual void changeToReceiver() { throw Unavailable(); }
};

} // namespace zara::calling
