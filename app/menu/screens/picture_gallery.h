#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace zara::menu {

// Where the Base64 conversion saves pictures: the user's Pictures folder. Each picture is
// written unchanged under a new name of the saver's ("base64_image_<ms>", then "_1", "_2", ...
// with the picture's own extension), created exclusively so that no existing file is ever
// overwritten; bytes that are not a picture are refused.
class PictureGallery final
{
public:
    // folder: the Pictures folder when empty; clock: milliseconds since the epoch.
    explicit PictureGallery(QString folder = {}, std::function<qint64()> clock = {});

    // Saves the bytes unchanged; answers an error text, empty on success.
    QString save(const QByteArray &bytes);

    const QString &folder() const { return m_folder; }

private:
    QString m_folder;
    std::function<qint64()> m_clock;
};

} // namespace zara::menu
