#include "ui/theme/app_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

namespace zara {

namespace {

const char *const kFontFolders[] = {
    "/usr/share/fonts/opentype/inter",
    "/usr/share/fonts/truetype/inter",
};

// A point is 1/72 inch; a font is never made smaller than a tenth of a pixel.
constexpr double kPointsPerInch = 72.0;
constexpr double kSmallestPixelSize = 0.1;

bool g_loaded = false;
bool g_available = false;

} // namespace

bool AppFonts::load()
{
    if (g_loaded)
        return g_available;
    g_loaded = true;
    // Where the system's font configuration already lists the faces (the usual case, the folders
    // below being its own), registering the files again would parse every face a second time at
    // start and keep a copy of each; the text faces are the same files either way.
    if (QFontDatabase::families().contains(family())) {
        g_available = true;
        return g_available;
    }
    for (const char *folder : kFontFolders) {
        const QDir dir(QString::fromLatin1(folder));
        // The text faces only; the display cut is meant for headlines larger than the kit uses.
        const QStringList files = dir.entryList(
            {QStringLiteral("Inter-*.otf"), QStringLiteral("Inter-*.ttf")}, QDir::Files);
        for (const QString &file : files)
            QFontDatabase::addApplicationFont(dir.filePath(file));
    }
    g_available = QFontDatabase::families().contains(family());
    return g_available;
}

QString AppFonts::family()
{
    return QStringLiteral("Inter");
}

QFont AppFonts::inter(double pixelSize, int weight, bool italic)
{
    load();
    QFont font(family());
    font.setStyleHint(QFont::SansSerif);
    // Point sizes keep fractions where pixel sizes would round; convert with the screen's
    // logical resolution so that the result is pixelSize logical pixels.
    double dpi = 96.0;
    if (auto *screen = QGuiApplication::primaryScreen())
        dpi = screen->logicalDotsPerInchY();
    font.setPointSizeF(qMax(kSmallestPixelSize, pixelSize) * kPointsPerInch / dpi);
    font.setWeight(QFont::Weight(qBound(100, weight, 900)));
    font.setItalic(italic);
    return font;
}

} // namespace zara
