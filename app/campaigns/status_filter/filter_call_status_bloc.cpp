/*
 * Runs the fetch of the filter's statuses as a sequence of states around one repository call. A
 * fetch emits loading, awaits the answer, then emits it or an error. The reset counter links the
 * two handlers: a fetch that resumes after a reset sees a changed number and ends without
 * emitting.
 */
#include "campaigns/status_filter/filter_call_status_bloc.h"

#include "campaigns/campaigns_log.h"
#include "campaigns/status_filter/filter_call_status_repository.h"
#include "platform/guarded_zone.h"

namespace zara::campaigns {

FilterCallStatusBloc::FilterCallStatusBloc(std::shared_ptr<FilterCallStatusRepository> repository,
                                           QObject *parent)
    : Bloc(FilterCallStatusInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchFilterCallStatusEvent>([this](FetchFilterCallStatusEvent) { return fetch(); });
    on<ResetFilterCallStatus>([this](ResetFilterCallStatus) -> QCoro::Task<> {
        ++m_resets;
        emit(FilterCallStatusInitial{});
        co_return;
    });
}

QCoro::Task<> FilterCallStatusBloc::fetch()
{
    std::weak_ptr<bool> alive = m_alive;
    // Taken before the await: if a reset moves m_resets from 0 to 1 meanwhile, the fetch still
    // holds 0 and drops its answer.
    const int resets = m_resets;
    emit(FilterCallStatusLoading{});
    std::optional<FilterCallStatus> answer;
    QString failure;
    try {
        auto asking = m_repository->getFilterCallStatus();
        answer = co_await std::move(asking);
    } catch (...) {
        // Kept as text for now, so that a failure too passes the check below before it is emitted.
        failure = GuardedZone::describe(std::current_exception());
    }
    // alive comes first, since m_resets must not be read once the bloc is gone.
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        qCDebug(lcCampaigns).noquote() << "FilterCallStatusBloc: the fetch failed:" << failure;
        emit(FilterCallStatusError{FilterCallStatus{}, failure});
        co_return;
    }
    emit(FilterCallStatusLoaded{std::move(*answer)});
}

} // namespace zara::campaigns
