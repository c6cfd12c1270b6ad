#pragma once

#include "platform/guarded_zone.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>
#include <typeindex>
#include <unordered_map>
#include <variant>

namespace zara {

// How overlapping events of one case are run.
enum class EventMode {
    Concurrent, // every event starts at once; handlers interleave at their waits
    Sequential, // one at a time, in arrival order
    Droppable,  // an event that arrives while one of its case runs is ignored
};

// The untyped half of a state machine: its signal and its life. Listeners connect to
// stateChanged() and read state(); the signal is sent synchronously on every emission, so the
// order of states is the order of emissions.
class BlocBase : public QObject, public std::enable_shared_from_this<BlocBase>
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~BlocBase() override;

    // The name under which the state machine is known (persisted state key, logs).
    virtual QString typeName() const = 0;

    bool isClosed() const { return m_closed; }
    // After close() events are ignored and nothing more is emitted.
    void close();

Q_SIGNALS:
    void stateChanged();

protected:
    // Shared with running handlers: false once the machine is gone, so a handler that wakes up
    // after the machine was destroyed emits nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_closed = false;
};

// Base of every state machine. Event is one case struct or a std::variant of case structs;
// State needs operator==. add() queues the event and returns at once; each event case has one
// handler, a coroutine registered with on<Case>(); emit() skips a state equal to the current one
// except as the very first emission, unless the machine asked to deliver every emission.
template <typename Event, typename State> class Bloc : public BlocBase
{
public:
    using EventType = Event;
    using StateType = State;

    explicit Bloc(State initial, QObject *parent = nullptr)
        : BlocBase(parent)
        , m_state(std::move(initial))
    {
    }

    const State &state() const { return m_state; }

    void add(Event event)
    {
        if (m_closed)
            return;
        std::weak_ptr<bool> alive = m_alive;
        QTimer::singleShot(0, this, [this, alive, event = std::move(event)]() mutable {
            auto flag = alive.lock();
            if (!flag || !*flag || m_closed)
                return;
            dispatch(std::move(event));
        });
    }

    // Calls f with every state emitted from now on, in order, while context lives.
    QMetaObject::Connection listen(QObject *context, std::function<void(const State &)> f)
    {
        return QObject::connect(this, &BlocBase::stateChanged, context,
                                [this, f = std::move(f)]() { f(m_state); });
    }

protected:
    template <typename Case>
    void on(std::function<QCoro::Task<>(Case)> handler, EventMode mode = EventMode::Concurrent)
    {
        auto entry = std::make_shared<Handler>();
        entry->mode = mode;
        entry->run = [h = std::move(handler)](Event event) -> QCoro::Task<> {
            if constexpr (std::is_same_v<Case, Event>)
                return h(std::move(event));
            else
                return h(std::get<Case>(std::move(event)));
        };
        m_handlers[std::type_index(typeid(Case))] = std::move(entry);
    }

    void emit(State state)
    {
        if (m_closed)
            return;
        if (m_emitted && !m_everyEmission && state == m_state)
            return;
        m_state = std::move(state);
        m_emitted = true;
        onChange(m_state);
        Q_EMIT stateChanged();
    }

    // From now on every event, of whatever case, waits until the handler of the event before it
    // has ended: the machine handles one event at a time, in arrival order. Without it only
    // events of one case are held back, as their EventMode says.
    void handleOneEventAtATime() { m_oneAtATime = true; }

    // From now on every emission reaches the listeners, also one equal to the current state: for
    // machines whose states are plain notices rather than values.
    void deliverEveryEmission() { m_everyEmission = true; }

    // Replaces the state without an emission (restoring a persisted state at creation).
    void setInitialState(State state) { m_state = std::move(state); }

    // Called for every emitted state before listeners hear of it.
    virtual void onChange(const State &) {}

private:
    struct Handler
    {
        EventMode mode = EventMode::Concurrent;
        std::function<QCoro::Task<>(Event)> run;
        bool running = false;
        std::deque<Event> pending;
    };

    static std::type_index caseOf(const Event &event)
    {
        if constexpr (requires { std::variant_size<Event>::value; })
            return std::visit([](const auto &c) { return std::type_index(typeid(c)); }, event);
        else
            return std::type_index(typeid(Event));
    }

    void dispatch(Event event)
    {
        if (m_oneAtATime && m_machineBusy) {
            m_machinePending.push_back(std::move(event));
            return;
        }
        auto it = m_handlers.find(caseOf(event));
        if (it == m_handlers.end()) {
            GuardedZone::report(std::make_exception_ptr(std::logic_error(
                                    "no handler for event in " + typeName().toStdString())),
                                typeName());
            return;
        }
        auto handler = it->second;
        if (handler->running) {
            if (handler->mode == EventMode::Droppable)
                return;
            if (handler->mode == EventMode::Sequential) {
                handler->pending.push_back(std::move(event));
                return;
            }
        }
        start(handler, std::move(event));
    }

    void start(std::shared_ptr<Handler> handler, Event event)
    {
        handler->running = true;
        if (m_oneAtATime)
            m_machineBusy = true;
        run(this, weak_from_this().lock(), m_alive, std::move(handler), std::move(event));
    }

    // A machine owned by a shared pointer (as the providers own theirs) stays alive until its
    // running handlers end: a handler resumes after its waits and reads its machine, also when
    // the last owner let go meanwhile.
    static QCoro::Task<> run(Bloc *self, [[maybe_unused]] std::shared_ptr<BlocBase> keepAlive,
                             std::weak_ptr<bool> alive, std::shared_ptr<Handler> handler,
                             Event event)
    {
        const QString name = self->typeName();
        try {
            // A named task: GCC 12 leaves a by-value argument inside co_await undestroyed.
            auto handled = handler->run(std::move(event));
            co_await handled;
        } catch (...) {
            GuardedZone::report(std::current_exception(), name);
        }
        // Handlers may hold the flag themselves, so it can outlive the machine: read its value.
        auto flag = alive.lock();
        if (!flag || !*flag)
            co_return;
        handler->running = false;
        if (self->m_oneAtATime) {
            self->m_machineBusy = false;
            self->dispatchWaiting();
            co_return;
        }
        if (!handler->pending.empty() && !self->m_closed) {
            Event next = std::move(handler->pending.front());
            handler->pending.pop_front();
            self->start(handler, std::move(next));
        }
    }

    // The events held back while the machine handles one at a time.
    void dispatchWaiting()
    {
        while (!m_machineBusy && !m_machinePending.empty() && !m_closed) {
            Event next = std::move(m_machinePending.front());
            m_machinePending.pop_front();
            dispatch(std::move(next));
        }
    }

    State m_state;
    bool m_emitted = false;
    bool m_everyEmission = false;
    bool m_oneAtATime = false;
    bool m_machineBusy = false;
    std::deque<Event> m_machinePending;
    std::unordered_map<std::type_index, std::shared_ptr<Handler>> m_handlers;
};

} // namespace zara
