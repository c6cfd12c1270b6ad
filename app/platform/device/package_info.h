#pragma once

#include <QString>

namespace zara {

// What the program says about itself: its name, version, package (bundle) name and build number.
struct PackageInfo
{
    QString appName;
    QString appVersion;
    QString packageName;
    QString buildNumber;
};

} // namespace zara
