/*
 * Keeps one campaign's customer list, loaded page by page, and publishes it as states. Fetch,
 * filter and search events go through firstPage, which replaces the list; later pages go through
 * loadMore, which repeats the remembered filter and merges unseen rows into the loaded state. Both
 * note a generation number before awaiting and drop the answer if a newer first page or a reset
 * has raised it. The display flags are held apart from the rows, because not every answer is
 * allowed to change them.
 */
#include "campaigns/call_list/customer_list_bloc.h"

#include "campaigns/campaigns_log.h"
#include "platform/guarded_zone.h"

#include <algorithm>

namespace zara::campaigns {

namespace {

// Highlighted rows first; the server's order otherwise.
QList<CustomerDataList> highlightedFirst(QList<CustomerDataList> rows)
{
    // The sort has to be stable to keep the server's order within each group: plain A, highlighted
    // B, plain C, highlighted D becomes B, D, A, C. A row without set_color counts as plain.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CustomerDataList &a, const CustomerDataList &b) {
                         return a.set_color.value_or(false) && !b.set_color.value_or(false);
                     });
    return rows;
}

bool isHighlighted(const CustomerDataList &row)
{
    return row.set_color.value_or(false);
}

// Appends the rows of more whose phone-stock id rows do not hold yet (rows without an id are all
// kept), in place, keeping highlighted rows first: the new highlighted rows follow the highlighted
// rows already listed. known holds the ids of rows and takes those added.
void appendUnseenRows(QList<CustomerDataList> &rows, ListIds<qint64> &known,
                      const QList<CustomerDataList> &more)
{
    QSet<qint64> &ids = known.of(rows, [](const CustomerDataList &row) -> std::optional<qint64> {
        return row.id_campaign_phonestock;
    });
    QList<CustomerDataList> added;
    for (const CustomerDataList &row : more) {
        // Ids are added while looping, so a row repeated within more itself is also dropped after
        // its first appearance.
        if (row.id_campaign_phonestock) {
            if (ids.contains(*row.id_campaign_phonestock))
                continue;
            ids.insert(*row.id_campaign_phonestock);
        }
        added.append(row);
    }
    added = highlightedFirst(std::move(added));
    const auto newHighlighted = std::count_if(added.cbegin(), added.cend(), isHighlighted);
    // Both positions are taken before appending. The binary search for split relies on rows
    // already having the highlighted ones first, so code that changes the list must keep that
    // order.
    const qsizetype listed = rows.size();
    const qsizetype split =
        std::partition_point(rows.begin(), rows.end(), isHighlighted) - rows.begin();
    for (CustomerDataList &row : added)
        rows.append(std::move(row));
    // Moves the new highlighted block in front of the listed plain rows. With H1 H2 N1 N2 listed
    // and H3 N3 added, split is 2 and listed is 4; rotating positions 2 to 4 gives H1 H2 H3 N1 N2
    // N3. If nothing new is highlighted or no plain row was listed, appending alone gives the
    // right order.
    if (newHighlighted > 0 && split < listed)
        std::rotate(rows.begin() + split, rows.begin() + listed,
                    rows.begin() + listed + newHighlighted);
    known.noteWith(rows);
}

CustomerNewModal emptyListWith(std::optional<DisplayButton> flags)
{
    CustomerNewModal list;
    list.display_button = flags.value_or(DisplayButton{});
    return list;
}

} // namespace

