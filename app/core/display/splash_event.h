#pragma once

#include <variant>

namespace zara {

// The events of SplashBloc.
struct GetSplashIndexEvent
{
};
struct SetSplashIndexEvent
{
};
using SplashEvent = std::variant<GetSplashIndexEvent, SetSplashIndexEvent>;

} // namespace zara
