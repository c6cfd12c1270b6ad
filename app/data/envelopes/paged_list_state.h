#pragma once

#include "data/models/id_name.h"

#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace zara {

// What every state of a paged list machine (PagedListBloc) carries: the browsed list with its
// paging, the keyword search with its own paging, the item just created (only in the one state
// emitted right after a creation) and, for a list narrowed by a category, the chosen category.
template <typename Record> struct PagedListFields
{
    QList<Record> items;
    int page = 0; // last page loaded, or while loading the page asked for; 0 before the first
    bool hasReachedMax = false;
    QList<Record> searchItems;
    int searchPage = 0;
    bool searchReachedMax = false;
    std::optional<Record> created;
    std::optional<IdName> category; // none until one is chosen, and in lists without categories

    friend bool operator==(const PagedListFields &, const PagedListFields &) = default;
};

// The states. A feature names them after its list (OrderLoaded = PagedLoaded<Order>).
template <typename Record> struct PagedInitial : PagedListFields<Record>
{
    friend bool operator==(const PagedInitial &, const PagedInitial &) = default;
};
template <typename Record> struct PagedLoading : PagedListFields<Record>
{
    friend bool operator==(const PagedLoading &, const PagedLoading &) = default;
};
template <typename Record> struct PagedLoaded : PagedListFields<Record>
{
    friend bool operator==(const PagedLoaded &, const PagedLoaded &) = default;
};
template <typename Record> struct PagedRefreshing : PagedListFields<Record>
{
    friend bool operator==(const PagedRefreshing &, const PagedRefreshing &) = default;
};
template <typename Record> struct PagedError : PagedListFields<Record>
{
    QString error;
    friend bool operator==(const PagedError &, const PagedError &) = default;
};
template <typename Record> struct PagedSearchLoading : PagedListFields<Record>
{
    friend bool operator==(const PagedSearchLoading &, const PagedSearchLoading &) = default;
};
template <typename Record> struct PagedSearchLoaded : PagedListFields<Record>
{
    friend bool operator==(const PagedSearchLoaded &, const PagedSearchLoaded &) = default;
};
template <typename Record> struct PagedSearchError : PagedListFields<Record>
{
    QString error;
    friend bool operator==(const PagedSearchError &, const PagedSearchError &) = default;
};
template <typename Record> struct PagedAddLoading : PagedListFields<Record>
{
    friend bool operator==(const PagedAddLoading &, const PagedAddLoading &) = default;
};
template <typename Record> struct PagedAddError : PagedListFields<Record>
{
    QString error;
    friend bool operator==(const PagedAddError &, const PagedAddError &) = default;
};

template <typename Record>
using PagedListState =
    std::variant<PagedInitial<Record>, PagedLoading<Record>, PagedLoaded<Record>,
                 PagedRefreshing<Record>, PagedError<Record>, PagedSearchLoading<Record>,
                 PagedSearchLoaded<Record>, PagedSearchError<Record>, PagedAddLoading<Record>,
                 PagedAddError<Record>>;

template <typename Record>
const PagedListFields<Record> &pagedFieldsOf(const PagedListState<Record> &state)
{
    return std::visit([](const auto &s) -> const PagedListFields<Record> & { return s; }, state);
}

// The events. A feature names them after its list (GetOrdersEvent = PagedGet).
struct PagedReset // back to the initial state (logout)
{
};
struct PagedGet // the next page of the browsed list
{
};
struct PagedRefresh // page 1 of the browsed list again
{
};
// A keyword search: isNew starts it over, otherwise its next page; an empty keyword clears it.
struct PagedSearch
{
    QString keyword;
    bool isNew = false;
};
// Create an item from entity and put it first in the browsed list.
template <typename Entity> struct PagedAddNew
{
    Entity entity;
};
// Narrow the list to another category and load it from page 1.
struct PagedChooseCategory
{
    IdName category;
};

// The entity of a list whose items are not created here.
struct NoPagedEntity
{
};

template <typename Entity>
using PagedListEvent = std::variant<PagedReset, PagedGet, PagedRefresh, PagedSearch,
                                    PagedAddNew<Entity>, PagedChooseCategory>;

} // namespace zara
