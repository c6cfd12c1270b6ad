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

// The Vietnamese or the English text of a label.
inline QString pickText(bool vi, const char *viText, const char *enText)
{
    return QString::fromUtf8(vi ? viText : enText);
}

} // namespace zara::calling
