#pragma once

#include "ui/viewer/image_view_type.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace zara {

// The naming rules of saving a viewed picture (and a video) to a place the user chose.
struct ImageSaving final
{
    // The name the save dialog suggests: the address's last "/" segment, cut before "?" for a
    // web address; a local file's name ends in ".png" (its part before the first "." + ".png"
    // unless it already ends so).
    static QString suggestedName(ImageViewType type, const QString &address);

    // A file name reduced to a plain base name: no folders (neither "/" nor "\"), no control
    // characters, not "." or ".."; fallback when nothing is left.
    static QString safeBaseName(const QString &name, const QString &fallback);

    // Where to write: the chosen path's base name (made safe) in the chosen folder, ending in
    // extension (".png") unless it does; when that file exists, the suggested name's part before
    // its first "." + "_" + nowMs + extension in the same folder.
    static QString targetPath(const QString &chosen, const QString &suggested, qint64 nowMs,
                              const QString &extension,
                              const std::function<bool(const QString &)> &exists);

    // The bytes re-encoded as PNG when they decode as a picture, else unchanged.
    static QByteArray asPng(const QByteArray &bytes, bool *converted = nullptr);

    // Writes bytes to a file that must not exist yet (created exclusively); answers an error
    // text, empty on success. Nothing is left behind on failure.
    static QString writeNew(const QString &path, const QByteArray &bytes);
};

} // namespace zara
