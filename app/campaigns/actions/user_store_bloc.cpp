/*
 * Connects the fetch event for a store's agents to the repository, and turns loaded agents into
 * persisted JSON and back. The request and its failure log are both handed to the inherited fetch,
 * which drives the state changes. store and restore share one key, so what the first writes the
 * second can find. The transfer bloc answers a submit with two states and leaves its repository
 * untouched.
 */
#include "campaigns/actions/user_store_bloc.h"

#include "campaigns/actions/user_store_repository.h"

#include <QDebug>

namespace zara::campaigns {

namespace {
constexpr const char *userStorePersistedField = "order_store";
}

UserStoreBloc::UserStoreBloc(std::shared_ptr<UserStoreRepository> repository,
                             std::shared_ptr<StateStorage> storage, QObject *parent)
    : SingleListBloc(std::move(storage), QStringLiteral("UserStoreBloc"), parent)
    , m_repository(std::move(repository))
{
    on<FetchUserStore>([this](FetchUserStore event) {
        // Both lambdas below hold the id by value, so neither depends on the event's lifetime.
        const qint64 idStore = event.idStore;
        return fetch([this, idStore] { return m_repository->getUserStore(idStore); },
                     [idStore](const QString &failure) {
                         qDebug().noquote() << "UserStoreBloc: the agents of store" << idStore
                                            << "did not load:" << failure;
                     });
    });
}

std::optional<nlohmann::json> UserStoreShape::store(const UserStoreLoaded &loaded)
{
    return nlohmann::json{{userStorePersistedField, zara::toJson(loaded.store)}};
}

std::optional<UserStoreLoaded> UserStoreShape::restore(const nlohmann::json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto it = json.find(userStorePersistedField);
    // A missing key and an explicit null count alike as nothing stored: {} and {"order_store":
    // null} both give nullopt.
    if (it == json.end() || it->is_null())
        return std::nullopt;
    return UserStoreLoaded{zara::fromJson<UserStore>(*it)};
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
