#include "core/logging/zone_logging.h"

#include "core/logging/structured_logger.h"
#include "platform/guarded_zone.h"

namespace zara {

void logUncaughtErrorsTo(std::shared_ptr<StructuredLogger> logger)
{
    GuardedZone::setReporter([logger](const QString &text, const QString &where) {
        static const QString headline = QStringLiteral("Uncaught app exception");
        // The zone reports from inside its catch handlers, so the thrown value itself is at
        // hand and decides the kind of record.
        if (auto current = std::current_exception())
            logger->handle(current, headline, where);
        else
            logger->handleText(text, headline, where);
    });
}

} // namespace zara
