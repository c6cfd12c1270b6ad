#pragma once

#include "platform/media/frame_extractor.h"
#include "platform/sip/sip_media_session.h"

#include <memory>

namespace zara {

class PluginLibrary;

// What the media plug-in (libzara_media: the WebRTC layer on GStreamer and libnice) offers. Only
// this header is shared with the plug-in.
class MediaStack
{
public:
    // A new WebRTC media session for a call, made with the deployment's media settings.
    virtual std::unique_ptr<SipMediaSession> newCallSession() const = 0;
    // The still-picture extractor the deployment chooses.
    virtual std::shared_ptr<FrameExtractor> frameExtractor() const = 0;

protected:
    ~MediaStack() = default;
};

// The media plug-in, opened by the first call or the first still picture, not at start. Without
// it a call's media fails (its offer or answer throws, and the call ends with its own error) and
// still pictures are none; the reason is reported once on the console.
struct MediaStackPlugin final
{
    static PluginLibrary &library();
    // nullptr when the plug-in cannot be opened.
    static const MediaStack *stack();
    // Calls' media sessions, from the plug-in opened when the first one is made.
    static SipMediaSessionFactory callSessions();
    // Still pictures, from the plug-in opened by the first request.
    static std::shared_ptr<FrameExtractor> frameExtractor();
};

} // namespace zara
