#pragma once

#include "platform/media/frame_extractor.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {
class PlainHttpClient;
class PrivateFileArea;
} // namespace zara

namespace zara::chatting {

// The still pictures of a video tile: a quick one from the first 200,000 bytes of the video
// (written to the private file area) and a large one from the whole video.
//
// A link from the server is read only when it is http or https, without credentials; its
// redirects are followed only while they stay on http(s). A local path is used only for a video
// sent from this computer.
class VideoThumbLoader final
{
public:
    static constexpr int headBytes = 200000;

    VideoThumbLoader(std::shared_ptr<PlainHttpClient> http,
                     std::shared_ptr<FrameExtractor> extractor,
                     std::shared_ptr<PrivateFileArea> files);

    // The first bytes of the video at address (206, or 200 with a body within the head's
    // size); none for any other answer, a failure, or an address that is not http(s).
    QCoro::Task<std::optional<QByteArray>> downloadPartialVideo(QString address);
    // width px at 500 ms, quality 50: from the head of a link, or from a local file.
    QCoro::Task<std::optional<QByteArray>> quickThumb(QString address, bool local, int width);
    // 2 x width px at 1000 ms, quality 90, from the video as it is.
    QCoro::Task<std::optional<QByteArray>> largeThumb(QString address, bool local, int width);

    // Whether address may be read from the network.
    static bool isWebLink(const QString &address);

private:
    std::shared_ptr<PlainHttpClient> m_http;
    std::shared_ptr<FrameExtractor> m_extractor;
    std::shared_ptr<PrivateFileArea> m_files;
};

} // namespace zara::chatting
