#pragma once

#include <QString>

namespace zara {

// What the desktop says about the computer the program runs on.
struct DesktopDeviceInfo
{
    QString computerName;
    QString deviceId;       // the machine's identifier, empty when it has none
    int osMajorVersion = 0; // major version of the operating system, 0 when unknown
};

} // namespace zara
