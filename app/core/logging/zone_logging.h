#pragma once

#include <memory>

namespace zara {

class StructuredLogger;

// Makes logger the end of every error that escapes to the guarded zone: each is filed with the
// message "Uncaught app exception". The logger lives as long as the zone uses it.
void logUncaughtErrorsTo(std::shared_ptr<StructuredLogger> logger);

} // namespace zara
