#include "platform/background_work.h"

#include <QThreadPool>
#include <algorithm>
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zara {

namespace {

// How much nicer than the process its background threads are (the scheduler then gives the UI
// thread about nine tenths of a core that both want).
constexpr int kBackgroundNiceness = 10;

Q_GLOBAL_STATIC(QThreadPool, pool)

} // namespace

void lowerThreadPriority()
{
    thread_local bool lowered = false;
    if (lowered)
        return;
    lowered = true;
    const auto thread = id_t(::syscall(SYS_gettid));
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, thread);
    if (errno != 0)
        return;
    ::setpriority(PRIO_PROCESS, thread, std::min(19, now + kBackgroundNiceness));
}

QThreadPool *backgroundPool()
{
    return pool();
}

void startInBackground(std::function<void()> job)
{
    pool()->start([job = std::move(job)] {
        lowerThreadPriority();
        job();
    });
}

} // namespace zara
