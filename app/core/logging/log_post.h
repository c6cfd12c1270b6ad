#pragma once

#include <QString>

namespace zara {

// One record as the remote log collector receives it.
struct LogPost
{
    QString appName;
    QString appVersion;
    QString brand;
    QString description;
    QString logString;
    QString model;
    QString os;
    QString osVersion;
    QString packageName;
    QString severity;
};

} // namespace zara
