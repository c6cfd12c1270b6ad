#include "ui/assets/icon_font.h"
#include "ui/assets/kit_assets.h"

#include <QFontMetricsF>
#include <QImage>
#include <gtest/gtest.h>

using namespace zara;

namespace {

// How many pixels of the picture are drawn (not transparent), and how many of them in colour.
struct Ink
{
    int drawn = 0;
    int inColour = 0;
};

Ink inkOf(const QPixmap &pixmap, QRgb colour)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 128)
                continue;
            ++ink.drawn;
            if (qAbs(qRed(p) - qRed(colour)) < 16 && qAbs(qGreen(p) - qGreen(colour)) < 16 &&
                qAbs(qBlue(p) - qBlue(colour)) < 16)
                ++ink.inColour;
        }
    }
    return ink;
}

} // namespace

TEST(IconFont, EveryGlyphOfTheTableIsInTheInstalledFont)
{
    const QString family = IconFont::family();
    ASSERT_FALSE(family.isEmpty()) << "install fonts-material-design-icons-iconfont";
    const QFontMetricsF metrics{QFont(family)};
    const QStringList names = IconFont::assetNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        const auto glyph = IconFont::glyphOf(name);
        ASSERT_TRUE(glyph) << name.toStdString();
        EXPECT_TRUE(metrics.inFontUcs4(uint(*glyph))) << name.toStdString();
    }
}

TEST(IconFont, NamesMatchWhateverTheirExtensionAndOthersDoNot)
{
    const struct
    {
        const char *path;
        bool covered;
    } cases[] = {
        {"assets/icons/solar_broken_line_icons/add_ticket.png", true},
        {"assets/icons/solar_broken_line_icons/add_ticket.svg", true},
        {"assets/icons/solar_broken_line_icons/add_ticket", true},
        {"assets/icons/call_end.svg", true},
        {"assets/icons/rail_home.svg", true},
        {"assets/icons/zalo.png", false},    // a brand's logo: no icon fits
        {"assets/icons.v2/call_end", false}, // a dot in a folder is no extension
        {"assets/icons/call_end.svg.png", false},
        {"", false},
    };
    for (const auto &c : cases) {
        const QString path = QString::fromLatin1(c.path);
        EXPECT_EQ(IconFont::glyphOf(path).has_value(), c.covered) << c.path;
    }
    EXPECT_EQ(IconFont::glyphOf(QStringLiteral("assets/icons/hold.svg")),
              IconFont::glyphOf(QStringLiteral("assets/icons/hold.png")));
}

// What a button, a rail entry or a menu item shows is never an empty shape: an icon of the
// font in the asked colour, the kit's own picture, or a stand-in for a picture that is missing.
TEST(IconFont, KitPicturesAreNeverEmpty)
{
    const QRgb tint = 0xFF0068FF;
    const QSizeF size(32, 32);
    const char *paths[] = {
        "assets/icons/solar_broken_line_icons/add_customer.png", // an icon of the font
        "assets/icons/call_end.svg",                             // replaces the kit's drawing
        "assets/icons/zalo.png",                                 // missing, no icon: stand-in
        "assets/svgs/close.svg",                                 // the kit's own picture
    };
    for (const char *path : paths) {
        const QString name = QString::fromLatin1(path);
        const Ink ink = inkOf(KitAssets::pixmap(name, size, QColor::fromRgba(tint)), tint);
        EXPECT_GT(ink.drawn, 20) << path;
        EXPECT_GT(ink.inColour, ink.drawn * 3 / 4) << path;
    }
    // Buttons lay out a covered picture by its size: a square.
    const QSizeF natural = KitAssets::naturalSize(QString::fromLatin1(paths[0]));
    EXPECT_FALSE(natural.isEmpty());
    EXPECT_DOUBLE_EQ(natural.width(), natural.height());
    // Untinted, an icon takes the kit's dark ink rather than nothing.
    EXPECT_GT(inkOf(KitAssets::pixmap(QStringLiteral("assets/icons/rail_bell.svg"), size), 0).drawn,
              20);
}

TEST(IconFont, AKitPictureIsDrawnOncePerSizeAndTint)
{
    const QString background = QStringLiteral("assets/images/background_cs.png");
    const QPixmap first = KitAssets::pixmap(background, QSizeF(400, 300));
    ASSERT_FALSE(first.isNull());
    // Painted again at the same size (a screen's every frame), it is the same picture.
    EXPECT_EQ(KitAssets::pixmap(background, QSizeF(400, 300)).cacheKey(), first.cacheKey());
    // Another size, tint or ratio is drawn anew, at its own size.
    const QPixmap wider = KitAssets::pixmap(background, QSizeF(500, 300));
    EXPECT_NE(wider.cacheKey(), first.cacheKey());
    EXPECT_EQ(wider.width(), 500);
    EXPECT_NE(KitAssets::pixmap(background, QSizeF(400, 300), QColor(Qt::red)).cacheKey(),
              first.cacheKey());
    EXPECT_EQ(KitAssets::pixmap(background, QSizeF(400, 300), std::nullopt, 2.0).width(), 800);
}
