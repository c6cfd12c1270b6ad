#pragma once

#include "data/envelopes/paged_list_bloc.h"
#include "programmes/contracts/contract.h"

#include <memory>

namespace zara::programmes {

class ContractRepository;

// The contract list's states and events.
using ContractFields = PagedListFields<Contract>;
using ContractState = PagedListState<Contract>;
using ContractInitial = PagedInitial<Contract>;
using ContractLoading = PagedLoading<Contract>;
using ContractLoaded = PagedLoaded<Contract>;
using ContractRefreshing = PagedRefreshing<Contract>;
using ContractError = PagedError<Contract>;
using SearchContractLoading = PagedSearchLoading<Contract>;
using SearchContractLoaded = PagedSearchLoaded<Contract>;
using SearchContractError = PagedSearchError<Contract>;

using ContractEvent = PagedListEvent<NoPagedEntity>;
using GetContractsEvent = PagedGet;
using RefreshContractsEvent = PagedRefresh;
using SearchContractsEvent = PagedSearch;
using ResetContractsEvent = PagedReset;

// The contract list: contracts browsed page by page from page 1 up to the answer's totalPage,
// and searched by keyword. Persisted under "ContractBloc" as {"contracts", "page",
// "hasReachedMax"}.
class ContractBloc final : public PagedListBloc<Contract>
{
public:
    ContractBloc(std::shared_ptr<ContractRepository> repository,
                 std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

protected:
    QCoro::Task<Page> fetchPage(int page, std::optional<QString> keyword) override;

private:
    std::shared_ptr<ContractRepository> m_repository;
};

} // namespace zara::programmes
