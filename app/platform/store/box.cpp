#include "platform/store/box.h"

#include "platform/background_work.h"
#include "platform/store/box_error.h"
#include "platform/store/box_frame_reader.h"
#include "platform/store/box_frame_writer.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zara {

namespace {

// Compaction copies live frames through a buffer of this size.
constexpr qsizetype compactionBufferSize = 64000;

// Box files are readable and writable by their user only, like the lock file.
constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

std::string describe(const QString &text)
{
    return text.toStdString();
}

} // namespace

Box::Box(QString folder, QString name)
    : m_folder(std::move(folder))
    , m_name(std::move(name))
{
}

std::shared_ptr<Box> Box::open(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        throw BoxError("A box needs a name");
    if (!QDir().mkpath(folder))
        throw BoxError("Cannot create the box folder " + describe(folder));
    std::shared_ptr<Box> box(new Box(QDir(folder).absolutePath(), name.toLower()));
    box->openFiles();
    return box;
}

Box::~Box()
{
    close();
}

QString Box::filePath(const char *extension) const
{
    return m_folder + QLatin1Char('/') + m_name + QLatin1String(extension);
}

QString Box::dataPath() const
{
    return filePath(dataExtension);
}

void Box::openFiles()
{
    // The lock comes first: the file steps below must not disturb a compaction that another
    // opener may be running.
    const QByteArray lockPath = QFile::encodeName(filePath(lockExtension));
    m_lockFd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_lockFd < 0)
        throw BoxError("Cannot open the lock file " + lockPath.toStdString() + ": " +
                       std::strerror(errno));
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
        throw BoxLockedError("Box " + describe(m_name) + " is already open elsewhere");
    }

    try {
        const QString data = dataPath();
        const QString compaction = filePath(compactionExtension);
        const bool hasData = QFileInfo::exists(data);
        const bool hasCompaction = QFileInfo::exists(compaction);
        if (hasData && hasCompaction) {
            QFile::remove(compaction); // an interrupted compaction; the data file is whole
        } else if (!hasData && hasCompaction) {
            // The compaction finished but its file never took the data file's name.
            if (std::rename(QFile::encodeName(compaction).constData(),
                            QFile::encodeName(data).constData()) != 0)
                throw BoxError("Cannot restore box " + describe(m_name) +
                               " from its compaction file");
        }
        m_data.setFileName(data);
        if (!m_data.open(QIODevice::ReadWrite | QIODevice::Unbuffered, ownerOnly))
            throw BoxError("Cannot open box file " + describe(data) + ": " +
                           describe(m_data.errorString()));
        // A file made before (or by a copy) may be open to others: it holds user names, the
        // server address and call state.
        if (::fchmod(m_data.handle(), S_IRUSR | S_IWUSR) != 0)
            throw BoxError("Cannot restrict box file " + describe(data) + ": " +
                           std::strerror(errno));
        replay();
    } catch (...) {
        m_data.close();
        ::flock(m_lockFd, LOCK_UN);
        ::close(m_lockFd);
        m_lockFd = -1;
        // Whatever else went wrong (memory, a value the JSON library refused) is still a box
        // that cannot be opened.
        try {
            throw;
        } catch (const BoxError &) {
            throw;
        } catch (const std::exception &e) {
            throw BoxError("Cannot read box " + describe(m_name) + ": " + e.what());
        } catch (...) {
            throw BoxError("Cannot read box " + describe(m_name));
        }
    }
    m_open = true;
}

void Box::replay()
{
    const qint64 size = m_data.size();
    {
        QByteArray copy;
        const char *bytes = nullptr;
        uchar *mapped = size > 0 ? m_data.map(0, size) : nullptr;
        if (mapped) {
            bytes = reinterpret_cast<const char *>(mapped);
        } else {
            copy = m_data.readAll();
            bytes = copy.constData();
        }
        struct Unmap
        {
            QFile &file;
            uchar *at;
            ~Unmap()
            {
                if (at)
                    file.unmap(at);
            }
        } unmap{m_data, mapped};

        const std::int64_t length = mapped ? size : copy.size();
        // Sized once for every frame, so that the table is not rebuilt as it grows.
        m_entries.reserve(BoxFrameReader::frameCountHint(bytes, length));
        BoxFrameReader reader(bytes, length);
        BoxFrame frame;
        while (reader.next(frame)) {
            if (!frame.value) {
                if (m_entries.erase(frame.key)) {
                    ++m_superseded;
                    --m_diskLive;
                }
                continue;
            }
            auto [entry, inserted] = m_entries.tryEmplace(std::move(frame.key));
            if (inserted)
                ++m_diskLive;
            else
                ++m_superseded;
            entry->value = std::move(frame.value);
            entry->offset = frame.offset;
            entry->length = frame.length;
        }
        m_end = reader.validEnd();
    }
    if (m_end != size) {
        qWarning().noquote() << "[Box]" << m_name << "cut at byte" << m_end << "of" << size
                             << "(damaged tail)";
        if (!m_data.resize(m_end))
            throw BoxError("Cannot cut the damaged tail of box " + describe(m_name));
    }
}

