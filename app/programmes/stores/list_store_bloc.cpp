#include "programmes/stores/list_store_bloc.h"

#include "platform/guarded_zone.h"
#include "programmes/stores/list_store_repository.h"

namespace zara::programmes {

ListStoreBloc::ListStoreBloc(std::shared_ptr<ListStoreRepository> repository, QObject *parent)
    : Bloc(ListStoreInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchStores>([this](FetchStores) { return fetch(); });
    on<ResetStores>([this](ResetStores) -> QCoro::Task<> {
        ++m_resets;
        emit(ListStoreInitial{});
        co_return;
    });
}

QCoro::Task<> ListStoreBloc::fetch()
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    ListStoreLoading loading;
    loading.storeModel = storeModelOf(state());
    emit(std::move(loading));
    std::optional<ListStoreModel> answer;
    QString failure;
    try {
        auto request = m_repository->getStore();
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        ListStoreError error;
        error.storeModel = storeModelOf(state());
        error.message = failure;
        emit(std::move(error));
        co_return;
    }
    ListStoreLoaded loaded;
    loaded.storeModel = std::move(*answer);
    emit(std::move(loaded));
}

} // namespace zara::programmes
