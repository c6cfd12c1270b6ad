/*
 * Makes still pictures of a video as optional image bytes, with nothing returned when a step
 * yields none. The quick path for a link downloads the head, writes it to a private file, extracts
 * a frame and deletes the file. The large path hands the address straight to the extractor, so it
 * checks the link itself.
 */
#include "chatting/social_chat_detail/video_thumb_loader.h"

#include "platform/files/private_file_area.h"
#include "platform/http/plain_http_client.h"

#include <QDebug>
#include <QFile>
#include <QUrl>

namespace zara::chatting {

VideoThumbLoader::VideoThumbLoader(std::shared_ptr<PlainHttpClient> http,
                                   std::shared_ptr<FrameExtractor> extractor,
                                   std::shared_ptr<PrivateFileArea> files)
    : m_http(std::move(http))
    , m_extractor(std::move(extractor))
    , m_files(std::move(files))
{
}

bool VideoThumbLoader::isWebLink(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty() && url.userInfo().isEmpty();
}

QCoro::Task<std::optional<QByteArray>> VideoThumbLoader::downloadPartialVideo(QString address)
{
    if (!m_http || !isWebLink(address))
        co_return std::nullopt;
    HttpRequest request;
    request.path = address;
    request.responseType = ResponseType::bytes;
    // Both ends of the range count, so 0-199999 is exactly headBytes bytes.
    request.headers.set("Range", "bytes=0-199999");
    try {
        auto sending = m_http->send(std::move(request));
        auto response = co_await sending;
        // Checks the address that finally answered, which can differ from the requested one after
        // redirects.
        if (!isWebLink(response.url.isEmpty() ? address : response.url.toString()))
            co_return std::nullopt;
        // A 200 means the range was not applied, so its body passes only if the whole video fits
        // the head.
        if (response.status == 206 || (response.status == 200 && response.body.size() <= headBytes))
            co_return response.body;
    } catch (const std::exception &error) {
        qDebug().noquote() << "video head not read:" << error.what();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QByteArray>> VideoThumbLoader::quickThumb(QString address, bool local,
                                                                    int width)
{
    if (!m_extractor)
        co_return std::nullopt;
    QString source = address;
    if (!local) {
        auto head = co_await downloadPartialVideo(address);
        if (!head || !m_files)
            co_return std::nullopt;
        // A 206 body is not measured on download, so it is cut to headBytes here.
        auto written = m_files->write(QStringLiteral("video_head_"), QStringLiteral(".mp4"),
                                      head->left(headBytes));
        if (!written)
            co_return std::nullopt;
        source = *written;
    } else if (address.isEmpty()) {
        co_return std::nullopt;
    }
    auto extracting = m_extractor->extract({source, width, 500, 50});
    auto frame = co_await extracting;
    // Only the written head is deleted; for a local video, source is the user's own file.
    if (!local)
        QFile::remove(source);
    co_return frame;
}

QCoro::Task<std::optional<QByteArray>> VideoThumbLoader::largeThumb(QString address, bool local,
                                                                    int width)
{
    if (!m_extractor || address.isEmpty() || (!local && !isWebLink(address)))
        co_return std::nullopt;
    auto extracting = m_extractor->extract({address, 2 * width, 1000, 90});
    auto frame = co_await extracting;
    co_return frame;
}

} // namespace zara::chatting
