#pragma once

#include "platform/store/box_key.h"
#include "platform/store/box_table.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <condition_variable>
#include <coroutine>
#include <deque>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <qcoro/qcorotask.h>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zara {

// A key-value box: an append-only file of frames (see BoxFrameWriter) replayed into memory when
// it is opened, the last frame of a key winning. Reads are answered from memory at once. A write
// changes memory first, so that any read after the call sees the new value (the value moves
// there, it is not copied), and queues the frames; the queue reaches the file in call order, one
// append per call, shortly after: the box's own writer thread appends (and compacts), one file
// operation at a time, and the outcome comes back on the event loop. A failed append cuts the file
// back to where it was; each key it touched returns to the value the file holds, unless a later
// write to that key is still queued. close() (and so the destructor) waits for the writer and
// writes what is still queued before it returns.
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
        // The value until the call is queued, when it moves into memory (an entry may be
        // megabytes); empty for a deletion.
        std::optional<nlohmann::json> value;
        QByteArray frame; // encoded when the write is called, unless it came encoded
        bool put = true;  // false: deletion
    };
    struct Job
    {
        std::vector<Change> changes;
        bool compaction = false; // compactNow(): no changes, a compaction when anything is dead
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
    // The value a key had in the file before its queued writes, kept while any are queued: the
    // value itself, or, once a queued put has reached the file, that put's frame (decoded only
    // when a later write fails and the key returns to it).
    struct Pending
    {
        int count = 0;
        std::optional<nlohmann::json> committed;
        QByteArray committedFrame;
    };
    // One file operation: planned on the box's thread, run on the writer (or on the box's thread
    // while it closes), its outcome taken back on the box's thread. Only the operation in flight
    // touches the data file.
    struct Operation
    {
        bool compaction = false;
        // An append: the job, each change's offset (-1: nothing written), the bytes and where
        // they go.
        std::shared_ptr<Job> job; // also compactNow()'s job
        std::vector<std::int64_t> offsets;
        QByteArray bytes;
        std::int64_t at = 0;
        // A compaction: the live entries in file order (their frames), their new offsets and the
        // new end of the file; the jobs that wait for it.
        std::vector<Entry *> live;
        std::vector<std::pair<std::int64_t, std::uint32_t>> frames;
        std::vector<std::int64_t> newOffsets;
        std::int64_t newEnd = 0;
        std::vector<std::shared_ptr<Job>> held;
        std::exception_ptr error;
        bool finished = false; // set by the writer, under m_writerMutex
    };

    Box(QString folder, QString name);
    void openFiles();
    void replay();
    std::shared_ptr<Job> enqueue(std::vector<Change> changes);
    void schedule(std::shared_ptr<Job> job);
    void drain();
    // The next file operation, or none when nothing is queued. Jobs that write nothing are
    // settled on the way.
    std::shared_ptr<Operation> nextOperation();
    std::shared_ptr<Operation> planAppend(std::shared_ptr<Job> job);
    std::shared_ptr<Operation> planCompaction();
    // Runs on the writer thread (or on the box's thread while no operation is in flight).
    void run(Operation &op);
    void append(Operation &op);
    void compact(Operation &op);
    // Takes the outcome of the operation in flight.
    void conclude();
    void concludeWhenFinished();
    void settle(Job &job, const std::vector<std::int64_t> &offsets, bool written);
    // The value the file holds for a key with queued writes.
    static std::optional<nlohmann::json> committedValue(Pending &pending);
    // A job just settled: finished now, or held for the compaction that it makes due.
    void finishOrHold(const std::shared_ptr<Job> &job);
    void finish(const std::shared_ptr<Job> &job);
    bool needsCompaction() const;
    void startWriter();
    void writerLoop();
    void waitForWriter();
    void requireOpen() const;
    QString filePath(const char *extension) const;

    QString m_folder;
    QString m_name; // lower case
    QFile m_data;
    int m_lockFd = -1;
    bool m_open = false;
    bool m_closing = false;
    std::int64_t m_end = 0; // end of the last complete write
    BoxTable<Entry> m_entries;
    std::unordered_map<BoxKey, Pending, BoxKeyHash> m_pending;
    std::size_t m_diskLive = 0; // keys with a live frame in the file
    int m_superseded = 0;
    std::deque<std::shared_ptr<Job>> m_queue;
    bool m_drainScheduled = false;
    bool m_draining = false;
    // Jobs settled with nothing queued behind them while a compaction is due: finished after it.
    std::vector<std::shared_ptr<Job>> m_held;
    std::shared_ptr<Operation> m_inFlight;

    // The writer thread, started with the first file operation. It takes m_writerTask, runs it
    // and posts its conclusion back.
    std::thread m_writer;
    std::mutex m_writerMutex;
    std::condition_variable m_writerWake;
    std::shared_ptr<Operation> m_writerTask;
    bool m_writerStop = false;
};

} // namespace zara
