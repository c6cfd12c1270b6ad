#pragma once

#include "ui/text/plain_label.h"

#include <QLabel>

namespace zara::chatting {

// A small picture from the application's image cache, drawn in a fixed box (cropped to fill, or
// fitted). While it loads, and when it cannot be loaded, the box stays empty.
class ThumbnailLabel final : public PlainLabel
{
    Q_OBJECT
public:
    ThumbnailLabel(const QString &url, QSize size, bool crop, QWidget *parent = nullptr);

    bool hasPicture() const { return !pixmap().isNull(); }

private:
    void show(const QImage &image);

    QSize m_size;
    bool m_crop;
};

} // namespace zara::chatting
