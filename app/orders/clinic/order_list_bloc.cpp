/*
 * Turns list events into states while the full list lives in m_full, m_fullPage and
 * m_fullReachedMax, apart from the state shown. A page answer updates these three first and then
 * emits through showFull or showSearch; the order matters because toJson writes the members, not
 * the list in the state. Requests are coroutines: each notes m_generation before its co_await and
 * drops its answer if the number has moved on by then. A search only filters m_full, and m_search
 * remembers it for pages that arrive later.
 */
#include "orders/clinic/order_list_bloc.h"

#include "orders/clinic/order_list_repository.h"
#include "orders/orders_log.h"
#include "platform/guarded_zone.h"

namespace zara::orders {

namespace {

// An answer without meta counts as the last page, so a list without paging data ends after one
// load.
bool noFurtherPage(const MetaListResponse<OrderListModel> &answer)
{
    return !answer.meta || !answer.meta->next;
}

} // namespace

OrderListBloc::OrderListBloc(std::shared_ptr<OrderListRepository> repository,
                             std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), OrderListInitial{}, parent)
    , m_repository(std::move(repository))
{
    // hydrate() restores only the state, and the const fromJson cannot set members. Without the
    // copy below, the first search would filter an empty m_full and a load-more would count from
    // page 1.
    hydrate();
    if (const auto *restored = std::get_if<OrderListSuccess>(&state())) {
        m_full = restored->orderList;
        m_fullPage = restored->page;
        m_fullReachedMax = restored->hasReachedMax;
    }
    on<OrderListRequested>([this](OrderListRequested) { return requested(); });
    on<OrderListLoadMore>([this](OrderListLoadMore) { return loadMore(); });
    on<OrderListSearchLocal>([this](OrderListSearchLocal e) -> QCoro::Task<> {
        showSearch(e.query);
        co_return;
    });
    on<OrderListClearSearch>([this](OrderListClearSearch) -> QCoro::Task<> {
        showFull();
        co_return;
    });
    on<OrderListReset>([this](OrderListReset) -> QCoro::Task<> {
        // Outdates requests still under way, so a late answer cannot refill the emptied list.
        ++m_generation;
        m_loadingMore = false;
        m_full.clear();
        m_fullPage = 1;
        m_fullReachedMax = false;
        m_search.clear();
        emit(OrderListInitial{});
        co_return;
    });
}

QString OrderListBloc::searchTextOf(const QString &query)
{
    return query.trimmed().toLower();
}

// The text must come from searchTextOf, since only the order's side is lowered here: "dh0" finds
// the code "DH01", "DH0" does not. Matches keep the order of the list.
QList<OrderListModel> OrderListBloc::matching(const QList<OrderListModel> &list,
                                              const QString &text)
{
    QList<OrderListModel> found;
    for (const OrderListModel &order : list) {
        if (order.customerName.toLower().contains(text) || order.orderCode.toLower().contains(text))
            found.append(order);
    }
    return found;
}

OrderListFields OrderListBloc::fullFields() const
{
    OrderListFields fields;
    fields.orderList = m_full;
    fields.page = m_fullPage;
    fields.hasReachedMax = m_fullReachedMax;
    return fields;
}

// Forgetting the search text matters beyond this emit: loadMore looks at it to choose what to
// show. A first page that arrives therefore also ends a search.
void OrderListBloc::showFull()
{
    m_search.clear();
    emit(OrderListSuccess{fullFields()});
}

void OrderListBloc::showSearch(const QString &query)
{
    const QString text = searchTextOf(query);
    if (text.isEmpty()) {
        showFull();
        return;
    }
    m_search = text;
    OrderListFields shown;
    shown.orderList = matching(m_full, text);
    shown.page = m_fullPage;
    // Nothing more is paged into a search result.
    shown.hasReachedMax = true;
    emit(OrderListSuccess{shown});
}

