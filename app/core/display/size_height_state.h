#pragma once

namespace zara {

// The states of SizeHeightBloc.
//
// A state without content and without value equality: each one is a new signal.
struct SizeHeightState
{
    friend bool operator==(const SizeHeightState &, const SizeHeightState &) { return false; }
};

} // namespace zara
