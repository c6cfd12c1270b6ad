#pragma once

#include "chatting/models/link_customer.h"

#include <variant>

namespace zara::chatting {

enum class LinkCustomerKind { Initial, Loaded };

// One state of the customers a conversation can be linked to: nothing, or a list with its page
// and whether the last page was reached.
struct LinkCustomerState
{
    LinkCustomerKind kind = LinkCustomerKind::Initial;
    link_customer::LinkCustomer linkCustomer;
    int currentPage = 0;
    bool hasReachedMax = false;

    bool operator==(const LinkCustomerState &other) const
    {
        return kind == other.kind && linkCustomer == other.linkCustomer &&
               currentPage == other.currentPage && hasReachedMax == other.hasReachedMax;
    }
};

struct FetchLinkCustomer
{
};
struct SearchCustomerByName
{
};
// Back to nothing, the stored copy deleted (logout).
struct ResetLinkCustomer
{
};

// The events of the customer-linking list.
using LinkCustomerEvent = std::variant<FetchLinkCustomer, SearchCustomerByName, ResetLinkCustomer>;

} // namespace zara::chatting
