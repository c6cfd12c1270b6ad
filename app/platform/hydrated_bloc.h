#pragma once

#include "platform/bloc.h"
#include "platform/state_storage.h"

#include <memory>
#include <stdexcept>

namespace zara {

// A state machine that remembers its state between runs, in the storage its maker hands in (a
// null storage makes hydrate() throw). The subclass gives a writer and a reader of its state and
// calls hydrate() at the end of its constructor: the stored entry is read once (a missing entry,
// or one that fails to read, leaves the initial state) and written right away; afterwards every
// emitted state is written. A state for which the writer gives nothing leaves the stored entry
// unchanged; clear() deletes it.
template <typename Event, typename State> class HydratedBloc : public Bloc<Event, State>
{
public:
    HydratedBloc(std::shared_ptr<StateStorage> storage, State initial, QObject *parent = nullptr)
        : Bloc<Event, State>(std::move(initial), parent)
        , m_storage(std::move(storage))
    {
    }

    void clear()
    {
        if (m_storage)
            m_storage->remove(this->typeName());
    }

protected:
    virtual std::optional<nlohmann::json> toJson(const State &state) const = 0;
    virtual std::optional<State> fromJson(const nlohmann::json &json) const = 0;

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

    void onChange(const State &state) override { persist(state); }

private:
    void persist(const State &state)
    {
        if (!m_storage)
            return;
        std::optional<nlohmann::json> json;
        try {
            json = toJson(state);
        } catch (...) {
            GuardedZone::report(std::current_exception(), this->typeName());
            return;
        }
        if (json)
            m_storage->write(this->typeName(), *json);
    }

    std::shared_ptr<StateStorage> m_storage;
};

} // namespace zara
