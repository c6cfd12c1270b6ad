#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace zara {

// The pictures that ship with the UI kit, by the paths the screens know them by
// ("assets/svgs/close.svg"). Paths resolve in the kit's own asset folder (compiled into the
// library), not in the application's; any other path is read as a file path as given. A path
// that the icon font's table names is drawn as that icon (see IconFont); a kit path that names
// nothing is drawn as a stand-in.
class KitAssets final
{
public:
    // Vector pictures of the kit.
    static constexpr const char *close = "assets/svgs/close.svg";
    static constexpr const char *checkCircle = "assets/svgs/check_circle.svg";
    // Bitmaps of the kit.
    static constexpr const char *backgroundChat = "assets/images/background_chat.png";

    // The resource or file path that a kit path names.
    static QString resolve(const QString &path);
    static bool exists(const QString &path);

    // Draws the picture fitted inside box keeping its proportions, centred; tinted with tint
    // (every drawn pixel takes the colour, keeping its opacity) when one is given.
    static void paint(QPainter &painter, const QRectF &box, const QString &path,
                      std::optional<QColor> tint = {});

    // The picture as a pixmap of the given logical size (device pixel ratio dpr).
    static QPixmap pixmap(const QString &path, QSizeF size, std::optional<QColor> tint = {},
                          qreal dpr = 1.0);

    // The picture's own size (its view box for vector pictures).
    static QSizeF naturalSize(const QString &path);

    // A bitmap picture scaled to cover `pixels` (keeping its proportions, centred, the overflow
    // cut off), decoded straight to that size; a null image when it cannot be read.
    static QImage coverImage(const QString &path, QSize pixels);
};

// Monochrome glyphs the kit's controls draw (tinted by the control).
struct KitIcons final
{
    static constexpr const char *arrowBack = "assets/icons/arrow_back.svg";
    static constexpr const char *checkCircleRounded = "assets/icons/check_circle_rounded.svg";
    static constexpr const char *cancel = "assets/icons/cancel.svg";
    static constexpr const char *cancelOutlined = "assets/icons/cancel_outlined.svg";
    static constexpr const char *closeRounded = "assets/icons/close_rounded.svg";
    static constexpr const char *close = "assets/icons/close.svg";
    static constexpr const char *check = "assets/icons/check.svg";
    static constexpr const char *visibility = "assets/icons/visibility.svg";
    static constexpr const char *visibilityOff = "assets/icons/visibility_off.svg";
    static constexpr const char *search = "assets/icons/search.svg";
    static constexpr const char *edit = "assets/icons/edit.svg";
    static constexpr const char *done = "assets/icons/done.svg";
    static constexpr const char *refresh = "assets/icons/refresh.svg";
};

} // namespace zara
