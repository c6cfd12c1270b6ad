#pragma once

#include <variant>

namespace zara {

// The events of AddressItemsBloc.
struct GetAddressItemsEvent
{
};
struct GetDistrictItemsEvent
{
    int id = -1; // the chosen province
};
struct GetWardItemsEvent
{
    int id = -1; // the chosen district
};
struct RefreshAddressItemsEvent
{
};
using AddressItemsEvent = std::variant<GetAddressItemsEvent, GetDistrictItemsEvent,
                                       GetWardItemsEvent, RefreshAddressItemsEvent>;

} // namespace zara
