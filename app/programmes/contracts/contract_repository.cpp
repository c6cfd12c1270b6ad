/*
 * Builds the query for one page of contracts, awaits the client and logs the number of rows before
 * passing the answer on as it came.
 */
#include "programmes/contracts/contract_repository.h"

#include "programmes/programmes_log.h"

namespace zara::programmes {

ContractRepositoryImp::ContractRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl)
    : m_client(std::move(http), std::move(baseUrl))
{
}

QCoro::Task<MetaListResponse<Contract>>
ContractRepositoryImp::getContractList(int page, std::optional<QString> keyword)
{
    QueryParams query;
    query.set(QStringLiteral("page"), page);
    // The key is set in both cases: no keyword becomes a JSON null, while an empty keyword stays
    // an empty string.
    query.set(QStringLiteral("keyword"),
              keyword ? nlohmann::json(keyword->toStdString()) : nlohmann::json());
    auto request = m_client.getContractList(std::move(query));
    auto answer = co_await request;
    qCDebug(programmesLog) << "[Contract] page" << page << "brought"
                           << (answer.data ? answer.data->size() : 0) << "contracts";
    co_return answer;
}

} // namespace zara::programmes
