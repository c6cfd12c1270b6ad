#pragma once

#include <variant>

namespace zara {

// The states of FontSizeBloc.
//
// The text size of the whole interface. States have no value equality: every emitted state is a
// new one and reaches the listeners, even with the same size.
struct FontSizeState
{
    double fontSize = 16;

    friend bool operator==(const FontSizeState &, const FontSizeState &) { return false; }
};

} // namespace zara
