#pragma once

#include "platform/store/box_key.h"
#include "platform/store/box_table.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <coroutine>
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zara {

// A key-value box: an append-only file of frames (see BoxFrameWriter) replayed into memory when
// it is opened, the last frame of a key winning. Reads are answered from memory at once. A write
// changes memory first, so that any read after the call sees the new value, and queues the frames;
// the queue reaches the file in call order, one append per call, shortly after (on the event
// loop). A failed append cuts the file back to where it was; each key it touched returns to the
// value the file holds, unless a later write to that key is still queued.
//
// Files in the box's folder, named after the box name in lower case: the data file (".box"), the
// compaction file (".boxc", only while a compaction runs) and the lock file (".lock"), locked for
// as long as the box is open so that a second opener is refused.
class Box final : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *dataExtension = ".box";
    static constexpr const char *compactionExtension = ".boxc";
    static constexpr const char *lockExtension = ".lock";

    // Compaction runs after a write when more than this many entries were superseded...
    static constexpr int compactionMinSuperseded = 60;
    // ...and they make more than this share of the live entries.
    static constexpr double compactionRatio = 0.15;

    // Opens the box `name` in `folder` (created when missing). Throws BoxLockedError when
    // another opener holds it, BoxError when a file cannot be used or holds a frame that this
    // store cannot decode.
    static std::shared_ptr<Box> open(const QString &folder, const QString &name);

    ~Box() override;

    QString name() const { return m_name; }
    QString dataPath() const;
    bool isOpen() const { return m_open; }

    // Reads (from memory). get() gives nullptr for an absent key; a key written with no value
    // holds a JSON null.
    const nlohmann::json *get(const BoxKey &key) const;
    bool contains(const BoxKey &key) const { return get(key) != nullptr; }
    std::size_t size() const;
    std::vector<BoxKey> keys() const;

    // A put made ready on any thread: the value and its frame, encoded there (a value of
    // megabytes takes a while to encode). Throws as the encoding does (see BoxFrameWriter).
    struct EncodedPut
    {
        BoxKey key;
        nlohmann::json value;
        QByteArray frame;
    };
    static EncodedPut encodePut(BoxKey key, nlohmann::json value);

    // Writes. Each task completes when its frames have reached the file, or fails with the
    // append's failure.
    QCoro::Task<> put(BoxKey key, nlohmann::json value);
    QCoro::Task<> put(EncodedPut encoded);
    QCoro::Task<> putAll(std::vector<std::pair<BoxKey, nlohmann::json>> entries);
    // Deletes the key (a deletion frame is written only for a key that is present).
    QCoro::Task<> remove(BoxKey key);
    QCoro::Task<> clear();
    // Completes when every write queued so far has been handled.
    QCoro::Task<> flush();
    // Writes what is queued, then rewrites the data file with the live entries only, so that no
    // replaced or deleted value is left in it. Throws BoxError when the file cannot be rewritten
    // (the data file is then still whole).
    QCoro::Task<> compactNow();

    // Writes what is queued, then closes the files and releases the lock. Idempotent.
    void close();

    // Entries replaced or deleted since the last compaction (frames that are dead in the file).
    int supersededCount() const { return m_superseded; }

private:
    struct Entry
    {
        std::optional<nlohmann::json> value; // what reads see; empty while a deletion is queued
        std::int64_t offset = -1;            // the key's live frame in the file, -1 when none
        std::uint32_t length = 0;
    };
    struct Change
    {
        BoxKey key;
        std::optional<nlohmann::json> value; // empty: deletion
        QByteArray frame; // encoded when the write is called, unless it came encoded
    };
    struct Job
    {
        std::vector<Change> changes;
        bool done = false;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
    };
    // Always awaited as a named variable: GCC 12 destroys a temporary awaiter of a co_await
    // expression twice.
    struct JobAwaiter
    {
        std::shared_ptr<Job> job;
        bool await_ready() const noexcept { return job->done; }
        void await_suspend(std::coroutine_handle<> h) { job->waiters.push_back(h); }
        void await_resume() const
        {
            if (job->error)
                std::rethrow_exception(job->error);
        }
    };
    // The value a key had in the file before its queued writes, kept while any are queued.
    struct Pending
    {
        int count = 0;
        std::optional<nlohmann::json> committed;
    };

    Box(QString folder, QString name);
    void openFiles();
    void replay();
    std::shared_ptr<Job> enqueue(std::vector<Change> changes);
    void drain();
    // Appends the job's frames; gives each written frame's offset in the file (-1: not written).
    std::vector<std::int64_t> writeJob(const Job &job);
    void settle(Job &job, const std::vector<std::int64_t> &offsets, bool written);
    void finish(const std::shared_ptr<Job> &job);
    bool needsCompaction() const;
    void compact();
    void requireOpen() const;
    QString filePath(const char *extension) const;

    QString m_folder;
    QString m_name; // lower case
    QFile m_data;
    int m_lockFd = -1;
    bool m_open = false;
    std::int64_t m_end = 0; // end of the last complete write
    BoxTable<Entry> m_entries;
    std::unordered_map<BoxKey, Pending, BoxKeyHash> m_pending;
    std::size_t m_diskLive = 0; // keys with a live frame in the file
    int m_superseded = 0;
    std::deque<std::shared_ptr<Job>> m_queue;
    bool m_drainScheduled = false;
    bool m_draining = false;
};

} // namespace zara
