#pragma once

#include "orders/clinic/order_list_model.h"
#include "platform/hydrated_bloc.h"

#include <QList>
#include <memory>
#include <variant>

namespace zara::orders {

class OrderListRepository;

// What every state of the clinic order list carries: the orders shown (the full list or a search
// result), the last page loaded and whether no further page is to be loaded.
struct OrderListFields
{
    QList<OrderListModel> orderList;
    int page = 1;
    bool hasReachedMax = false;

    friend bool operator==(const OrderListFields &, const OrderListFields &) = default;
};

struct OrderListInitial : OrderListFields
{
    friend bool operator==(const OrderListInitial &, const OrderListInitial &) = default;
};
struct OrderListLoading : OrderListFields
{
    friend bool operator==(const OrderListLoading &, const OrderListLoading &) = default;
};
struct OrderListSuccess : OrderListFields
{
    friend bool operator==(const OrderListSuccess &, const OrderListSuccess &) = default;
};
struct OrderListError : OrderListFields
{
    QString message;
    friend bool operator==(const OrderListError &, const OrderListError &) = default;
};
using OrderListState =
    std::variant<OrderListInitial, OrderListLoading, OrderListSuccess, OrderListError>;

inline const OrderListFields &orderListFieldsOf(const OrderListState &state)
{
    return std::visit([](const auto &s) -> const OrderListFields & { return s; }, state);
}

// The first page again (opening, pull-to-refresh).
struct OrderListRequested
{
};
// The page after the full list's last one.
struct OrderListLoadMore
{
};
// Filters the loaded orders by name or code on this computer; an empty text shows them all.
struct OrderListSearchLocal
{
    QString query;
};
// Shows the full list again.
struct OrderListClearSearch
{
};
// Back to the start state (logout).
struct OrderListReset
{
};
using OrderListEvent = std::variant<OrderListRequested, OrderListLoadMore, OrderListSearchLocal,
                                    OrderListClearSearch, OrderListReset>;

// The clinic order list: page 1 and the pages after it from the server, and a search over the
// loaded orders that asks nothing. The full list keeps its own page and end flag beside a search
// result, so clearing a search pages on from where the full list stood; only the full list is
// persisted (under "OrderListBloc" as {"orderList", "page", "hasReachedMax"}), whatever is shown.
//
// A load-more is dropped while a page is on its way; a first-page load outdates every answer
// asked before it; a failed load-more leaves the end flag as it was, so scrolling tries again.
class OrderListBloc final : public HydratedBloc<OrderListEvent, OrderListState>
{
public:
    OrderListBloc(std::shared_ptr<OrderListRepository> repository,
                  std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("OrderListBloc"); }

    // The text form of the search: trimmed and lower-cased, diacritics kept.
    static QString searchTextOf(const QString &query);
    // The orders of list whose name or code holds the search text.
    static QList<OrderListModel> matching(const QList<OrderListModel> &list, const QString &text);

protected:
    std::optional<nlohmann::json> toJson(const OrderListState &state) const override;
    std::optional<OrderListState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> requested();
    QCoro::Task<> loadMore();
    void showSearch(const QString &query);
    void showFull();
    OrderListFields fullFields() const;

    std::shared_ptr<OrderListRepository> m_repository;
    QList<OrderListModel> m_full;
    int m_fullPage = 1;
    bool m_fullReachedMax = false;
    // The search text shown, empty while the full list is.
    QString m_search;
    // Bumped by a first-page load and a reset: answers asked before it are dropped.
    quint64 m_generation = 0;
    bool m_loadingMore = false;
};

} // namespace zara::orders
