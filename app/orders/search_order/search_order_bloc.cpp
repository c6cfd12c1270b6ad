/*
 * Turns fetch, search and reset events into states. A fetch or search goes through run(), which
 * emits loading, awaits page 0 from the repository and then emits loaded or error. A reset returns
 * to the initial state and, through m_resets, silences the runs still waiting.
 */
#include "orders/search_order/search_order_bloc.h"

#include "orders/search_order/search_order_repository.h"
#include "platform/guarded_zone.h"

namespace zara::orders {

QString toText(const SearchOrderLoaded &state)
{
    const auto flag = [](bool value) {
        return value ? QStringLiteral("true") : QStringLiteral("false");
    };
    return QStringLiteral(
               "SearchOrderLoaded(currentPage: %1, hasReachedMax: %2, isLoadingMore: %3)")
        .arg(state.currentPage)
        .arg(flag(state.hasReachedMax), flag(state.isLoadingMore));
}

SearchOrderBloc::SearchOrderBloc(std::shared_ptr<SearchOrderRepository> repository, QObject *parent)
    : Bloc(SearchOrderInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchOrderList>([this](FetchOrderList e) { return run(e.phone, e.brand, std::nullopt); });
    on<SearchOrderList>([this](SearchOrderList e) { return run(e.phone, e.brand, e.searchTerm); });
    on<ResetSearchOrder>([this](ResetSearchOrder) -> QCoro::Task<> {
        ++m_resets;
        emit(SearchOrderInitial{});
        co_return;
    });
}

QCoro::Task<> SearchOrderBloc::run(QString phone, QString brand, std::optional<QString> searchTerm)
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    emit(SearchOrderLoading{});
    std::optional<SearchOrderModel> answer;
    QString failure;
    try {
        auto request = m_repository->getSearchOrder(phone, brand, 0, searchTerm);
        answer = co_await std::move(request);
    } catch (...) {
        // Only recorded here: the check below must come before any emission, so that a failure
        // from before a reset is dropped too.
        failure = GuardedZone::describe(std::current_exception());
    }
    // A run that started with m_resets at 0 and wakes to find 1 was overtaken by a reset. Two
    // overlapping searches both still see 0, so both emit.
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        SearchOrderError error;
        error.message = failure;
        emit(std::move(error));
        co_return;
    }
    SearchOrderLoaded loaded;
    // Read before the move below takes the answer's content. An answer without meta counts as the
    // last page.
    loaded.hasReachedMax = !answer->meta || !answer->meta->next;
    loaded.searchOrder = std::move(*answer);
    emit(std::move(loaded));
}

} // namespace zara::orders
