#pragma once

#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace zara {

class ConnectivityChecker;

// What the sign-in screens make of a failed preload's connectivity check: whether the device is
// online, or none when there is no check or the check itself failed.
QCoro::Task<std::optional<bool>> checkConnection(std::shared_ptr<ConnectivityChecker> connectivity);

} // namespace zara
