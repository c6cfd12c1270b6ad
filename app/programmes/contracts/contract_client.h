#pragma once

#include "data/common/json_calls.h"
#include "data/envelopes/meta_list_response.h"
#include "programmes/contracts/contract.h"

namespace zara::programmes {

// REST client of the contract list: GET "/v2/contract/index" with the query as given, read as
// one page of contracts. Transport and reading failures reach the caller unchanged.
class ContractClient final
{
public:
    ContractClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<Contract>> getContractList(QueryParams query);

private:
    JsonCalls m_calls;
};

} // namespace zara::programmes
