/*
 * Offers the GStreamer and WebRTC media classes behind the MediaStack interface: each call session
 * is a new object owned by the caller, while the frame extractor comes as a shared pointer.
 */
#include "platform/media/media_stack.h"
#include "platform/webrtc/gst_frame_extractor.h"
#include "platform/webrtc/webrtc_media_session.h"
#include "platform/webrtc/webrtc_media_settings.h"

namespace {

class GstMediaStack final : public zara::MediaStack
{
public:
    std::unique_ptr<zara::SipMediaSession> newCallSession() const override
    {
        return std::make_unique<zara::WebRtcMediaSession>(
            zara::WebRtcMediaSettings::fromDeployment());
    }

    std::shared_ptr<zara::FrameExtractor> frameExtractor() const override
    {
        return zara::GstFrameExtractor::fromSettings();
    }
};

} // namespace

extern "C" Q_DECL_EXPORT void *zaraPluginEntry()
{
    static GstMediaStack stack;
    // The receiver must cast back to MediaStack* and must not delete this static object.
    return static_cast<zara::MediaStack *>(&stack);
}
