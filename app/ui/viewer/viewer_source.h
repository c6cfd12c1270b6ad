#pragma once

#include "ui/viewer/image_view_type.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <qcoro/qcorotask.h>

namespace zara {

// The picture of a viewer from where it comes: a web address through the image cache (no
// session credentials), a local file, or bytes. Answers a null image when it cannot be had.
struct ViewerSource final
{
    static QCoro::Task<QImage> load(ImageViewType type, QString url, QByteArray data);
};

} // namespace zara
