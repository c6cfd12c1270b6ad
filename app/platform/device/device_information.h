#pragma once

#include "platform/device/desktop_device_info.h"
#include "platform/device/package_info.h"

namespace zara {

// Port to the platform's package and device information. This implementation reads the build
// settings and the operating system; tests subclass it to give fixed or failing answers.
class DeviceInformation
{
public:
    virtual ~DeviceInformation();

    virtual PackageInfo packageInfo() const;
    virtual DesktopDeviceInfo deviceInfo() const;
};

} // namespace zara
