/*
 * Answers each FetchStores event with the inherited fetch, handing it a callable that asks the
 * shared repository for the stores.
 */
#include "programmes/stores/list_store_bloc.h"

#include "programmes/stores/list_store_repository.h"

namespace zara::programmes {

ListStoreBloc::ListStoreBloc(std::shared_ptr<ListStoreRepository> repository, QObject *parent)
    : SingleListBloc(QStringLiteral("ListStoreBloc"), parent)
    , m_repository(std::move(repository))
{
    on<FetchStores>(
        [this](FetchStores) { return fetch([this] { return m_repository->getStore(); }); });
}

} // namespace zara::programmes
