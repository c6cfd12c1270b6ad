#pragma once

#include "data/common/pick_list_source.h"

#include <memory>

namespace zara::tickets {

class TicketItemsBloc;

// The ticket option lists' contact channels, as a pick list for the screens of other features.
std::shared_ptr<PickListSource> contactChannelsOf(std::shared_ptr<TicketItemsBloc> items);

// The ticket option lists' stores, as a pick list for the screens of other features.
std::shared_ptr<PickListSource> storesOf(std::shared_ptr<TicketItemsBloc> items);

} // namespace zara::tickets
