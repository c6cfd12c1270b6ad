#pragma once

#include "campaigns/call_list/customer_list_records.h"

#include <variant>

namespace zara::campaigns {

// What every state of the ZNS customer list holds: the rows shown (with the first page's
// paging), whether paging ended, the last page number received (from 0), whether a next page is
// loading.
struct ZnsCustomerFields
{
    CustomerNewModal customerList;
    bool hasReachedMax = false;
    qint64 currentPage = 0;
    bool isLoadingMore = false;

    friend bool operator==(const ZnsCustomerFields &, const ZnsCustomerFields &) = default;
};

template <int Kind> struct ZnsCustomerCase : ZnsCustomerFields
{
    friend bool operator==(const ZnsCustomerCase &, const ZnsCustomerCase &) = default;
};
struct ZnsCustomerError : ZnsCustomerFields
{
    QString message;
    friend bool operator==(const ZnsCustomerError &, const ZnsCustomerError &) = default;
};
using ZnsCustomerInitial = ZnsCustomerCase<0>;
using ZnsCustomerLoading = ZnsCustomerCase<1>;
using ZnsCustomerLoaded = ZnsCustomerCase<2>;
using ZnsCustomerState =
    std::variant<ZnsCustomerInitial, ZnsCustomerLoading, ZnsCustomerLoaded, ZnsCustomerError>;

inline const ZnsCustomerFields &znsCustomerFieldsOf(const ZnsCustomerState &state)
{
    return std::visit([](const auto &s) -> const ZnsCustomerFields & { return s; }, state);
}

// Page 0 reloads; any other page asks for the next one (the value itself is not used).
struct FetchZnsCustomer
{
    qint64 page = 0;
    bool clearCache = false;
};
// Narrows the rows loaded since the last reload by name, without a request.
struct SearchZnsCustomer
{
    QString query;
};
// Back to the start (logout); answers still coming are dropped.
struct ResetZnsCustomer
{
};
using ZnsCustomerEvent = std::variant<FetchZnsCustomer, SearchZnsCustomer, ResetZnsCustomer>;

} // namespace zara::campaigns
