#pragma once

#include <QString>

// A length as a style sheet value: 12 → "12px", 2.5 → "2.5px".
inline QString cssPx(double px)
{
    return QString::number(px) + QStringLiteral("px");
}
