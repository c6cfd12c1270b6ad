/*
 * Connects the generic paged list to the contracts by giving it a storage name, a list key and a
 * source of pages.
 */
#include "programmes/contracts/contract_bloc.h"

#include "programmes/contracts/contract_repository.h"

namespace zara::programmes {

ContractBloc::ContractBloc(std::shared_ptr<ContractRepository> repository,
                           std::shared_ptr<StateStorage> storage, QObject *parent)
    : PagedListBloc(std::move(storage), QStringLiteral("ContractBloc"), "contracts", parent)
    , m_repository(std::move(repository))
{
}

QCoro::Task<ContractBloc::Page> ContractBloc::fetchPage(int page, std::optional<QString> keyword)
{
    // The keyword is moved on, not examined: a missing one reaches the repository as nullopt.
    return m_repository->getContractList(page, std::move(keyword));
}

} // namespace zara::programmes