void Box::requireOpen() const
{
    if (!m_open)
        throw BoxError("Box " + describe(m_name) + " is not open");
}

const nlohmann::json *Box::get(const BoxKey &key) const
{
    requireOpen();
    const Entry *entry = m_entries.find(key);
    if (!entry || !entry->value)
        return nullptr;
    return &*entry->value;
}

std::size_t Box::size() const
{
    requireOpen();
    std::size_t count = 0;
    m_entries.forEach([&](const BoxKey &, const Entry &entry) { count += entry.value ? 1 : 0; });
    return count;
}

std::vector<BoxKey> Box::keys() const
{
    requireOpen();
    std::vector<BoxKey> keys;
    m_entries.forEach([&](const BoxKey &key, const Entry &entry) {
        if (entry.value)
            keys.push_back(key);
    });
    return keys;
}

QCoro::Task<> Box::put(BoxKey key, nlohmann::json value)
{
    std::vector<Change> changes;
    changes.push_back(Change{std::move(key), std::move(value), {}});
    auto job = enqueue(std::move(changes));
    JobAwaiter awaiter{job};
    co_await awaiter;
}

Box::EncodedPut Box::encodePut(BoxKey key, nlohmann::json value)
{
    EncodedPut encoded{std::move(key), std::move(value), {}};
    BoxFrameWriter::appendPut(encoded.frame, encoded.key, encoded.value);
    return encoded;
}

QCoro::Task<> Box::put(EncodedPut encoded)
{
    std::vector<Change> changes;
    changes.push_back(
        Change{std::move(encoded.key), std::move(encoded.value), std::move(encoded.frame)});
    auto job = enqueue(std::move(changes));
    JobAwaiter awaiter{job};
    co_await awaiter;
}

QCoro::Task<> Box::putAll(std::vector<std::pair<BoxKey, nlohmann::json>> entries)
{
    std::vector<Change> changes;
    changes.reserve(entries.size());
    for (auto &[key, value] : entries)
        changes.push_back(Change{std::move(key), std::move(value), {}});
    auto job = enqueue(std::move(changes));
    JobAwaiter awaiter{job};
    co_await awaiter;
}

QCoro::Task<> Box::remove(BoxKey key)
{
    std::vector<Change> changes;
    changes.push_back(Change{std::move(key), std::nullopt, {}, false});
    auto job = enqueue(std::move(changes));
    JobAwaiter awaiter{job};
    co_await awaiter;
}

QCoro::Task<> Box::clear()
{
    std::vector<Change> changes;
    for (auto &key : keys())
        changes.push_back(Change{std::move(key), std::nullopt, {}, false});
    auto job = enqueue(std::move(changes));
    JobAwaiter awaiter{job};
    co_await awaiter;
}

QCoro::Task<> Box::flush()
{
    auto job = enqueue({});
    JobAwaiter awaiter{job};
    co_await awaiter;
}

QCoro::Task<> Box::compactNow()
{
    requireOpen();
    // Queued behind every write made so far; writes made meanwhile go to the file after it.
    auto job = std::make_shared<Job>();
    job->compaction = true;
    schedule(job);
    JobAwaiter awaiter{job};
    co_await awaiter;
}

