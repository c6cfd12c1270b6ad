#include "campaigns/actions/user_store_bloc.h"

#include "campaigns/actions/user_store_repository.h"
#include "platform/guarded_zone.h"

#include <QDebug>

namespace zara::campaigns {

namespace {
constexpr const char *userStorePersistedField = "order_store";
}

UserStoreBloc::UserStoreBloc(std::shared_ptr<UserStoreRepository> repository,
                             std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), UserStoreInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchUserStore>([this](FetchUserStore event) { return fetch(event.idStore); });
    on<ResetUserStore>([this](ResetUserStore) -> QCoro::Task<> {
        ++m_resets;
        emit(UserStoreInitial{});
        co_return;
    });
    hydrate();
}

std::optional<nlohmann::json> UserStoreBloc::toJson(const UserStoreState &state) const
{
    if (const auto *loaded = std::get_if<UserStoreLoaded>(&state))
        return nlohmann::json{{userStorePersistedField, zara::toJson(loaded->store)}};
    return std::nullopt;
}

std::optional<UserStoreState> UserStoreBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    const auto it = json.find(userStorePersistedField);
    if (it == json.end() || it->is_null())
        return std::nullopt;
    return UserStoreState(UserStoreLoaded{zara::fromJson<UserStore>(*it)});
}

QCoro::Task<> UserStoreBloc::fetch(qint64 idStore)
{
    std::weak_ptr<bool> alive = m_alive;
    const int resets = m_resets;
    emit(UserStoreLoading{userStoreOf(state())});
    std::optional<UserStore> answer;
    QString failure;
    try {
        auto asking = m_repository->getUserStore(idStore);
        answer = co_await std::move(asking);
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        qDebug().noquote() << "UserStoreBloc: the agents of store" << idStore
                           << "did not load:" << failure;
        emit(UserStoreError{userStoreOf(state()), failure});
        co_return;
    }
    emit(UserStoreLoaded{std::move(*answer)});
}

TranfersAgentBloc::TranfersAgentBloc(std::shared_ptr<UserStoreRepository> repository,
                                     QObject *parent)
    : Bloc(TranfersAgentInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<TranfersAgentSubmitEvent>([this](TranfersAgentSubmitEvent) -> QCoro::Task<> {
        emit(TranfersAgentLoading{});
        emit(TranfersAgentFailed{QStringLiteral("no transfer is sent through this machine")});
        co_return;
    });
}

} // namespace zara::campaigns
