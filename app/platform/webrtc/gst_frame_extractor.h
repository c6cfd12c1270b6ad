#pragma once

#include "platform/media/frame_extractor.h"

#include <chrono>

namespace zara {

// Takes still pictures out of videos with GStreamer: uridecodebin, videoconvert, videoscale (to
// the width asked for), jpegenc (at the quality asked for) and an appsink, paused and sought to
// the time asked for. Each request runs on a thread of its own. Only local files and http(s)
// links are read.
class GstFrameExtractor final : public FrameExtractor
{
public:
    explicit GstFrameExtractor(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    QCoro::Task<std::optional<QByteArray>> extract(FrameRequest request) override;

    // The picture, on the calling thread (it blocks until the pipeline answers).
    static std::optional<QByteArray> extractNow(const FrameRequest &request,
                                                std::chrono::milliseconds timeout);

    // The extractor the deployment chooses: "none" in the setting ZARA_FRAME_EXTRACTOR (or
    // [media] frame_extractor) turns extraction off, anything else uses GStreamer.
    static std::shared_ptr<FrameExtractor> fromSettings();

private:
    std::chrono::milliseconds m_timeout;
};

} // namespace zara
