#pragma once

#include "platform/guarded_zone.h"
#include "platform/hydrated_bloc.h"

#include <functional>
#include <optional>
#include <type_traits>
#include <variant>

namespace zara {

// The state machine behind one list (or one record) read in a single request: a fetch passes
// through loading, carrying what the current state holds, and ends loaded with the answer or
// failed; fetches overlap and the answer that arrives last stays. A reset returns to the start
// state and drops the answers still under way. A stored machine keeps only its loaded state, under
// its type name, and restores it as loaded.
//
// The Shape names the machine's states and says how each is made:
//   using Event, State, Initial, Loading, Loaded, Error, Reset, Answer;
//   static constexpr bool stored;                       // kept between runs?
//   static Loading loading(const State &current);       // what a fetch shows while it runs
//   static Error error(const State &current, QString);  // a failure, with its description
//   static Loaded loaded(Answer answer);                // an answer
// and, when stored:
//   static std::optional<nlohmann::json> store(const Loaded &);
//   static std::optional<Loaded> restore(const nlohmann::json &);  // nothing: the start state
// The machine that derives from it registers its fetch events and calls fetch() with the request.
// CarriedFields below gives loading() and error() for states that share one fields base.
namespace single_list {

template <typename Shape, bool Stored = Shape::stored> class Base;

template <typename Shape>
class Base<Shape, false> : public Bloc<typename Shape::Event, typename Shape::State>
{
protected:
    using Bloc<typename Shape::Event, typename Shape::State>::Bloc;
};

template <typename Shape>
class Base<Shape, true> : public HydratedBloc<typename Shape::Event, typename Shape::State>
{
protected:
    using State = typename Shape::State;
    using HydratedBloc<typename Shape::Event, State>::HydratedBloc;

    std::optional<nlohmann::json> toJson(const State &state) const final
    {
        const auto *loaded = std::get_if<typename Shape::Loaded>(&state);
        if (!loaded)
            return std::nullopt;
        return Shape::store(*loaded);
    }

    std::optional<State> fromJson(const nlohmann::json &json) const final
    {
        auto restored = Shape::restore(json);
        if (!restored)
            return std::nullopt;
        return State(std::move(*restored));
    }
};

} // namespace single_list

template <typename Shape> class SingleListBloc : public single_list::Base<Shape>
{
    using Base = single_list::Base<Shape>;

public:
    using State = typename Shape::State;
    using Answer = typename Shape::Answer;

    QString typeName() const final { return m_typeName; }

protected:
    // A stored machine: restores its loaded state from the storage at once.
    SingleListBloc(std::shared_ptr<StateStorage> storage, QString typeName,
                   QObject *parent = nullptr) requires(Shape::stored)
        : Base(std::move(storage), typename Shape::Initial{}, parent)
        , m_typeName(std::move(typeName))
    {
        handleReset();
        this->hydrate();
    }

    // A machine kept in memory only.
    explicit SingleListBloc(QString typeName, QObject *parent = nullptr) requires(!Shape::stored)
        : Base(typename Shape::Initial{}, parent)
        , m_typeName(std::move(typeName))
    {
        handleReset();
    }

    // One fetch: request() is called once the loading state is out; a failure it throws becomes
    // the error state, after failed(description) when given. Nothing happens after a reset or
    // once the machine is gone.
    QCoro::Task<> fetch(std::function<QCoro::Task<Answer>()> request,
                        std::function<void(const QString &)> failed = {})
    {
        std::weak_ptr<bool> alive = this->m_alive;
        const quint64 resets = m_resets;
        this->emit(Shape::loading(this->state()));
        std::optional<Answer> answer;
        QString failure;
        try {
            auto asking = request();
            answer = co_await std::move(asking);
        } catch (...) {
            failure = GuardedZone::describe(std::current_exception());
        }
        if (alive.expired() || resets != m_resets)
            co_return;
        if (!answer) {
            if (failed)
                failed(failure);
            this->emit(Shape::error(this->state(), failure));
            co_return;
        }
        this->emit(Shape::loaded(std::move(*answer)));
    }

private:
    void handleReset()
    {
        this->template on<typename Shape::Reset>([this](typename Shape::Reset) -> QCoro::Task<> {
            ++m_resets;
            this->emit(typename Shape::Initial{});
            co_return;
        });
    }

    QString m_typeName;
    quint64 m_resets = 0;
};

// For a machine whose states all derive from one Fields struct and whose error carries a
// `message`: loading and failing carry the current fields over.
template <typename Fields, typename Loading, typename Error> struct CarriedFields
{
    template <typename State> static const Fields &fieldsOf(const State &state)
    {
        return std::visit([](const auto &s) -> const Fields & { return s; }, state);
    }

    template <typename State> static Loading loading(const State &current)
    {
        Loading loading;
        static_cast<Fields &>(loading) = fieldsOf(current);
        return loading;
    }

    template <typename State> static Error error(const State &current, QString message)
    {
        Error error;
        static_cast<Fields &>(error) = fieldsOf(current);
        error.message = std::move(message);
        return error;
    }
};

} // namespace zara
