#pragma once

#include "programmes/contracts/contract_client.h"

#include <optional>

namespace zara::programmes {

// Where the contract list comes from, one page at a time. Failures reach the caller unchanged.
class ContractRepository
{
public:
    virtual ~ContractRepository() = default;
    // The page, filtered by keyword when one is given. The query holds "page" and "keyword", in
    // that order; a missing keyword goes as a bare key.
    virtual QCoro::Task<MetaListResponse<Contract>>
    getContractList(int page, std::optional<QString> keyword = std::nullopt) = 0;
};

class ContractRepositoryImp final : public ContractRepository
{
public:
    ContractRepositoryImp(std::shared_ptr<HttpClient> http, ApiBaseUrl baseUrl);

    QCoro::Task<MetaListResponse<Contract>>
    getContractList(int page, std::optional<QString> keyword = std::nullopt) override;

private:
    ContractClient m_client;
};

} // namespace zara::programmes
