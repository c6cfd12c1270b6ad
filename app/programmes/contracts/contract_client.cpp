/*
 * Turns one GET into a typed page of contracts: the query moves into the call, the JSON is awaited
 * and then read, with no catch on the way.
 */
#include "programmes/contracts/contract_client.h"

namespace zara::programmes {

ContractClient::ContractClient(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_calls(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Contract>> ContractClient::getContractList(QueryParams query)
{
    auto request = m_calls.get(QStringLiteral("/v2/contract/index"), std::move(query));
    const nlohmann::json answer = co_await request;
    auto page = MetaListResponse<Contract>::fromJson(answer);
    co_return page;
}

} // namespace zara::programmes
