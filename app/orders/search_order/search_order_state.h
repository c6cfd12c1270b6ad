#pragma once

#include "orders/search_order/search_order_model.h"

#include <variant>

namespace zara::orders {

// What every state of SearchOrderBloc carries. Only page 0 is ever asked for, so currentPage
// stays 0 and isLoadingMore false; hasReachedMax says whether the answer named no next page.
struct SearchOrderFields
{
    SearchOrderModel searchOrder;
    bool hasReachedMax = false;
    int currentPage = 0;
    bool isLoadingMore = false;

    friend bool operator==(const SearchOrderFields &, const SearchOrderFields &) = default;
};

struct SearchOrderInitial : SearchOrderFields
{
    friend bool operator==(const SearchOrderInitial &, const SearchOrderInitial &) = default;
};
struct SearchOrderLoading : SearchOrderFields
{
    friend bool operator==(const SearchOrderLoading &, const SearchOrderLoading &) = default;
};
struct SearchOrderLoaded : SearchOrderFields
{
    friend bool operator==(const SearchOrderLoaded &, const SearchOrderLoaded &) = default;
};
struct SearchOrderError : SearchOrderFields
{
    QString message;
    friend bool operator==(const SearchOrderError &, const SearchOrderError &) = default;
};
using SearchOrderState =
    std::variant<SearchOrderInitial, SearchOrderLoading, SearchOrderLoaded, SearchOrderError>;

inline const SearchOrderFields &searchOrderFieldsOf(const SearchOrderState &state)
{
    return std::visit([](const auto &s) -> const SearchOrderFields & { return s; }, state);
}

// "SearchOrderLoaded(currentPage: 0, hasReachedMax: true, isLoadingMore: false)"
QString toText(const SearchOrderLoaded &state);

// The first page of a customer's purchases.
struct FetchOrderList
{
    QString phone;
    QString brand;
    int page = 0;
    friend bool operator==(const FetchOrderList &, const FetchOrderList &) = default;
};
// A search of purchases by phone and free text.
struct SearchOrderList
{
    QString phone;
    QString brand;
    QString searchTerm;
    int page = 0;
    friend bool operator==(const SearchOrderList &, const SearchOrderList &) = default;
};
// Back to the start state (logout).
struct ResetSearchOrder
{
    friend bool operator==(const ResetSearchOrder &, const ResetSearchOrder &) = default;
};
using SearchOrderEvent = std::variant<FetchOrderList, SearchOrderList, ResetSearchOrder>;

} // namespace zara::orders
