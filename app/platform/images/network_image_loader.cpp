/*
 * Serves picture bytes from disk, or from one download shared by all loads of the same address.
 * load tries the disk, then joins the Outcome found in m_pending or registers a new one and starts
 * fetch through spawn. Each load suspends on its Outcome until fetch has filled in bytes or an
 * error and called finish. The Outcome is shared, so waiters can still read it after the loader is
 * gone.
 */
#include "platform/images/network_image_loader.h"

#include "platform/guarded_zone.h"
#include "platform/http/http_error.h"
#include "platform/http/plain_http_client.h"
#include "platform/images/loggable_address.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <coroutine>
#include <stdexcept>
#include <vector>

Q_LOGGING_CATEGORY(lcImageLoader, "zara.images")

namespace zara {

struct NetworkImageLoader::Outcome
{
    bool done = false;
    QByteArray bytes;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;
};

// Suspends a load until its download has ended.
struct NetworkImageLoader::OutcomeAwaiter
{
    std::shared_ptr<Outcome> outcome;
    bool await_ready() const noexcept { return outcome->done; }
    void await_suspend(std::coroutine_handle<> handle) { outcome->waiters.push_back(handle); }
    void await_resume() const noexcept {}
};

void NetworkImageLoader::finish(const std::shared_ptr<Outcome> &outcome)
{
    // Set before the list is taken: a load that awaits from here on passes straight through
    // instead of joining a list that has already been emptied.
    outcome->done = true;
    // Taking the list out makes a second finish harmless, as when a fetch ends after the
    // destructor has already finished its outcome.
    auto waiters = std::move(outcome->waiters);
    outcome->waiters.clear();
    // Resumed from the event loop, never from inside the download that ended.
    for (auto handle : waiters)
        QTimer::singleShot(0, QCoreApplication::instance(), [handle] { handle.resume(); });
}

NetworkImageLoader::NetworkImageLoader(std::shared_ptr<PlainHttpClient> client, ImageDiskCache disk,
                                       QObject *parent)
    : QObject(parent)
    , m_client(std::move(client))
    , m_disk(std::move(disk))
{
}

NetworkImageLoader::~NetworkImageLoader()
{
    // finish only schedules the waiters, so none of them runs and changes m_pending during this
    // loop.
    for (auto &outcome : m_pending) {
        outcome->error =
            std::make_exception_ptr(std::runtime_error("the picture loader was closed"));
        finish(outcome);
    }
}

QCoro::Task<QByteArray> NetworkImageLoader::load(QString url)
{
    if (auto stored = m_disk.read(url))
        co_return *stored;
    std::shared_ptr<Outcome> outcome = m_pending.value(url);
    if (!outcome) {
        outcome = std::make_shared<Outcome>();
        m_pending.insert(url, outcome);
        // The loader may be gone by the time the spawned function runs.
        QPointer<NetworkImageLoader> self(this);
        spawn(
            [self, url, outcome]() -> QCoro::Task<> {
                if (!self)
                    co_return;
                auto fetching = self->fetch(url, outcome);
                co_await fetching;
            },
            QStringLiteral("NetworkImageLoader fetch"));
    }
    OutcomeAwaiter ended{outcome};
    co_await ended;
    // From here on only outcome is used, because the loader may have been destroyed during the
    // wait.
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    // A copy: co_return of a shared value would be moved from, leaving the other waiters none.
    QByteArray bytes = outcome->bytes;
    co_return bytes;
}

QCoro::Task<> NetworkImageLoader::fetch(QString url, std::shared_ptr<Outcome> outcome)
{
    QPointer<NetworkImageLoader> self(this);
    // This copy keeps the client alive for the whole download, even if the loader goes first.
    auto client = m_client;
    try {
        auto downloading = client->download(url);
        const HttpResponse response = co_await downloading;
        if (response.body.isEmpty())
            throw std::runtime_error("the picture's answer was empty");
        // Set before the disk write, so a failed write costs a warning and the waiters still get
        // the picture.
        outcome->bytes = response.body;
        if (self && !self->m_disk.write(url, response.body))
            qCWarning(lcImageLoader) << "could not keep the picture of" << loggableAddress(url);
    } catch (const HttpError &error) {
        qCInfo(lcImageLoader) << "picture not loaded from" << loggableAddress(url) << ":"
                              << toString(error.kind());
        outcome->error = std::current_exception();
    } catch (...) {
        qCInfo(lcImageLoader) << "picture not loaded from" << loggableAddress(url);
        outcome->error = std::current_exception();
    }
    // Once the entry is gone, a later load reads the disk or, after a failure, starts a new
    // download.
    if (self && self->m_pending.value(url) == outcome)
        self->m_pending.remove(url);
    finish(outcome);
}

} // namespace zara
