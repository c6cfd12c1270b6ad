#pragma once

#include <QString>

namespace zara {

// One entry of the tray icon's context menu. A normal item is chosen by its key; a separator
// has neither key nor label.
struct TrayMenuItem
{
    enum class Type { Normal, Separator };

    QString key;
    Type type = Type::Normal;
    QString label;
    bool enabled = true;

    static TrayMenuItem separator() { return TrayMenuItem{{}, Type::Separator, {}, false}; }

    bool operator==(const TrayMenuItem &) const = default;
};

} // namespace zara
