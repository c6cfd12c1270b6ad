#pragma once

#include "platform/diagnostics/null_connect_watch.h"

#include <cstdio>

namespace zara::test {

// The exit status of a test run once the application object is gone: the tests' own, or 1 when a
// signal connection was made with a null object at any time of the run (the watch has printed
// where from).
inline int nullConnectsFail(int testsResult)
{
    const int nullConnects = NullConnectWatch::count();
    if (nullConnects == 0)
        return testsResult;
    std::fprintf(stderr, "FAILED: %d connection(s) with a null object; the first:\n%s\n",
                 nullConnects, NullConnectWatch::firstReport().toLocal8Bit().constData());
    return 1;
}

} // namespace zara::test
