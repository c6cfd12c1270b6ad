#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

// One still picture of a video: where in it, how wide at most, and how good its JPEG.
struct FrameRequest
{
    QString video;    // a local path, or an http(s) link the extractor reads itself
    int maxWidth = 0; // pixels; 0: the video's own width
    int timeMs = 0;   // position in the video
    int quality = 75; // JPEG quality, 0 to 100
    bool operator==(const FrameRequest &) const = default;
};

// Takes still pictures out of videos. The answer is JPEG bytes, or none when the video cannot be
// read or has no picture at that time; an extractor never throws.
class FrameExtractor
{
public:
    virtual ~FrameExtractor() = default;
    virtual QCoro::Task<std::optional<QByteArray>> extract(FrameRequest request) = 0;
};

// The extractor when none is set up: it answers none to every request.
class NoFrameExtractor final : public FrameExtractor
{
public:
    QCoro::Task<std::optional<QByteArray>> extract(FrameRequest) override { co_return {}; }
};

} // namespace zara
