#pragma once

#include <variant>

namespace zara {

// The events of SizeHeightBloc.
struct ShowSizeHeightEvent
{
};
struct HideSizeHeightEvent
{
};
using SizeHeightEvent = std::variant<ShowSizeHeightEvent, HideSizeHeightEvent>;

} // namespace zara
