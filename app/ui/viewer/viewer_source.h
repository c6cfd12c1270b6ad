#pragma once

#include "ui/viewer/image_view_type.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <qcoro/qcorotask.h>

namespace zara {

class ZoomableImage;

// The picture of a viewer from where it comes: a web address (the decoded picture when the image
// cache holds it in memory, else its bytes through the cache's loader, no session credentials),
// a local file (a regular file of at most MaxFileBytes), or bytes. Bytes stay encoded so that the
// view decodes them at the size it shows.
struct ViewerSource final
{
    // The largest local file a viewer reads.
    static constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;

    struct Picture
    {
        QImage decoded;
        QByteArray encoded;
    };

    // Answers an empty picture when it cannot be had.
    static QCoro::Task<Picture> load(ImageViewType type, QString url, QByteArray data);
    // Hands a loaded picture to its view (the failure icon when it is empty).
    static void show(ZoomableImage *view, const Picture &picture);
};

} // namespace zara
