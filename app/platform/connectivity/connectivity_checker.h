#pragma once

#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

// Port to the question "is there a connection to the outside?", asked by the state machines that
// keep offline copies and by the splash screen before they choose between fetching and using
// what is stored.
class ConnectivityChecker
{
public:
    virtual ~ConnectivityChecker() = default;

    virtual QCoro::Task<bool> hasConnection() = 0;
};

// The checker's answer, where a missing checker or a check that fails counts as offline.
QCoro::Task<bool> isOnline(std::shared_ptr<ConnectivityChecker> checker);

} // namespace zara
