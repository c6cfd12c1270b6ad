#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

class NetworkImageLoader;

// The pictures of the whole application by address: decoded pictures in memory (bounded by
// their size in bytes, least recently used first out), below them the loader's disk cache and
// the network. One instance serves every list; screens take it from global().
class ImageCache final : public QObject
{
public:
    explicit ImageCache(std::shared_ptr<NetworkImageLoader> loader,
                        qint64 memoryBytes = 128ll * 1024 * 1024, QObject *parent = nullptr);
    ~ImageCache() override;

    // A cache over the credential-free client that keeps its files in folder.
    static std::unique_ptr<ImageCache> inFolder(const QString &folder);

    // The application's cache (set by the module wiring; tests set their own).
    static ImageCache *global();
    static void setGlobal(ImageCache *cache);

    // The decoded picture when it is in memory now.
    std::optional<QImage> cached(const QString &url) const;
    // The decoded picture: from memory, else loaded and decoded. Throws when the address cannot
    // be loaded or its bytes are no picture.
    QCoro::Task<QImage> image(QString url);

    // Decodes bytes as a picture (orientation applied); a null image when they are none.
    static QImage decode(const QByteArray &bytes);

    NetworkImageLoader &loader() const { return *m_loader; }

private:
    std::shared_ptr<NetworkImageLoader> m_loader;
    QCache<QString, QImage> m_memory;
};

} // namespace zara
