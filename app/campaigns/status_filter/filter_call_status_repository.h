#pragma once

#include "campaigns/status_filter/filter_call_status.h"
#include "data/common/json_calls.h"

namespace zara::campaigns {

// The call-result statuses the call list offers as a filter. Failures are thrown unchanged.
class FilterCallStatusRepository
{
public:
    virtual ~FilterCallStatusRepository() = default;

    virtual QCoro::Task<FilterCallStatus> getFilterCallStatus() = 0;
};

// REST client of GET "/v2/ob-campaign/get-call-result-status"; the body is read with its keys
// in the order it sent them.
class FilterCallStatusClient final : private JsonCalls
{
public:
    FilterCallStatusClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<FilterCallStatus> getFilterCallStatus(QueryParams queries);
};

class FilterCallStatusRepositoryImp final : public FilterCallStatusRepository
{
public:
    FilterCallStatusRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<FilterCallStatus> getFilterCallStatus() override;

private:
    FilterCallStatusClient m_client;
};

} // namespace zara::campaigns