QCoro::Task<> OrderListBloc::requested()
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = ++m_generation;
    // An outdated load-more returns before it clears this flag itself; left set, it would block
    // every later load-more.
    m_loadingMore = false;
    emit(OrderListLoading{orderListFieldsOf(state())});

    std::optional<MetaListResponse<OrderListModel>> answer;
    QString failure;
    try {
        auto request = m_repository->getOrderList(1);
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    // The order of the tests matters: m_generation may be read only while the bloc exists. If two
    // refreshes take 5 and 6, the answer to 5 finds 6 and leaves without emitting.
    if (alive.expired() || generation != m_generation)
        co_return;
    if (!answer) {
        emit(OrderListError{orderListFieldsOf(state()), failure});
        co_return;
    }
    // An answer without data empties the list, whereas a failure above leaves the full list and
    // its page untouched.
    m_full = answer->data.value_or(QList<OrderListModel>{});
    m_fullPage = 1;
    m_fullReachedMax = noFurtherPage(*answer);
    showFull();
}

QCoro::Task<> OrderListBloc::loadMore()
{
    if (m_loadingMore || std::holds_alternative<OrderListLoading>(state()) ||
        orderListFieldsOf(state()).hasReachedMax || m_fullReachedMax)
        co_return;
    std::weak_ptr<bool> alive = m_alive;
    // Read but not bumped: a load-more gives way to a newer first-page load and never outdates
    // one.
    const quint64 generation = m_generation;
    const int page = m_fullPage + 1;
    m_loadingMore = true;

    std::optional<MetaListResponse<OrderListModel>> answer;
    QString failure;
    try {
        auto request = m_repository->getOrderList(page);
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || generation != m_generation)
        co_return;
    // Cleared only after the generation check, so an outdated answer cannot release the flag of a
    // newer load-more.
    m_loadingMore = false;
    if (!answer) {
        // The end flag stays as it was: the next scroll asks for the same page again.
        emit(OrderListError{orderListFieldsOf(state()), failure});
        co_return;
    }
    if (answer->data)
        m_full.append(*answer->data);
    m_fullPage = page;
    m_fullReachedMax = noFurtherPage(*answer);
    // A search entered while the page was on its way is run again over the longer list, so its new
    // matches appear.
    if (m_search.isEmpty())
        showFull();
    else
        showSearch(m_search);
}

std::optional<nlohmann::json> OrderListBloc::toJson(const OrderListState &state) const
{
    if (!std::holds_alternative<OrderListSuccess>(state))
        return std::nullopt;
    try {
        // The full list, never a search result that happens to be shown.
        nlohmann::json orders = nlohmann::json::array();
        for (const OrderListModel &order : m_full)
            orders.push_back(zara::toJson(order));
        return nlohmann::json{{"orderList", std::move(orders)},
                              {"page", m_fullPage},
                              {"hasReachedMax", m_fullReachedMax}};
    } catch (const std::exception &error) {
        qCDebug(lcOrders).noquote() << "OrderListBloc toJson error:" << error.what();
        return std::nullopt;
    }
}

// One unreadable order rejects the whole stored list. A missing or null page or end flag keeps its
// default (1, false), but one of the wrong type, such as "2" as a string, throws in get and
// rejects everything too.
std::optional<OrderListState> OrderListBloc::fromJson(const nlohmann::json &json) const
{
    try {
        if (!json.is_object())
            throw std::runtime_error("the stored list is not a JSON object");
        const auto list = json.find("orderList");
        if (list == json.end() || !list->is_array())
            throw std::runtime_error("\"orderList\" is not an array");
        OrderListSuccess restored;
        for (const auto &order : *list) {
            if (!order.is_object())
                throw std::runtime_error("an order is not a JSON object");
            restored.orderList.append(zara::fromJson<OrderListModel>(order));
        }
        const auto page = json.find("page");
        if (page != json.end() && !page->is_null())
            restored.page = page->get<int>();
        const auto reached = json.find("hasReachedMax");
        if (reached != json.end() && !reached->is_null())
            restored.hasReachedMax = reached->get<bool>();
        return OrderListState(std::move(restored));
    } catch (const std::exception &error) {
        qCDebug(lcOrders).noquote() << "OrderListBloc fromJson error:" << error.what();
        return std::nullopt;
    }
}

} // namespace zara::orders
