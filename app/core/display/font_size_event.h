#pragma once

#include <variant>

namespace zara {

// The events of FontSizeBloc.
struct LoadFontSize
{
};
struct IncreaseFontSize
{
};
struct DecreaseFontSize
{
};
struct ResetFontSize
{
};
using FontSizeEvent = std::variant<LoadFontSize, IncreaseFontSize, DecreaseFontSize, ResetFontSize>;

} // namespace zara
