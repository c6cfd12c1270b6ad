/*
 * Connects the generic paged list to the attendance log by giving it a storage name, a list key
 * and a source of pages.
 */
#include "programmes/attendance/check_in_bloc.h"

#include "programmes/attendance/check_in_repository.h"

namespace zara::programmes {

CheckInBloc::CheckInBloc(std::shared_ptr<CheckInRepository> repository,
                         std::shared_ptr<StateStorage> storage, QObject *parent)
    : PagedListBloc(std::move(storage), QStringLiteral("CheckInBloc"), "checkIns", parent)
    , m_repository(std::move(repository))
{
}

QCoro::Task<CheckInBloc::Page> CheckInBloc::fetchPage(int page, std::optional<QString> keyword)
{
    // Returns the repository's task directly, so its result or exception reaches the awaiting
    // caller without a step here.
    return m_repository->getCheckInList(page, std::move(keyword));
}

} // namespace zara::programmes
