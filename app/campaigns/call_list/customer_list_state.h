#pragma once

#include "campaigns/call_list/customer_list_records.h"

#include <variant>

namespace zara::campaigns {

// What every state of the phone-stock list holds: the rows shown (with the first page's paging
// and the display flags the screen reads), whether the last page came, the last page number
// received (the first is 0), whether a next page is loading, and the kept display flags (set in
// the loading state only).
struct CustomerListFields
{
    CustomerNewModal customerList;
    bool hasReachedMax = false;
    qint64 currentPage = 0;
    bool isLoadingMore = false;
    std::optional<DisplayButton> displayButton;

    friend bool operator==(const CustomerListFields &, const CustomerListFields &) = default;
};

template <int Kind> struct CustomerListCase : CustomerListFields
{
    friend bool operator==(const CustomerListCase &, const CustomerListCase &) = default;
};
struct CustomerListError : CustomerListFields
{
    QString message;
    friend bool operator==(const CustomerListError &, const CustomerListError &) = default;
};

using CustomerListInitial = CustomerListCase<0>;
using CustomerListLoading = CustomerListCase<1>;
using CustomerListLoaded = CustomerListCase<2>;
using CustomerListState =
    std::variant<CustomerListInitial, CustomerListLoading, CustomerListLoaded, CustomerListError>;

inline const CustomerListFields &customerListFieldsOf(const CustomerListState &state)
{
    return std::visit([](const auto &s) -> const CustomerListFields & { return s; }, state);
}

// A first page (page 0), or the next page of the list shown (any other page; the value itself
// is not used).
struct FetchCustomerList
{
    qint64 idCampaign = 0;
    qint64 page = 0;
};
// The list narrowed to a store.
struct FilterCustomerList
{
    qint64 idCampaign = 0;
    qint64 idStore = 0;
};
// The list narrowed to an agent of a store.
struct FilterCustomerByAgent
{
    qint64 idCampaign = 0;
    qint64 idStore = 0;
    qint64 compaignUserId = 0;
};
// The list searched by keyword (an empty one is sent as such).
struct SearchCustomerByAgent
{
    qint64 idCampaign = 0;
    QString keyword;
};
// The list narrowed to a call-result status.
struct FilterCustomerByStatus
{
    qint64 idCampaign = 0;
    qint64 idCallResultStatus = 0;
};
// After a ZNS send: the row's ZNS sending is off (`show` false).
struct ToggleZnsCheckForUser
{
    qint64 idCampaignPhonestock = 0;
    bool flag = false;
};
// Back to the start, every kept value forgotten (logout).
struct ResetCustomerList
{
};
using CustomerListEvent = std::variant<FetchCustomerList, FilterCustomerList, FilterCustomerByAgent,
                                       SearchCustomerByAgent, FilterCustomerByStatus,
                                       ToggleZnsCheckForUser, ResetCustomerList>;

} // namespace zara::campaigns
