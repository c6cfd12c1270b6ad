#pragma once

#include "programmes/stores/list_store_client.h"

namespace zara::programmes {

// Where the user's stores come from. Every failure comes out as one general error that holds
// the cause's text.
class ListStoreRepository
{
public:
    virtual ~ListStoreRepository() = default;
    virtual QCoro::Task<ListStoreModel> getStore() = 0;
};

class ListStoreRepositoryImp final : public ListStoreRepository
{
public:
    ListStoreRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<ListStoreModel> getStore() override;

private:
    ListStoreClient m_client;
};

} // namespace zara::programmes
