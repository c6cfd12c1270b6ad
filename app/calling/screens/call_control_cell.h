#pragma once

#include "ui/sizing/relative_unit.h"

#include <QRgb>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace zara::calling {

// One control of an in-call screen's grid (calling screens): a round icon button over its
// caption; the button carries `name` as its "controlLabel" for tests and whether it is on.
class CallControlCell final
{
public:
    struct Control
    {
        QString caption;
        QString name;
        QString icon;
        bool on = false;
        std::optional<QRgb> fill;
        std::function<void()> onTap;
    };

    static QWidget *make(const RelativeUnit &sy, Control control);
};

} // namespace zara::calling