CustomerListBloc::CustomerListBloc(std::shared_ptr<CustomerListRepository> repository,
                                   QObject *parent)
    : Bloc(CustomerListInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchCustomerList>([this](FetchCustomerList e) { return fetch(e); });
    // Each filter or search event starts from a fresh query, so filters do not add up: a search
    // after a store filter is sent without the store.
    on<FilterCustomerList>([this](FilterCustomerList e) {
        CustomerListQuery query;
        query.idStore = e.idStore;
        return firstPage(e.idCampaign, query, FirstPage::Store);
    });
    on<FilterCustomerByAgent>([this](FilterCustomerByAgent e) {
        CustomerListQuery query;
        query.idStore = e.idStore;
        query.compaignUserId = e.compaignUserId;
        return firstPage(e.idCampaign, query, FirstPage::Agent);
    });
    on<SearchCustomerByAgent>([this](SearchCustomerByAgent e) {
        CustomerListQuery query;
        query.keyword = e.keyword;
        return firstPage(e.idCampaign, query, FirstPage::Search);
    });
    on<FilterCustomerByStatus>([this](FilterCustomerByStatus e) {
        // Recorded so that a later page request for this campaign passes the check in fetch.
        m_lastCampaign = e.idCampaign;
        CustomerListQuery query;
        query.idCallResultStatus = e.idCallResultStatus;
        return firstPage(e.idCampaign, query, FirstPage::Status);
    });
    on<ToggleZnsCheckForUser>([this](ToggleZnsCheckForUser e) -> QCoro::Task<> {
        toggleZns(e.idCampaignPhonestock);
        co_return;
    });
    on<ResetCustomerList>([this](ResetCustomerList) -> QCoro::Task<> {
        reset();
        co_return;
    });
}

QCoro::Task<> CustomerListBloc::fetch(FetchCustomerList event)
{
    // Page 0 starts over without a filter. For other values the number itself is not used:
    // loadMore counts from the state, so a request for page 5 while currentPage is 1 loads page 2.
    if (event.page == 0) {
        m_lastCampaign = event.idCampaign;
        m_filterCampaign.reset();
        m_filter = {};
        return firstPage(event.idCampaign, {}, FirstPage::Fetch);
    }
    if (m_lastCampaign != event.idCampaign) {
        qCDebug(lcCampaigns) << "CustomerListBloc: a next page of campaign" << event.idCampaign
                             << "while the list is of another one; ignored";
        // This function is not a coroutine but forwards the tasks of others, so doing nothing
        // means returning a task that finishes at once.
        return []() -> QCoro::Task<> { co_return; }();
    }
    return loadMore(event.idCampaign);
}

QCoro::Task<> CustomerListBloc::firstPage(qint64 idCampaign, CustomerListQuery query,
                                          FirstPage kind)
{
    std::weak_ptr<bool> alive = m_alive;
    // Raising the number makes pending answers stale: if a request made at 4 is still out when
    // this one sets 5, its answer is dropped, whether it was a first or a next page.
    const int generation = ++m_generation;
    m_ids.forget();
    CustomerListLoading loading;
    loading.displayButton = m_keptDisplay;
    emit(loading);

    std::optional<CustomerNewModal> answer;
    QString failure;
    try {
        auto asking = m_repository->getCustomerNewList(idCampaign, 0, query);
        answer = co_await std::move(asking);
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || generation != m_generation)
        co_return;
    if (answer) {
        // Flags in answers to the store and agent filters are not taken over; those lists show the
        // flags kept from earlier, and fail below if there are none.
        if (kind == FirstPage::Fetch || kind == FirstPage::Search || kind == FirstPage::Status)
            m_keptDisplay = answer->display_button;
        // Remembered only once an answer is in, so that loadMore asks for the next page of the
        // same filtered list.
        if (kind != FirstPage::Fetch) {
            m_filterCampaign = idCampaign;
            m_filter = query;
        }
        if (!m_keptDisplay)
            failure = QStringLiteral("No display flags are known yet for this list");
    }
    if (!answer || !m_keptDisplay) {
        qCDebug(lcCampaigns).noquote() << "CustomerListBloc: the first page failed:" << failure;
        CustomerListError error;
        error.message = failure;
        // A failed status filter shows default flags instead of the kept ones.
        error.customerList =
            emptyListWith(kind == FirstPage::Status ? std::nullopt : m_keptDisplay);
        emit(std::move(error));
        co_return;
    }
    CustomerListLoaded loaded;
    // Must be worked out before the answer is moved from on the next line.
    loaded.hasReachedMax = isLastCustomerPage(*answer);
    loaded.customerList = std::move(*answer);
    if (loaded.customerList.data)
        loaded.customerList.data = highlightedFirst(std::move(*loaded.customerList.data));
    loaded.customerList.display_button = *m_keptDisplay;
    emit(std::move(loaded));
}

