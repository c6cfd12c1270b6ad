#pragma once

#include "support/async.h"

#include <QList>
#include <functional>
#include <tuple>
#include <type_traits>

namespace zara::test {

// Records the calls of a callback or a port's function with their arguments, in order. A
// one-argument call is kept as that argument, a longer one as a tuple of the arguments.
template <typename... Args> class CallRecorder
{
public:
    using Call = std::conditional_t<sizeof...(Args) == 1,
                                    std::tuple_element_t<0, std::tuple<std::decay_t<Args>..., int>>,
                                    std::tuple<std::decay_t<Args>...>>;

    // The callback to hand to the code under test; it records into this recorder, which must
    // outlive it.
    std::function<void(Args...)> callback()
    {
        return [this](Args... args) { record(std::forward<Args>(args)...); };
    }

    void record(Args... args) { calls.append(Call(std::forward<Args>(args)...)); }

    // Runs the event loop until n calls have come or the time runs out; answers whether they
    // came.
    bool waitFor(qsizetype n, int timeoutMs = kDefaultWaitMs)
    {
        return waitUntil([&] { return calls.size() >= n; }, timeoutMs);
    }

    QList<Call> calls;
};

} // namespace zara::test
