#pragma once

#include "platform/images/image_disk_cache.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class PlainHttpClient;

// Loads the bytes of pictures by address for every list and viewer of the application: from
// the disk cache when the address was fetched before, else through the credential-free HTTP
// client (no session credentials ever go to picture hosts), then keeps them on disk. Loads of
// one address that overlap share one download. Failures throw (HttpError from the client,
// std::runtime_error for an empty answer); nothing is stored then.
class NetworkImageLoader final : public QObject
{
public:
    NetworkImageLoader(std::shared_ptr<PlainHttpClient> client, ImageDiskCache disk,
                       QObject *parent = nullptr);
    ~NetworkImageLoader() override;

    const ImageDiskCache &disk() const { return m_disk; }
    PlainHttpClient &client() const { return *m_client; }

    QCoro::Task<QByteArray> load(QString url);

private:
    struct Outcome;
    struct OutcomeAwaiter;
    static void finish(const std::shared_ptr<Outcome> &outcome);
    QCoro::Task<> fetch(QString url, std::shared_ptr<Outcome> outcome);

    std::shared_ptr<PlainHttpClient> m_client;
    ImageDiskCache m_disk;
    // One entry per download in progress.
    QHash<QString, std::shared_ptr<Outcome>> m_pending;
};

} // namespace zara