QCoro::Task<> CustomerListBloc::loadMore(qint64 idCampaign)
{
    const auto *shown = std::get_if<CustomerListLoaded>(&state());
    // Ignores the request unless a list is loaded, more pages remain and no page is already on its
    // way.
    if (!shown || shown->hasReachedMax || shown->isLoadingMore)
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    // Read but not raised: a next page does not outdate other requests, yet a new first page or a
    // reset outdates it.
    const int generation = m_generation;
    CustomerListLoaded loading = *shown;
    loading.isLoadingMore = true;
    const qint64 page = loading.currentPage + 1;
    // Not kept while the page is on its way: the rows must be held by the state alone to grow in
    // place.
    emit(std::move(loading));

    // The campaign of the remembered filter takes precedence over the one in the event.
    const qint64 campaign = m_filterCampaign.value_or(idCampaign);
    std::optional<CustomerNewModal> answer;
    QString failure;
    try {
        auto asking = m_repository->getCustomerNewList(campaign, page, m_filter);
        answer = co_await std::move(asking);
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || generation != m_generation)
        co_return;
    // The state is looked up again because emitting has replaced the one shown pointed to, and a
    // toggle may have changed rows during the wait.
    const auto *current = std::get_if<CustomerListLoaded>(&state());
    if (!current)
        co_return;
    if (answer && !m_keptDisplay)
        failure = QStringLiteral("No display flags are known yet for this list");
    if (!answer || !m_keptDisplay) {
        qCDebug(lcCampaigns).noquote() << "CustomerListBloc: page" << page << "failed:" << failure;
        CustomerListError error;
        error.message = failure;
        // The rows loaded so far stay visible in the error. As loadMore needs a loaded state,
        // paging resumes only after a new first page.
        error.customerList = current->customerList;
        emit(std::move(error));
        co_return;
    }
    // Moved out of the state (the machine's own, not a const object) and emitted again below, so
    // that the rows grow in place rather than being copied.
    CustomerListLoaded loaded =
        std::move(std::get<CustomerListLoaded>(const_cast<CustomerListState &>(state())));
    QList<CustomerDataList> rows;
    if (loaded.customerList.data)
        rows = std::move(*loaded.customerList.data);
    appendUnseenRows(rows, m_ids, answer->data.value_or(QList<CustomerDataList>{}));
    loaded.customerList.data = std::move(rows);
    loaded.customerList.display_button = *m_keptDisplay;
    // Judged by the server's page, not by the rows added: a page of nothing but known rows still
    // advances currentPage.
    loaded.hasReachedMax = isLastCustomerPage(*answer);
    loaded.currentPage = page;
    loaded.isLoadingMore = false;
    emit(std::move(loaded));
}

void CustomerListBloc::toggleZns(qint64 idCampaignPhonestock)
{
    const auto *shown = std::get_if<CustomerListLoaded>(&state());
    if (!shown || !shown->customerList.data)
        return;
    CustomerListLoaded toggled = *shown;
    for (CustomerDataList &row : *toggled.customerList.data) {
        // Rows without an id never match, and the loop runs on after a match, so every row with
        // this id is changed.
        if (row.id_campaign_phonestock != idCampaignPhonestock)
            continue;
        // Only ever turns show off; a second event for the same id does not turn it back on. A row
        // without a check record gets one with an empty error list.
        CheckZnsConnect check = row.checkZnsConnect.value_or(CheckZnsConnect{});
        if (!row.checkZnsConnect)
            check.error = QList<nlohmann::json>{};
        check.show = false;
        row.checkZnsConnect = std::move(check);
    }
    emit(std::move(toggled));
}

void CustomerListBloc::reset()
{
    // Raised first so that answers still pending cannot bring the old list back after the reset.
    ++m_generation;
    m_ids.forget();
    m_keptDisplay.reset();
    m_filterCampaign.reset();
    m_filter = {};
    m_lastCampaign.reset();
    emit(CustomerListInitial{});
}

} // namespace zara::campaigns
