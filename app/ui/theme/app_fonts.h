#pragma once

#include <QFont>
#include <QString>

namespace zara {

// The typeface of the UI kit. The application loads Inter from the system's font folder once at
// start-up; fonts() then hands out Inter at the fractional pixel sizes that relative units give.
class AppFonts final
{
public:
    // Registers the Inter faces found in the system's font folder (idempotent). Answers whether
    // Inter is available afterwards; without it texts fall back to the default sans-serif face.
    static bool load();

    static QString family();

    // Inter at a size in logical pixels (fractions kept), a CSS-style weight (400 regular, 500
    // medium, 600 semi-bold, 700 bold) and an optional italic style.
    static QFont inter(double pixelSize, int weight = 400, bool italic = false);
};

} // namespace zara
