#pragma once

#include "platform/bloc.h"
#include "platform/state_storage.h"

#include <QElapsedTimer>
#include <QTimer>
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
// writer is its own and is gone by the time this base is destroyed).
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

    // Makes a write that waits for its interval now.
    void writePending()
    {
        if (m_writeTimer && m_writeTimer->isActive())
            persist(this->state());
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
    void persist(const State &state)
    {
        if (m_writeTimer) {
            m_writeTimer->stop();
            if (storedLength(state) > m_longLength)
                m_sinceWrite.start();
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

    std::shared_ptr<StateStorage> m_storage;
    // Set by limitLongWrites().
    QTimer *m_writeTimer = nullptr;
    QElapsedTimer m_sinceWrite;
    qsizetype m_longLength = 0;
    int m_intervalMs = 0;
};

} // namespace zara
