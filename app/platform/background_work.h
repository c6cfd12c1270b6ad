#pragma once

#include <functional>

class QThreadPool;

namespace zara {

// The pool of background work: work that nothing waits for within a frame (a long state's stored
// text made and sealed, a restored or loaded list decoded and grouped). Its threads run at a lower
// priority than the rest of the process, so that on a busy core they take the time the UI thread
// leaves rather than stretching its frames; on a free core they run at full speed.
QThreadPool *backgroundPool();

// Runs job on a thread of backgroundPool().
void startInBackground(std::function<void()> job);

// Gives the calling thread the lower priority of the pool's threads (once; a thread cannot raise
// it again), for a thread of its own that does background work.
void lowerThreadPriority();

} // namespace zara
