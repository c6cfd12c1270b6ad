/*
 * Supplies the application and device values of a log post as string maps. Both methods are
 * coroutines that finish without suspending, and LogService::sendLogToBackend() reads their
 * results by exact key name.
 */
#include "core/logging/device_info_service.h"

#include "platform/device/device_information.h"

namespace zara {

DeviceInfoService::DeviceInfoService(std::shared_ptr<DeviceInformation> information)
    : m_information(std::move(information))
{
}

QCoro::Task<QMap<QString, QString>> DeviceInfoService::getAppInfo() const
{
    const PackageInfo info = m_information->packageInfo();
    co_return QMap<QString, QString>{{QStringLiteral("appName"), info.appName},
                                     {QStringLiteral("appVersion"), info.appVersion},
                                     {QStringLiteral("packageName"), info.packageName},
                                     {QStringLiteral("buildNumber"), info.buildNumber}};
}

QCoro::Task<QMap<QString, QString>> DeviceInfoService::getDeviceInfo() const
{
    // The keys must stay although the values are empty: LogService accepts an empty value, but
    // drops the whole post when a key is missing.
    co_return QMap<QString, QString>{{QStringLiteral("brand"), QString()},
                                     {QStringLiteral("model"), QString()},
                                     {QStringLiteral("os"), QString()},
                                     {QStringLiteral("osVersion"), QString()}};
}

} // namespace zara
