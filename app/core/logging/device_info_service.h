#pragma once

#include <QMap>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class DeviceInformation;

// The application and device information that goes with a log post.
class DeviceInfoService final
{
public:
    explicit DeviceInfoService(std::shared_ptr<DeviceInformation> information);

    // "appName", "appVersion", "packageName" and "buildNumber" from the package information.
    QCoro::Task<QMap<QString, QString>> getAppInfo() const;
    // "brand", "model", "os" and "osVersion": all empty on the desktop.
    QCoro::Task<QMap<QString, QString>> getDeviceInfo() const;

private:
    std::shared_ptr<DeviceInformation> m_information;
};

} // namespace zara
