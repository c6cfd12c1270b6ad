/*
 * Hooks into Qt's message handler chain and picks out complaints about null connections. Each
 * match is counted, given a stack trace and printed to stderr, and the first report is kept for
 * later queries. The message then continues to the handler that install saved. Messages can arrive
 * from several threads, so the counter is atomic and the stored report is guarded by a mutex.
 */
#include "platform/diagnostics/null_connect_watch.h"

#include <QMessageLogContext>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <mutex>

namespace zara {

namespace {

std::atomic<int> nullConnects{0};
std::atomic<bool> watchInstalled{false};
QtMessageHandler previousHandler = nullptr;
std::mutex reportMutex;
QString firstNullConnectReport;

// "function (library)" for each frame above the message machinery; frames without a symbol show
// their address.
QString callingFrames()
{
    void *frames[32];
    const int depth = backtrace(frames, 32);
    QString text;
    for (int i = 0; i < depth; ++i) {
        Dl_info info{};
        QString frame;
        if (dladdr(frames[i], &info) && info.dli_sname) {
            int status = 0;
            char *demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            frame = QString::fromUtf8(status == 0 && demangled ? demangled : info.dli_sname);
            // The demangled name is allocated with malloc and belongs to the caller; on failure it
            // is null, which free accepts.
            std::free(demangled);
        } else {
            frame = QStringLiteral("0x%1").arg(quintptr(frames[i]), 0, 16);
        }
        // The watch itself and Qt's logging frames say nothing about the caller.
        if (frame.contains(QLatin1String("NullConnectWatch")) ||
            frame.contains(QLatin1String("qt_message")) ||
            frame.contains(QLatin1String("QMessageLogger")) ||
            frame.contains(QLatin1String("callingFrames")) ||
            frame.contains(QLatin1String("watchMessage")))
            continue;
        const char *library = info.dli_fname ? std::strrchr(info.dli_fname, '/') : nullptr;
        // The number is the frame's place in the full trace, so skipped frames leave gaps.
        text += QStringLiteral("\n    #%1 %2 (%3)")
                    .arg(i)
                    .arg(frame.left(200), QString::fromUtf8(library ? library + 1 : "?"));
    }
    return text;
}

bool isNullConnect(const QMessageLogContext &context, const QString &message)
{
    // Either the category or the text's start is enough, but the null parameter wording must be
    // present too.
    const bool connectCategory =
        context.category && std::strcmp(context.category, "qt.core.qobject.connect") == 0;
    return (connectCategory || message.startsWith(QLatin1String("QObject::connect"))) &&
           message.contains(QLatin1String("invalid nullptr parameter"));
}

void watchMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (isNullConnect(context, message)) {
        ++nullConnects;
        const QString report =
            QStringLiteral("Null connection: %1; called from:%2").arg(message, callingFrames());
        {
            std::lock_guard lock(reportMutex);
            if (firstNullConnectReport.isEmpty())
                firstNullConnectReport = report;
        }
        std::fprintf(stderr, "[error] %s\n", report.toLocal8Bit().constData());
        std::fflush(stderr);
    }
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n",
                     qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

} // namespace

void NullConnectWatch::install()
{
    // The exchange lets only the first call through. A second installation would save watchMessage
    // as its own previous handler, and each message would then recurse without end.
    if (watchInstalled.exchange(true))
        return;
    previousHandler = qInstallMessageHandler(&watchMessage);
}

int NullConnectWatch::count()
{
    return nullConnects.load();
}

QString NullConnectWatch::firstReport()
{
    std::lock_guard lock(reportMutex);
    return firstNullConnectReport;
}

} // namespace zara
