#pragma once

#include <QString>
#include <QVariant>

namespace zara {

// One call on a method channel: the method's name and its single argument value (null when the
// caller passes none; several values travel as a list or a map).
struct MethodCall
{
    QString method;
    QVariant arguments;
};

} // namespace zara
