/*
 * Fills plain structs afresh on each call, the package data from build constants and the device
 * data from QSysInfo.
 */
#include "platform/device/device_information.h"

#include "build_config.h"

#include <QSysInfo>

namespace zara {

DeviceInformation::~DeviceInformation() = default;

PackageInfo DeviceInformation::packageInfo() const
{
    // A version may carry its build number after a plus sign ("1.2.0+15").
    const QString version = QString::fromUtf8(build::appVersion);
    const qsizetype plus = version.indexOf(QLatin1Char('+'));
    PackageInfo info;
    info.appName = QString::fromUtf8(build::appName);
    // For "1.2.0+15" the plus is at 5, giving version "1.2.0" and build "15"; without a plus the
    // build number stays empty.
    info.appVersion = plus < 0 ? version : version.left(plus);
    info.buildNumber = plus < 0 ? QString() : version.mid(plus + 1);
    info.packageName = QString::fromUtf8(build::appBundleId);
    return info;
}

DesktopDeviceInfo DeviceInformation::deviceInfo() const
{
    DesktopDeviceInfo info;
    info.computerName = QSysInfo::machineHostName();
    info.deviceId = QString::fromLatin1(QSysInfo::machineUniqueId());
    // Takes the part before the first dot, so "22.04" gives 22; text that is not a number gives 0.
    info.osMajorVersion = QSysInfo::productVersion().section(QLatin1Char('.'), 0, 0).toInt();
    return info;
}

} // namespace zara
