/*
 * Prints the records a logger hands over and posts errors and exceptions to the collector; plain
 * entries are only printed. onError() and onException() go through startSend(), which launches
 * sendLogToBackend() and ignores its answer. That function gathers the device and application
 * maps, fills a LogPost and passes it to ApiService. It is static and owns all its arguments, so
 * it can also be awaited without a LogService.
 */
#include "core/logging/log_service.h"

#include "core/logging/api_service.h"
#include "core/logging/device_info_service.h"
#include "core/logging/log_record.h"
#include "platform/guarded_zone.h"

#include <QDebug>
#include <stdexcept>

namespace zara {

namespace {

// Only a missing key throws; a key with an empty value passes, which the empty device fields rely
// on.
QString required(const QMap<QString, QString> &map, const QString &key)
{
    const auto found = map.constFind(key);
    if (found == map.constEnd())
        throw std::runtime_error("missing " + key.toStdString());
    return found.value();
}

} // namespace

LogService::LogService(std::shared_ptr<ApiService> api, std::shared_ptr<DeviceInfoService> device)
    : m_api(std::move(api))
    , m_device(std::move(device))
{
}

void LogService::onLog(const LogRecord &record)
{
    qInfo().noquote() << QStringLiteral("[LogService] onLog: ") + record.text();
}

void LogService::onError(const LogRecord &record)
{
    const QString text = record.text();
    qWarning().noquote() << QStringLiteral("[LogService] onError: ") + text;
    startSend(text, QStringLiteral("error"));
}

void LogService::onException(const LogRecord &record)
{
    const QString text = record.text();
    qWarning().noquote() << QStringLiteral("[LogService] onException: ") + text;
    startSend(text, QStringLiteral("exception"));
}

void LogService::startSend(const QString &text, const QString &severity)
{
    // Without both services the record has been printed already and nothing is sent.
    if (!m_api || !m_device)
        return;
    // The closure copies the shared pointers and strings instead of capturing this, so the send
    // does not depend on this LogService staying alive. The full text is passed twice: as the log
    // string and as the source of the description.
    spawn([api = m_api, device = m_device, text, severity]() -> QCoro::Task<> {
        auto sending = sendLogToBackend(api, device, text, severity, text);
        co_await std::move(sending);
    });
}

QString LogService::describe(const QString &text)
{
    if (text.size() <= 30)
        return text;
    // 27 characters plus three dots make 30, so the result stays within the limit: a text of 30 is
    // kept whole, one of 31 loses its last four.
    return text.left(27) + QStringLiteral("...");
}

QCoro::Task<bool> LogService::sendLogToBackend(std::shared_ptr<ApiService> api,
                                               std::shared_ptr<DeviceInfoService> device,
                                               QString text, QString severity, QString toDescribe)
{
    LogPost post;
    try {
        const auto deviceInfo = co_await device->getDeviceInfo();
        const auto appInfo = co_await device->getAppInfo();
        post.appName = required(appInfo, QStringLiteral("appName"));
        post.appVersion = required(appInfo, QStringLiteral("appVersion"));
        post.packageName = required(appInfo, QStringLiteral("packageName"));
        // LogPost has no field for the build number, so the value is discarded, but a missing key
        // still stops the post.
        required(appInfo, QStringLiteral("buildNumber"));
        post.brand = required(deviceInfo, QStringLiteral("brand"));
        post.model = required(deviceInfo, QStringLiteral("model"));
        post.os = required(deviceInfo, QStringLiteral("os"));
        post.osVersion = required(deviceInfo, QStringLiteral("osVersion"));
    } catch (const std::exception &e) {
        // Printed only: logging it would start another send that fails the same way.
        qWarning().noquote() << QStringLiteral("[LogService] Cannot gather log information: ") +
                                    QString::fromUtf8(e.what());
        co_return false;
    } catch (...) {
        qWarning().noquote() << "[LogService] Cannot gather log information";
        co_return false;
    }
    post.description = describe(toDescribe);
    post.logString = text;
    post.severity = severity;
    // Outside the try block above, since sendLog() turns its own failures into false.
    auto sending = api->sendLog(std::move(post));
    const bool sent = co_await std::move(sending);
    co_return sent;
}

} // namespace zara
