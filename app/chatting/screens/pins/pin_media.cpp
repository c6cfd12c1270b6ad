/*
 * Works out how a pin looks in a row: either a square picture widget, or the path of an icon and
 * the colour to draw it in. pinPicture() relies on isPicturePin() to tell the two cases apart.
 * pinFileIconColor() reads the document kind back out of the path that pinFileIcon() built, so the
 * folder, the list of kinds and the colour table have to change together.
 */
#include "chatting/screens/pins/pin_media.h"

#include "chatting/screens/chatting_icons.h"
#include "ui/images/network_picture.h"
#include "ui/theme/app_colors.h"

#include <QHash>
#include <QImageReader>
#include <QUrl>
#include <algorithm>

namespace zara::chatting {

namespace {

constexpr const char *documentFolder = "assets/icons_message/";

// A local picture decoded straight to the size it is shown at (twice over for dense screens):
// a photo being sent may be large, and the bar is rebuilt with every state of the pins.
QImage localPicture(const QString &href, int side)
{
    const QString path = href.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
                             ? QUrl(href).toLocalFile()
                             : href;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    // With a side of 50 the target is 100. A 4000x3000 photo is then decoded at 133x100: the
    // shorter side still fills the square and the rest is cropped when drawn.
    const int target = std::max(1, side * 2);
    if (natural.isValid() && (natural.width() > target || natural.height() > target))
        reader.setScaledSize(natural.scaled(QSize(target, target), Qt::KeepAspectRatioByExpanding));
    return reader.read();
}

} // namespace

bool isPicturePin(const PinItem &pin)
{
    return (pin.type == 2 || pin.type == -2) && !pin.href.isEmpty();
}

NetworkPicture *pinPicture(const PinItem &pin, int side, QWidget *parent)
{
    if (!isPicturePin(pin))
        return nullptr;
    NetworkPicture *picture = nullptr;
    if (pin.type == 2) {
        picture = new NetworkPicture(pin.thumb, NetworkPicture::Fit::cover, parent);
    } else {
        // Created without an address, as the picture comes from the local file and is set
        // directly.
        picture = new NetworkPicture(QString(), NetworkPicture::Fit::cover, parent);
        picture->setImage(localPicture(pin.href, side));
    }
    picture->setFixedSize(side, side);
    return picture;
}

QString pinFileIcon(const PinItem &pin)
{
    static const QStringList documents = {QStringLiteral("word"),       QStringLiteral("excel"),
                                          QStringLiteral("apk"),        QStringLiteral("zip"),
                                          QStringLiteral("pdf"),        QStringLiteral("ipa"),
                                          QStringLiteral("powerpoint"), QStringLiteral("mp4")};
    // The model keeps the extension with its dot; the server may send it bare.
    QString extension = pin.fileName.extension.toLower();
    // ".PDF" is lower-cased and loses its dot, giving "pdf" and the path
    // "assets/icons_message/pdf.png".
    if (extension.startsWith(u'.'))
        extension.remove(0, 1);
    if (documents.contains(extension))
        return QLatin1String(documentFolder) + extension + QStringLiteral(".png");
    const bool video = pin.type == 6 || pin.type == -4;
    return ChattingIcons::resource(video ? ChattingIcons::play : ChattingIcons::download);
}

QColor pinFileIconColor(const QString &icon)
{
    static const QHash<QString, QRgb> colours = {
        {QStringLiteral("word"), 0xFF2B579A},       {QStringLiteral("excel"), 0xFF217346},
        {QStringLiteral("apk"), 0xFF3DDC84},        {QStringLiteral("zip"), 0xFFF9A825},
        {QStringLiteral("pdf"), 0xFFE53935},        {QStringLiteral("ipa"), 0xFF607D8B},
        {QStringLiteral("powerpoint"), 0xFFD24726}, {QStringLiteral("mp4"), 0xFF7E57C2}};
    if (icon.startsWith(QLatin1String(documentFolder))) {
        // Reverses the path building: "assets/icons_message/pdf.png" is cut to "pdf.png" and then
        // to "pdf". A kind missing from the table is drawn black.
        const QString kind = icon.mid(int(qstrlen(documentFolder))).section(u'.', 0, 0);
        return QColor::fromRgba(colours.value(kind, AppColors::black));
    }
    return QColor::fromRgba(0x4D000000);
}

} // namespace zara::chatting
