/*
 * Drives the paged customer list: page 0 reloads it, a later page is appended, and a search
 * filters what is loaded without a request. Each request remembers a generation number before it
 * waits and ends silently if that number has moved on. The loaded rows are also held in
 * m_searchCache, apart from the state, so a narrower search does not lose rows that the next
 * search needs.
 */
#include "campaigns/zns/zns_customer_bloc.h"

#include "campaigns/call_list/customer_list_repository.h"
#include "campaigns/campaigns_log.h"
#include "platform/guarded_zone.h"

#include <set>

namespace zara::campaigns {

namespace {

// Keeps the rows already held and adds only new ids: 1, 2 joined with 2, 3 gives 1, 2, 3. A row
// without an id cannot be compared, so it is appended each time.
QList<CustomerDataList> appendUnseenZnsRows(QList<CustomerDataList> rows,
                                            const QList<CustomerDataList> &more)
{
    std::set<qint64> ids;
    for (const CustomerDataList &row : rows)
        if (row.id_campaign_phonestock)
            ids.insert(*row.id_campaign_phonestock);
    for (const CustomerDataList &row : more) {
        if (row.id_campaign_phonestock && !ids.insert(*row.id_campaign_phonestock).second)
            continue;
        rows.append(row);
    }
    return rows;
}

} // namespace

ZnsCustomerBloc::ZnsCustomerBloc(std::shared_ptr<CustomerListRepository> repository,
                                 QObject *parent)
    : Bloc(ZnsCustomerInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchZnsCustomer>([this](FetchZnsCustomer e) {
        return e.page == 0 ? reload(e.clearCache) : loadMore(e.clearCache);
    });
    on<SearchZnsCustomer>([this](SearchZnsCustomer e) -> QCoro::Task<> {
        search(e.query);
        co_return;
    });
    on<ResetZnsCustomer>([this](ResetZnsCustomer) -> QCoro::Task<> {
        // Both counters move, so neither a running reload nor a running page can emit over the
        // initial state. Without the cache a search does nothing until a reload succeeds.
        ++m_generation;
        ++m_pageGeneration;
        m_searchCache.reset();
        emit(ZnsCustomerInitial{});
        co_return;
    });
}

QCoro::Task<> ZnsCustomerBloc::reload(bool clearCache)
{
    std::weak_ptr<bool> alive = m_alive;
    const int generation = ++m_generation;
    ++m_pageGeneration;
    emit(ZnsCustomerLoading{});
    std::optional<CustomerNewModal> answer;
    QString failure;
    try {
        auto asking = m_repository->getZnsCustomer(clearCache, 0);
        answer = co_await std::move(asking);
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || generation != m_generation)
        co_return;
    if (!answer) {
        qCDebug(lcCampaigns).noquote() << "ZnsCustomerBloc: the reload failed:" << failure;
        ZnsCustomerError error;
        error.message = failure;
        emit(std::move(error));
        co_return;
    }
    // Replaced only on success; after a failed reload a search still works on the rows held before
    // it.
    m_searchCache = answer->data.value_or(QList<CustomerDataList>{});
    ZnsCustomerLoaded loaded;
    // Has to come before the next line, which moves the answer away.
    loaded.hasReachedMax = isLastCustomerPage(*answer);
    loaded.customerList = std::move(*answer);
    emit(std::move(loaded));
}

QCoro::Task<> ZnsCustomerBloc::loadMore(bool clearCache)
{
    const auto *shown = std::get_if<ZnsCustomerLoaded>(&state());
    // Pages load one at a time and only from the loaded state. After an error or a search the
    // request is ignored until a reload succeeds.
    if (!shown || shown->hasReachedMax || shown->isLoadingMore)
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    // Reload, reset and search all bump this counter, so one comparison after the await covers the
    // three.
    const int generation = m_pageGeneration;
    // A copy, because shown points into the state that the emit below replaces.
    ZnsCustomerLoaded loading = *shown;
    loading.isLoadingMore = true;
    emit(loading);
    const qint64 page = loading.currentPage + 1;
    std::optional<CustomerNewModal> answer;
    QString failure;
    try {
        auto asking = m_repository->getZnsCustomer(clearCache, page);
        answer = co_await std::move(asking);
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || generation != m_pageGeneration)
        co_return;
    // Looked up again because the state has been replaced since shown was taken.
    const auto *current = std::get_if<ZnsCustomerLoaded>(&state());
    if (!current)
        co_return;
    if (!answer) {
        qCDebug(lcCampaigns).noquote() << "ZnsCustomerBloc: page" << page << "failed:" << failure;
        ZnsCustomerError error;
        error.message = failure;
        // Unlike a failed reload, a failed page keeps the rows already loaded in the error state.
        error.customerList = current->customerList;
        emit(std::move(error));
        co_return;
    }
    const QList<CustomerDataList> more = answer->data.value_or(QList<CustomerDataList>{});
    ZnsCustomerLoaded loaded = *current;
    loaded.customerList.data =
        appendUnseenZnsRows(loaded.customerList.data.value_or(QList<CustomerDataList>{}), more);
    // The cache grows by the same rows, so a later search covers this page too.
    if (m_searchCache)
        m_searchCache = appendUnseenZnsRows(*m_searchCache, more);
    loaded.hasReachedMax = isLastCustomerPage(*answer);
    loaded.currentPage = page;
    loaded.isLoadingMore = false;
    emit(std::move(loaded));
}

void ZnsCustomerBloc::search(const QString &query)
{
    if (!m_searchCache)
        return;
    // A search replaces what a next page would add to.
    ++m_pageGeneration;
    const QString needle = query.toLower().trimmed();
    QList<CustomerDataList> rows;
    // An empty needle keeps all cached rows, even nameless ones; otherwise a row without a name
    // never matches. The query " An " becomes "an" and finds both "Lan" and "ANH".
    for (const CustomerDataList &row : *m_searchCache)
        if (needle.isEmpty() || (row.contact_name && row.contact_name->toLower().contains(needle)))
            rows.append(row);
    ZnsCustomerLoaded found;
    found.customerList.meta = CustomerListMeta{};
    // Counts the matches, not the server's total: 3 hits among 40 loaded rows give 3.
    found.customerList.meta->total = rows.size();
    found.customerList.data = std::move(rows);
    // Makes loadMore return at once, even after a search with an empty query.
    found.hasReachedMax = true;
    emit(std::move(found));
}

} // namespace zara::campaigns
