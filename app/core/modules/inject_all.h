#pragma once

#include <memory>
#include <qcoro/qcorotask.h>
#include <vector>

namespace zara {

class BaseModule;

// Runs the registrations of modules concurrently: each starts in list order without waiting for
// the one before (it runs until its first wait), then all are awaited. A failure does not stop
// the others; once all have ended, the first failure (in time) is rethrown.
QCoro::Task<> injectAll(std::vector<std::shared_ptr<BaseModule>> modules);

} // namespace zara
