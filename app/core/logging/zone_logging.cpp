#include "core/logging/zone_logging.h"

#include "core/logging/structured_logger.h"
#include "platform/guarded_zone.h"

namespace zara {

void logUncaughtErrorsTo(std::shared_ptr<StructuredLogger> logger)
{
    GuardedZone::setReporter(
        [logger](std::exception_ptr error, const QString &, const QString &where) {
            // The thrown value itself decides the kind of record, also when it was reported
            // from outside a catch handler (a state machine given an event it has no handler for).
            logger->handle(error, QStringLiteral("Uncaught app exception"), where);
        });
}

} // namespace zara
