#pragma once

#include "platform/background_work.h"
#include "platform/bloc.h"
#include "platform/state_storage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace zara {

// A state machine that remembers its state between runs, in the storage its maker hands in (a
// null storage makes hydrate() throw). The subclass gives a writer and a reader of its state and
// calls hydrate() at the end of its constructor: the stored entry is read once (a missing entry,
// or one that fails to read, leaves the initial state) and written right away; afterwards every
// emitted state is written. A state for which the writer gives nothing leaves the stored entry
// unchanged; clear() deletes it.
//
// A machine whose state grows long (a list paged in) may opt in to limitLongWrites(): a long
// state is then written at most once per interval, the state current at that time, so that
// every page does not write the whole list again; a short state (a reset) is written at once
// and replaces a pending write. Such a machine calls writePending() in its destructor (the
// writer is its own and is gone by the time this base is destroyed). Its long states may also
// be written off the UI thread (longStateText()): the text is made on a worker of the background
// pool (startInBackground) and made ready there for the storage (StateStorage::prepareText: sealed
// and encoded), and is stored when it is back, unless a later write or clear() came first.
template <typename Event, typename State> class HydratedBloc : public Bloc<Event, State>
{
public:
    HydratedBloc(std::shared_ptr<StateStorage> storage, State initial, QObject *parent = nullptr)
        : Bloc<Event, State>(std::move(initial), parent)
        , m_storage(std::move(storage))
    {
    }

    // Deletes the stored entry; a pending write is dropped.
    void clear()
    {
        if (m_writeTimer)
            m_writeTimer->stop();
        dropWriteInFlight();
        if (m_storage)
            m_storage->remove(this->typeName());
    }

protected:
    virtual std::optional<nlohmann::json> toJson(const State &state) const = 0;
    virtual std::optional<State> fromJson(const nlohmann::json &json) const = 0;
    // The same text as toJson(state)->dump(), for a large state written without building a tree;
    // nothing: toJson is used.
    virtual std::optional<std::string> toJsonText(const State &) const { return std::nullopt; }
    // Whether an emitted state is written; one that is not leaves the entry as the states
    // before it wrote it (a page still being asked for).
    virtual bool writesOnChange(const State &) const { return true; }
    // The size of a state for limitLongWrites() (the items of its list).
    virtual qsizetype storedLength(const State &) const { return 0; }
    // For a long state under limitLongWrites(): a job that makes the same text as toJsonText()
    // from values it holds (copies of the state's shared lists, never the machine), run on a
    // worker thread. Nothing: the long state is written on the calling thread.
    virtual std::function<std::string()> longStateText(const State &) const { return {}; }

    // States longer than longLength are written at most once every intervalMs.
    void limitLongWrites(qsizetype longLength, int intervalMs)
    {
        m_longLength = longLength;
        m_intervalMs = intervalMs;
        if (!m_writeTimer) {
            m_writeTimer = new QTimer(this);
            m_writeTimer->setSingleShot(true);
            QObject::connect(m_writeTimer, &QTimer::timeout, this,
                             [this] { persist(this->state()); });
        }
    }

    // Makes a write that waits for its interval, or whose text is still being made, now.
    void writePending()
    {
        if ((m_writeTimer && m_writeTimer->isActive()) || m_writeInFlight)
            persist(this->state(), false);
    }

    void hydrate()
    {
        if (!m_storage)
            throw std::logic_error("State storage was used before it was opened");
        if (auto stored = m_storage->read(this->typeName())) {
            try {
                if (auto restored = fromJson(*stored))
                    this->setInitialState(std::move(*restored));
            } catch (const std::exception &) {
                // an unreadable entry leaves the initial state
            }
        }
        persist(this->state());
    }

    void onChange(const State &state) override
    {
        if (!writesOnChange(state))
            return;
        if (!m_writeTimer || storedLength(state) <= m_longLength) {
            persist(state);
            return;
        }
        if (m_writeTimer->isActive())
            return; // the pending write takes the state of its time
        const qint64 since = m_sinceWrite.isValid() ? m_sinceWrite.elapsed() : m_intervalMs;
        if (since >= m_intervalMs)
            persist(state);
        else
            m_writeTimer->start(int(m_intervalMs - since));
    }

private:
    void persist(const State &state, bool offThread = true)
    {
        dropWriteInFlight();
        if (m_writeTimer) {
            m_writeTimer->stop();
            if (storedLength(state) > m_longLength) {
                m_sinceWrite.start();
                if (offThread && m_storage) {
                    if (auto job = longStateText(state)) {
                        writeOffThread(std::move(job));
                        return;
                    }
                }
            }
        }
        if (!m_storage)
            return;
        try {
            if (auto text = toJsonText(state)) {
                m_storage->writeText(this->typeName(), *text);
                return;
            }
            if (auto json = toJson(state))
                m_storage->write(this->typeName(), *json);
        } catch (...) {
            GuardedZone::report(std::current_exception(), this->typeName());
        }
    }

    // A write whose text is being made is dropped: a later write or clear() replaces it.
    void dropWriteInFlight()
    {
        ++m_writeTicket;
        m_writeInFlight = false;
    }

    void writeOffThread(std::function<std::string()> job)
    {
        struct Made
        {
            std::shared_ptr<StateStorage::PreparedText> prepared;
            std::exception_ptr failure;
        };
        const quint64 ticket = m_writeTicket;
        m_writeInFlight = true;
        std::weak_ptr<bool> alive = this->m_alive;
        // The worker holds the storage, not the machine.
        startInBackground([this, alive, ticket, job = std::move(job), storage = m_storage,
                           key = this->typeName()] {
            auto made = std::make_shared<Made>();
            try {
                made->prepared = storage->prepareText(key, job());
            } catch (...) {
                made->failure = std::current_exception();
            }
            // Back on the machine's thread; the machine may be gone by then.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this, alive, ticket, made] {
                    if (alive.expired() || ticket != m_writeTicket)
                        return;
                    m_writeInFlight = false;
                    if (made->failure) {
                        GuardedZone::report(made->failure, this->typeName());
                        return;
                    }
                    try {
                        m_storage->writePrepared(this->typeName(), std::move(made->prepared));
                    } catch (...) {
                        GuardedZone::report(std::current_exception(), this->typeName());
                    }
                },
                Qt::QueuedConnection);
        });
    }

    std::shared_ptr<StateStorage> m_storage;
    // The latest write; a text made off the thread is stored only while it is still the latest.
    quint64 m_writeTicket = 0;
    bool m_writeInFlight = false;
    // Set by limitLongWrites().
    QTimer *m_writeTimer = nullptr;
    QElapsedTimer m_sinceWrite;
    qsizetype m_longLength = 0;
    int m_intervalMs = 0;
};

} // namespace zara