std::shared_ptr<Box::Job> Box::enqueue(std::vector<Change> changes)
{
    requireOpen();
    // Encode first: a value that cannot be stored fails the call and changes nothing.
    for (auto &change : changes) {
        if (!change.frame.isEmpty())
            continue; // encoded by the caller
        if (change.value)
            BoxFrameWriter::appendPut(change.frame, change.key, *change.value);
        else
            BoxFrameWriter::appendDelete(change.frame, change.key);
    }
    for (auto &change : changes) {
        Entry *entry = m_entries.tryEmplace(change.key).first;
        Pending &pending = m_pending[change.key];
        // The value before is replaced next: moved, not copied (an entry may be megabytes).
        if (pending.count == 0)
            pending.committed = std::move(entry->value);
        ++pending.count;
        // The job keeps the frame; the value moves into memory.
        entry->value = std::move(change.value);
        change.value.reset();
    }
    auto job = std::make_shared<Job>();
    job->changes = std::move(changes);
    schedule(job);
    return job;
}

void Box::schedule(std::shared_ptr<Job> job)
{
    m_queue.push_back(std::move(job));
    if (!m_drainScheduled) {
        m_drainScheduled = true;
        QTimer::singleShot(0, this, &Box::drain);
    }
}

void Box::drain()
{
    m_drainScheduled = false;
    if (m_draining)
        return;
    m_draining = true;
    while (!m_inFlight) {
        std::shared_ptr<Operation> op = nextOperation();
        if (!op)
            break;
        m_inFlight = op;
        if (m_closing) {
            // Closing: the writer is idle and the file operations run here, in order.
            run(*op);
            conclude();
            continue;
        }
        startWriter();
        {
            std::lock_guard lock(m_writerMutex);
            m_writerTask = op;
        }
        m_writerWake.notify_all();
    }
    m_draining = false;
}

std::shared_ptr<Box::Operation> Box::nextOperation()
{
    if (!m_held.empty())
        return planCompaction();
    while (!m_queue.empty()) {
        std::shared_ptr<Job> job = std::move(m_queue.front());
        m_queue.pop_front();
        if (job->compaction) {
            if (m_open && m_superseded > 0) {
                auto op = planCompaction();
                op->job = std::move(job);
                return op;
            }
            finish(job);
            continue;
        }
        if (auto op = planAppend(job))
            return op;
        // Nothing of it goes to the file.
        settle(*job, std::vector<std::int64_t>(job->changes.size(), -1), true);
        finishOrHold(job);
        if (!m_held.empty())
            return planCompaction();
    }
    return nullptr;
}

std::shared_ptr<Box::Operation> Box::planAppend(std::shared_ptr<Job> job)
{
    auto op = std::make_shared<Operation>();
    op->offsets.assign(job->changes.size(), -1);
    op->at = m_end;
    std::int64_t at = m_end;
    // Keys deleted earlier in this same job count as absent on disk for later deletions.
    std::vector<std::pair<const BoxKey *, bool>> onDisk;
    auto presentOnDisk = [&](const BoxKey &key) {
        for (auto it = onDisk.rbegin(); it != onDisk.rend(); ++it) {
            if (*it->first == key)
                return it->second;
        }
        const Entry *entry = m_entries.find(key);
        return entry && entry->offset >= 0;
    };
    // One frame is written as it is; several are joined into one append.
    const QByteArray *single = nullptr;
    for (std::size_t i = 0; i < job->changes.size(); ++i) {
        const Change &change = job->changes[i];
        if (!change.put && !presentOnDisk(change.key))
            continue; // nothing to delete in the file
        onDisk.emplace_back(&change.key, change.put);
        op->offsets[i] = at;
        if (at == m_end) {
            single = &change.frame;
        } else {
            if (single) {
                op->bytes.append(*single);
                single = nullptr;
            }
            op->bytes.append(change.frame);
        }
        at += change.frame.size();
    }
    if (single)
        op->bytes = *single; // shared, not copied
    if (op->bytes.isEmpty())
        return nullptr;
    op->job = std::move(job);
    return op;
}

std::shared_ptr<Box::Operation> Box::planCompaction()
{
    auto op = std::make_shared<Operation>();
    op->compaction = true;
    op->held = std::move(m_held);
    m_held.clear();
    // Entries do not move in the table, and none is erased while an operation is in flight.
    op->live.reserve(m_diskLive);
    m_entries.forEach([&](const BoxKey &, Entry &entry) {
        if (entry.offset >= 0)
            op->live.push_back(&entry);
    });
    std::sort(op->live.begin(), op->live.end(),
              [](const Entry *a, const Entry *b) { return a->offset < b->offset; });
    op->frames.reserve(op->live.size());
    for (const Entry *entry : op->live)
        op->frames.emplace_back(entry->offset, entry->length);
    op->at = m_end;
    return op;
}

