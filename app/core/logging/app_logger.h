#pragma once

#include <memory>

namespace zara {

class StructuredLogger;

// A structured logger whose observer posts to the remote log collector of the deployment
// settings, with the platform's device information.
std::shared_ptr<StructuredLogger> makeAppLogger();

// The process-wide second logger, made on first use (the account menu's send-log utility).
StructuredLogger &sharedAppLogger();

} // namespace zara
