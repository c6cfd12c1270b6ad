#pragma once

#include "platform/bloc.h"
#include "platform/state_storage.h"

#include <QTimer>
#include <optional>

namespace zara::chatting {

// A chat state machine that keeps its state between runs, writing at most once per turn of the
// event loop: a burst of states (a page load, a run of live updates) ends in one write of the
// last of them. The subclass gives the writer and the reader, calls hydrate() at the end of its
// constructor and flush() in its destructor. forget() drops a pending write and deletes the
// stored entry (logout); from then on the machine writes nothing, so an answer or event that
// arrives after the logout cannot store the last user's state again.
template <typename Event, typename State> class ChatPersistedBloc : public Bloc<Event, State>
{
public:
    explicit ChatPersistedBloc(State initial, QObject *parent = nullptr)
        : Bloc<Event, State>(std::move(initial), parent)
    {
    }

    // Writes a pending state now.
    void flush()
    {
        if (!m_dirty || m_forgotten)
            return;
        m_dirty = false;
        auto *storage = StateStorage::global();
        if (!storage)
            return;
        try {
            if (auto text = toJsonText(this->state())) {
                storage->writeText(this->typeName(), *text);
                return;
            }
            if (auto json = toJson(this->state()))
                storage->write(this->typeName(), *json);
        } catch (...) {
            GuardedZone::report(std::current_exception(), this->typeName());
        }
    }

    void forget()
    {
        m_dirty = false;
        m_forgotten = true;
        if (auto *storage = StateStorage::global())
            storage->remove(this->typeName());
    }

protected:
    // The JSON kept for a state; nothing leaves the stored entry as it is.
    virtual std::optional<nlohmann::json> toJson(const State &state) const = 0;
    // The same JSON as toJson gives, as text (large states write it without building a tree);
    // nothing: toJson is used.
    virtual std::optional<std::string> toJsonText(const State &) const { return std::nullopt; }
    // The state kept in a stored entry; nothing, or a throw, leaves the initial state.
    virtual std::optional<State> fromJson(const nlohmann::json &json) const = 0;

    // Publishes the current state turned into an error kind with data and the failure (the
    // list machines' states: with(kind, data) and an error member).
    template <typename Kind, typename Data>
    void emitFailure(Kind kind, Data data, std::exception_ptr failure)
    {
        State error = this->state().with(kind, std::move(data));
        error.error = std::move(failure);
        this->emit(error);
    }

    void hydrate()
    {
        auto *storage = StateStorage::global();
        if (!storage)
            throw std::logic_error("State storage was used before it was opened");
        if (auto stored = storage->read(this->typeName())) {
            try {
                if (auto restored = fromJson(*stored))
                    this->setInitialState(std::move(*restored));
            } catch (const std::exception &) {
                // an unreadable entry leaves the initial state
            }
        }
        m_dirty = true;
        flush();
    }

    void onChange(const State &) override
    {
        if (m_dirty)
            return;
        m_dirty = true;
        std::weak_ptr<bool> alive = this->m_alive;
        QTimer::singleShot(0, this, [this, alive] {
            if (!alive.expired())
                flush();
        });
    }

private:
    bool m_dirty = false;
    bool m_forgotten = false;
};

} // namespace zara::chatting
