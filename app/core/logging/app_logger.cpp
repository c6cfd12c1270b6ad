/*
 * Wires the logging chain together: a StructuredLogger hands its records to a LogService, which
 * posts through an ApiService with data from a DeviceInfoService. makeAppLogger() builds a new
 * chain per call, while the shared logger and postHandledException() use one chain that is built
 * on first use and kept until the process ends. The shared chain therefore keeps the collector
 * settings it loaded then.
 */
#include "core/logging/app_logger.h"

#include "core/logging/api_service.h"
#include "core/logging/device_info_service.h"
#include "core/logging/log_record.h"
#include "core/logging/log_service.h"
#include "core/logging/structured_logger.h"
#include "platform/device/device_information.h"

#include <QDebug>
#include <QStringList>
#include <QTime>
#include <execinfo.h>

namespace zara {

namespace {

// The posting half of the shared logger, kept so that a caller can wait for one post.
struct SharedLogging
{
    std::shared_ptr<ApiService> api;
    std::shared_ptr<DeviceInfoService> device;
    std::shared_ptr<StructuredLogger> logger;
};

SharedLogging makeLogging()
{
    SharedLogging logging;
    logging.api = std::make_shared<ApiService>(LogCollectorSettings::load());
    logging.device = std::make_shared<DeviceInfoService>(std::make_shared<DeviceInformation>());
    logging.logger = std::make_shared<StructuredLogger>(
        std::make_shared<LogService>(logging.api, logging.device));
    return logging;
}

SharedLogging &sharedLogging()
{
    static SharedLogging logging = makeLogging();
    return logging;
}

QString currentStack()
{
    void *frames[32];
    const int depth = backtrace(frames, 32);
    // The result is one allocated block holding all the strings, so a single free() releases it.
    // It is null on failure, which skips the loop and yields an empty trace.
    char **symbols = backtrace_symbols(frames, depth);
    QStringList lines;
    // Frame 0 is this function itself and is left out; the numbering still starts at #0. With 32
    // frames captured, the trace has 31 lines.
    for (int i = 1; symbols && i < depth; ++i)
        lines << QStringLiteral("#%1 %2").arg(i - 1).arg(QString::fromLocal8Bit(symbols[i]));
    free(symbols);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

std::shared_ptr<StructuredLogger> makeAppLogger()
{
    // Only the logger is returned; its LogService shares ownership of the two services, so they
    // outlive this temporary.
    return makeLogging().logger;
}

StructuredLogger &sharedAppLogger()
{
    return *sharedLogging().logger;
}

QCoro::Task<bool> postHandledException(QString message)
{
    LogRecord record;
    record.kind = LogRecord::Kind::Exception;
    record.title = QStringLiteral("exception");
    record.errorText = message;
    // Captured before the first co_await, because after a resumption the stack would show the
    // event loop instead of the caller.
    record.stackTrace = currentStack();
    record.time = QTime::currentTime();
    const QString text = record.text();
    qWarning().noquote() << text;
    SharedLogging &logging = sharedLogging();
    // Calls the sender directly rather than through the logger, whose handling gives back no
    // result to wait for. The short description is made from the message alone, not from the full
    // record text.
    auto posting = LogService::sendLogToBackend(logging.api, logging.device, text,
                                                QStringLiteral("exception"), message);
    const bool sent = co_await std::move(posting);
    co_return sent;
}

} // namespace zara
