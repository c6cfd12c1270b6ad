#pragma once

#include <qcoro/qcorotask.h>

namespace zara {

// The end of the run chosen from the tray: the SIP paths are stopped (their unregistration is
// waited for at most UnregisterWaitMs), the stored state of the state machines and every other
// box write what they have queued and close, then the event loop ends with exit code 0.
class ProgramExit final
{
public:
    static constexpr int UnregisterWaitMs = 1000;

    // Runs the steps; the last one asks the event loop to end.
    static QCoro::Task<> run();
    // Starts run() without waiting for it.
    static void start();
};

} // namespace zara
