#pragma once

#include <QColor>
#include <QString>

namespace zara::calling {

// A colour as a style sheet writes it: #rrggbb, or #aarrggbb when not opaque.
inline QString cssRgb(QRgb color)
{
    const QColor c = QColor::fromRgba(color);
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

} // namespace zara::calling
