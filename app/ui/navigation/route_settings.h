#pragma once

#include <QString>
#include <QVariant>

namespace zara {

// The name and arguments a route was pushed with. A navigator's first route is named "/".
struct RouteSettings
{
    QString name;
    QVariant arguments;
};

} // namespace zara
