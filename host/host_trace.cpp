/*
 * Writes trace lines to standard output for as long as an environment variable was present at the
 * first check.
 */
#include "host/host_trace.h"

#include <cstdio>
#include <cstdlib>

namespace zara {

bool HostTrace::enabled()
{
    // Looked up once per run; the variable's presence counts, not its value.
    static const bool on = std::getenv("ZARA_HOST_TRACE") != nullptr;
    return on;
}

void HostTrace::print(const QString &line)
{
    if (!enabled())
        return;
    std::fputs(line.toUtf8().append('\n').constData(), stdout);
    // Flushed at each line, because output to a pipe is otherwise held back in a buffer.
    std::fflush(stdout);
}

} // namespace zara
