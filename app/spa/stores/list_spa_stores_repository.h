#pragma once

#include "spa/stores/list_spa_store_client.h"

namespace zara::spa {

// Where the spa stores and the rooms of one store come from. Failures pass through unchanged.
class ListSpaStoresRepository
{
public:
    virtual ~ListSpaStoresRepository() = default;
    virtual QCoro::Task<ListSpaStore> getListSpaStore() = 0;
    virtual QCoro::Task<ListRoomModel> getListRoom(qint64 storeId) = 0;
};

class ListSpaStoreRepositoryImp final : public ListSpaStoresRepository
{
public:
    ListSpaStoreRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<ListSpaStore> getListSpaStore() override;
    QCoro::Task<ListRoomModel> getListRoom(qint64 storeId) override;

private:
    ListSpaStoreClient m_client;
};

} // namespace zara::spa
