#pragma once

#include <stdexcept>

namespace zara::calling {

// The microphone service that keeps a native call's audio while the app is in the background
// (logic layer). Nothing serves it on the desktop: this default answers "unavailable".
class MicService
{
public:
    virtual ~MicService() = default;

    virtual void startMicService() { throw std::runtime_error("unavailable"); }
};

} // namespace zara::calling
