#pragma once

#include "data/envelopes/paged_list_bloc.h"
#include "programmes/attendance/check_in.h"

#include <memory>

namespace zara::programmes {

class CheckInRepository;

// The attendance list's states and events.
using CheckInFields = PagedListFields<CheckIn>;
using CheckInState = PagedListState<CheckIn>;
using CheckInInitial = PagedInitial<CheckIn>;
using CheckInLoading = PagedLoading<CheckIn>;
using CheckInLoaded = PagedLoaded<CheckIn>;
using CheckInRefreshing = PagedRefreshing<CheckIn>;
using CheckInError = PagedError<CheckIn>;
using SearchCheckInLoading = PagedSearchLoading<CheckIn>;
using SearchCheckInLoaded = PagedSearchLoaded<CheckIn>;
using SearchCheckInError = PagedSearchError<CheckIn>;

using CheckInEvent = PagedListEvent<NoPagedEntity>;
using GetCheckInsEvent = PagedGet;
using RefreshCheckInsEvent = PagedRefresh;
using SearchCheckInsEvent = PagedSearch;
using ResetCheckInsEvent = PagedReset;

// The attendance list: check-ins browsed page by page from page 1 up to the answer's totalPage,
// and searched by keyword. Persisted under "CheckInBloc" as {"checkIns", "page",
// "hasReachedMax"}.
class CheckInBloc final : public PagedListBloc<CheckIn>
{
public:
    CheckInBloc(std::shared_ptr<CheckInRepository> repository,
                std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

protected:
    QCoro::Task<Page> fetchPage(int page, std::optional<QString> keyword) override;

private:
    std::shared_ptr<CheckInRepository> m_repository;
};

} // namespace zara::programmes