void Box::run(Operation &op)
{
    try {
        if (op.compaction)
            compact(op);
        else
            append(op);
    } catch (...) {
        op.error = std::current_exception();
    }
}

void Box::append(Operation &op)
{
    if (!m_data.isOpen() || !m_data.seek(op.at))
        throw BoxError("Cannot write box " + describe(m_name) + ": the file is not open");
    const qint64 n = m_data.write(op.bytes);
    if (n != op.bytes.size()) {
        const QString reason = m_data.errorString();
        // Return the write position to the end of the last complete write.
        m_data.resize(op.at);
        m_data.seek(op.at);
        throw BoxError("Cannot write box " + describe(m_name) + ": " + describe(reason));
    }
}

void Box::compact(Operation &op)
{
    const QString compactionPath = filePath(compactionExtension);
    QFile::remove(compactionPath); // made anew, so that it is created readable by the user only
    QFile out(compactionPath);
    if (!out.open(QIODevice::NewOnly | QIODevice::WriteOnly | QIODevice::Unbuffered, ownerOnly))
        throw BoxError("Cannot create " + describe(compactionPath));

    op.newOffsets.reserve(op.frames.size());
    QByteArray buffer;
    buffer.reserve(compactionBufferSize + 1024);
    std::int64_t position = 0;
    auto writeOut = [&] {
        if (out.write(buffer) != buffer.size()) {
            out.close();
            QFile::remove(compactionPath);
            throw BoxError("Cannot write " + describe(compactionPath));
        }
        buffer.clear();
    };
    const std::int64_t end = op.at;
    // The whole data file is read once (mapped when possible), not frame by frame.
    QByteArray copy;
    uchar *mapped = end > 0 ? m_data.map(0, end) : nullptr;
    if (!mapped && end > 0) {
        m_data.seek(0);
        copy = m_data.read(end);
        if (copy.size() != end) {
            out.close();
            QFile::remove(compactionPath);
            throw BoxError("Cannot read box " + describe(m_name));
        }
    }
    const char *bytes = mapped ? reinterpret_cast<const char *>(mapped) : copy.constData();
    try {
        for (const auto &[offset, length] : op.frames) {
            buffer.append(bytes + offset, length);
            op.newOffsets.push_back(position);
            position += length;
            if (buffer.size() >= compactionBufferSize)
                writeOut();
        }
    } catch (...) {
        if (mapped)
            m_data.unmap(mapped);
        throw;
    }
    if (mapped)
        m_data.unmap(mapped);
    if (!buffer.isEmpty())
        writeOut();
    ::fsync(out.handle());
    out.close();

    m_data.close();
    if (std::rename(QFile::encodeName(compactionPath).constData(),
                    QFile::encodeName(dataPath()).constData()) != 0) {
        QFile::remove(compactionPath);
        if (!m_data.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
            throw BoxError("Cannot reopen box " + describe(m_name));
        throw BoxError("Cannot replace box " + describe(m_name) + " by its compaction");
    }
    if (!m_data.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw BoxError("Cannot reopen box " + describe(m_name) + " after compaction");
    op.newEnd = position;
}

void Box::concludeWhenFinished()
{
    if (!m_inFlight)
        return; // concluded by close()
    {
        // Posted just before the writer marks it finished.
        std::unique_lock lock(m_writerMutex);
        m_writerWake.wait(lock, [this] { return m_inFlight->finished; });
    }
    conclude();
    drain();
}

void Box::conclude()
{
    std::shared_ptr<Operation> op = std::move(m_inFlight);
    m_inFlight.reset();
    if (!op->compaction) {
        const bool written = !op->error;
        if (written)
            m_end = op->at + op->bytes.size();
        else
            op->job->error = op->error;
        settle(*op->job, op->offsets, written);
        finishOrHold(op->job);
        return;
    }
    if (!op->error) {
        for (std::size_t i = 0; i < op->live.size(); ++i)
            op->live[i]->offset = op->newOffsets[i];
        m_end = op->newEnd;
        m_superseded = 0;
    } else if (op->job) {
        op->job->error = op->error;
    } else {
        // The data file is still whole; the next write tries again.
        try {
            std::rethrow_exception(op->error);
        } catch (const std::exception &e) {
            qWarning().noquote() << "[Box]" << m_name << "compaction failed:" << e.what();
        }
    }
    if (op->job)
        finish(op->job);
    for (const auto &job : op->held)
        finish(job);
}

std::optional<nlohmann::json> Box::committedValue(Pending &pending)
{
    if (pending.committedFrame.isEmpty())
        return std::move(pending.committed);
    BoxFrameReader reader(pending.committedFrame.constData(), pending.committedFrame.size());
    BoxFrame frame;
    if (!reader.next(frame))
        return std::nullopt; // not reached: the frame was encoded here
    return std::move(frame.value);
}

void Box::settle(Job &job, const std::vector<std::int64_t> &offsets, bool written)
{
    for (std::size_t i = 0; i < job.changes.size(); ++i) {
        Change &change = job.changes[i];
        auto pendingIt = m_pending.find(change.key);
        Pending &pending = pendingIt->second;
        --pending.count;
        Entry &entry = m_entries[change.key];
        if (written) {
            if (offsets[i] >= 0) {
                if (change.put) {
                    if (entry.offset >= 0)
                        ++m_superseded;
                    else
                        ++m_diskLive;
                    entry.offset = offsets[i];
                    entry.length = std::uint32_t(change.frame.size());
                } else {
                    ++m_superseded;
                    --m_diskLive;
                    entry.offset = -1;
                }
            }
            // The file holds this write now: a later write that fails returns the key to it.
            pending.committed.reset();
            pending.committedFrame = change.put ? change.frame : QByteArray();
        } else if (pending.count == 0) {
            // Nothing later is queued for this key: it returns to what the file holds.
            entry.value = committedValue(pending);
        }
        if (pending.count == 0) {
            m_pending.erase(pendingIt);
            if (!entry.value && entry.offset < 0)
                m_entries.erase(change.key);
        }
    }
}

void Box::finishOrHold(const std::shared_ptr<Job> &job)
{
    // The last queued job compacts the file when enough of it is dead, before it completes.
    if (m_queue.empty() && m_open && needsCompaction())
        m_held.push_back(job);
    else
        finish(job);
}

void Box::finish(const std::shared_ptr<Job> &job)
{
    job->done = true;
    for (auto handle : job->waiters) {
        // Resumed from the event loop, never from inside the drain.
        QTimer::singleShot(0, [handle] { handle.resume(); });
    }
    job->waiters.clear();
}

bool Box::needsCompaction() const
{
    return m_superseded > compactionMinSuperseded &&
           double(m_superseded) > compactionRatio * double(m_diskLive);
}

void Box::startWriter()
{
    if (m_writer.joinable())
        return;
    m_writerStop = false;
    m_writer = std::thread([this] { writerLoop(); });
}

void Box::writerLoop()
{
    // File work is background work: on a busy core the UI thread comes first.
    lowerThreadPriority();
    std::unique_lock lock(m_writerMutex);
    for (;;) {
        m_writerWake.wait(lock, [this] { return m_writerStop || m_writerTask; });
        if (!m_writerTask)
            return; // stopped, nothing left
        std::shared_ptr<Operation> op = m_writerTask;
        lock.unlock();
        run(*op);
        // Posted before the operation counts as finished, so that the box (which waits for
        // that before it goes) is still there.
        QMetaObject::invokeMethod(
            this, [this] { concludeWhenFinished(); }, Qt::QueuedConnection);
        lock.lock();
        op->finished = true;
        m_writerTask.reset();
        m_writerWake.notify_all();
    }
}

void Box::waitForWriter()
{
    if (!m_writer.joinable())
        return;
    {
        std::unique_lock lock(m_writerMutex);
        m_writerWake.wait(lock, [this] { return !m_writerTask; });
        m_writerStop = true;
    }
    m_writerWake.notify_all();
    m_writer.join();
}

void Box::close()
{
    if (!m_open)
        return;
    // What is in flight is taken here, and what is queued is written here, in order.
    m_closing = true;
    waitForWriter();
    if (m_inFlight)
        conclude();
    drain();
    m_closing = false;
    m_open = false;
    m_data.close();
    if (m_lockFd >= 0) {
        ::flock(m_lockFd, LOCK_UN);
        ::close(m_lockFd);
        m_lockFd = -1;
    }
    m_entries.clear();
    m_pending.clear();
}

} // namespace zara
