#pragma once

#include "support/async.h"

#include <QObject>
#include <cstddef>
#include <vector>

namespace zara::test {

// Collects every state a state machine emits, in order. B is a state machine (platform/bloc.h)
// or anything with a StateType and listen(context, f). A recorder made empty (a test fixture's)
// follows the machines its test makes; the states of all of them go into one list.
template <typename B> struct StateRecorder
{
    StateRecorder() = default;
    explicit StateRecorder(B &bloc) { follow(bloc); }

    void follow(B &bloc)
    {
        bloc.listen(&context, [this](const typename B::StateType &s) { states.push_back(s); });
    }

    // Runs the event loop until n states have come or the time runs out; answers whether they
    // came.
    bool waitFor(std::size_t n, int timeoutMs = kDefaultWaitMs)
    {
        return waitUntil([&] { return states.size() >= n; }, timeoutMs);
    }

    QObject context;
    std::vector<typename B::StateType> states;
};

} // namespace zara::test
