/*
 * Turns a picture's name or address into a short placeholder text, scales its font, and tests
 * texts for addresses, keeping no state between calls.
 */
#include "ui/images/picture_placeholder.h"

#include "ui/images/images_style.h"

#include <QRegularExpression>

namespace zara {

QString PicturePlaceholder::text(const QString &url, const QString &name)
{
    if (!name.isEmpty())
        return name.left(1).toUpper();
    // "a/pic.png" gives "PNG"; an address without a dot is used whole, and one ending in a dot
    // leaves nothing, hence "NONE".
    const qsizetype dot = url.lastIndexOf(QLatin1Char('.'));
    const QString candidate = (dot < 0 ? url : url.mid(dot + 1)).toUpper();
    return candidate.isEmpty() ? QStringLiteral("NONE") : candidate;
}

double PicturePlaceholder::fontUnits(double extentUnits)
{
    return extentUnits > 0
               ? ImagesStyle::placeholderFont * (extentUnits / ImagesStyle::placeholderRef)
               : ImagesStyle::placeholderFont;
}

bool PicturePlaceholder::isUrl(const QString &text)
{
    // "&amp;" stands literally in both character classes; \w is ASCII only.
    static const QRegularExpression pattern(
        QStringLiteral(R"([\w-]+(\.[\w-]+)+([\w.,@?^=%&amp;:/~+#-]*[\w@?^=%&amp;/~+#-])?)"));
    return pattern.match(text).hasMatch();
}

} // namespace zara
