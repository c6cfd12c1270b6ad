#pragma once

#include <QString>
#include <functional>

namespace zara {

// One action of a UtilsButton's menu: an icon (or, without one, a picture path) and a label.
struct UtilButtonData
{
    std::function<void()> onTap;
    QString icon;
    QString image;
    QString label;
};

} // namespace zara
