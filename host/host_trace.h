#pragma once

#include <QString>

namespace zara {

// Test hook: with the environment variable ZARA_HOST_TRACE set, the host prints what it does
// (a line each) to the standard output, so that tests driving the program can observe it. The
// host prints nothing otherwise.
class HostTrace final
{
public:
    static bool enabled();
    static void print(const QString &line);
};

} // namespace zara
