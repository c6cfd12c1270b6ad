#pragma once

#include <QString>

// A length as a style sheet value in pixels, as QString::number writes the number.
inline QString cssPx(double px)
{
    return QString::number(px) + QStringLiteral("px");
}
