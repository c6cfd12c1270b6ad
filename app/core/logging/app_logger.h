#pragma once

#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class StructuredLogger;

// A structured logger whose observer posts to the remote log collector of the deployment
// settings, with the platform's device information.
std::shared_ptr<StructuredLogger> makeAppLogger();

// The process-wide second logger, made on first use (the account menu's send-log utility).
StructuredLogger &sharedAppLogger();

// Files message with the current call stack as a handled exception of the shared logger: printed,
// then posted to the remote log collector with severity "exception". Answers, once the post has
// answered, whether the collector took it.
QCoro::Task<bool> postHandledException(QString message);

} // namespace zara
