#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

namespace zara {

// The icons of the system's Material Design icon font (Debian's
// fonts-material-design-icons-iconfont) that stand for the pictures the screens name by asset
// path ("assets/icons/call.png"), through one table from asset name to glyph. A name is matched
// without its extension, so a screen's ".svg" and a ".png" of the same picture find one glyph.
// Where the font is not installed, or for a name no icon fits, the caller keeps its own picture,
// and a picture that does not exist either gets a drawn stand-in, never an empty shape.
class IconFont final
{
public:
    // Where Debian installs the font.
    static constexpr const char *fontPath =
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

    // The asset names (without extension) that the table gives a glyph.
    static QStringList assetNames();

    // The glyph that the table gives the asset name, if any.
    static std::optional<char32_t> glyphOf(const QString &assetPath);

    // The font's family, loaded once from fontPath; empty when it cannot be loaded.
    static QString family();

    // Whether the asset is drawn from the font (a glyph in the table and the font at hand).
    static bool covers(const QString &assetPath);

    // Draws the asset's glyph fitted in box, in ink; false (nothing drawn) when covers() is not.
    static bool paint(QPainter &painter, const QRectF &box, const QString &assetPath,
                      const QColor &ink);

    // A stand-in for a picture that neither exists nor has a glyph: a rounded outline holding the
    // first letter of the picture's name.
    static void paintStandIn(QPainter &painter, const QRectF &box, const QString &assetPath,
                             const QColor &ink);
};

} // namespace zara
