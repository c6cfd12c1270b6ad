#pragma once

#include "chatting/models/pin_list_model.h"

#include <QColor>
#include <QString>

class QWidget;

namespace zara {
class NetworkPicture;
}

namespace zara::chatting {

// Whether a pin shows as a picture: a sent picture (type 2) or one still being sent (type -2),
// either with an address.
bool isPicturePin(const PinItem &pin);

// The picture of a picture pin, side by side pixels, cropped to fill: a sent picture's thumbnail
// through the application's image cache, or the local file of one still being sent. Null for
// any other pin. A picture that cannot be loaded ends in the failed state.
NetworkPicture *pinPicture(const PinItem &pin, int side, QWidget *parent = nullptr);

// The icon of a file row, by the lower-cased extension: the listed document kinds have their
// own picture; any other extension a play icon for videos and a download icon otherwise.
QString pinFileIcon(const PinItem &pin);

// The colour a file row's icon is drawn in: each document kind its own, the play and download
// icons black at 30 %.
QColor pinFileIconColor(const QString &icon);

} // namespace zara::chatting
