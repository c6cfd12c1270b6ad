#pragma once

#include <QColor>
#include <QString>

namespace zara {

// The colours shared by the UI kit and the screens built from it. Widgets take their colours from
// here (or from their callers), never from literals of their own.
struct AppColors final
{
    static constexpr QRgb brand = 0xFFFF8A4B;          // the brand orange
    static constexpr QRgb boxButtonFill = 0xFFDD3326;  // labelled action buttons
    static constexpr QRgb iconButtonFill = 0xFFC84425; // icon buttons, their busy dots
    static constexpr QRgb danger = 0xFFCD1313;         // pill buttons, error picture
    static constexpr QRgb fieldFill = 0xFFF2F2F2;      // grey text fields, frame shadow
    static constexpr QRgb fieldAccent = 0xFFA81E2C;    // focused field outline, cursor, errors
    static constexpr QRgb fieldHint = 0xFFA7A8A9;
    static constexpr QRgb valid = 0xFF138D75;   // validity check mark
    static constexpr QRgb divider = 0xFF677079; // used at 25 % opacity
    static constexpr QRgb slate = 0xFF39444C;   // dark icons of the chat screens
    static constexpr QRgb cancelText = 0xFFFF6262;
    static constexpr QRgb confirmText = 0xFF4CE44B;
    static constexpr QRgb green = 0xFF4CAF50;      // success marks, edit pencil
    static constexpr QRgb red = 0xFFF44336;        // failure marks
    static constexpr QRgb greyBorder = 0xFFBDBDBD; // grey shade 400
    static constexpr QRgb white = 0xFFFFFFFF;
    static constexpr QRgb black = 0xFF000000;
    static constexpr QRgb transparent = 0x00000000;
    static constexpr QRgb cardDivider = 0x1E000000;   // dividers inside white cards
    static constexpr QRgb toastDivider = 0x33000000;  // the long toast's divider
    static constexpr QRgb fieldDivider = 0x40677079;  // between a field's trailing controls
    static constexpr QRgb pageEdgeShade = 0x18000000; // the entering page's edge in transitions
    static constexpr QRgb buttonShadow = 0x1F000000;  // raised icon buttons, ink splash
    static constexpr QRgb toastShadow = 0x40000000;
    static constexpr QRgb hoverShade = 0x0A000000; // under the mouse on rippling buttons
    static constexpr QRgb barrier = 0x8A000000;    // the standard dimming behind routes (54 %)

    static QColor of(QRgb argb) { return QColor::fromRgba(argb); }

    // The colour as a style sheet value: "rgba(r, g, b, a)" with alpha 0 to 255.
    static QString css(QRgb argb)
    {
        return QStringLiteral("rgba(%1, %2, %3, %4)")
            .arg(qRed(argb))
            .arg(qGreen(argb))
            .arg(qBlue(argb))
            .arg(qAlpha(argb));
    }

    // The colour with its alpha replaced by opacity (0 to 1), as the looks name them ("black at
    // 20 % opacity").
    static QColor withOpacity(const QColor &color, double opacity)
    {
        QColor c = color;
        c.setAlphaF(float(qBound(0.0, opacity, 1.0)));
        return c;
    }
    static QColor withOpacity(QRgb argb, double opacity) { return withOpacity(of(argb), opacity); }
};

} // namespace zara
