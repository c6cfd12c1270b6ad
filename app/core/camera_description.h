#pragma once

#include <QString>

namespace zara {

// A camera the program may use: the platform's identifier and a name to show.
struct CameraDescription
{
    QString id;
    QString name;
};

} // namespace zara
