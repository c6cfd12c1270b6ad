#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace zara {

// The application's own folder for files it writes for a moment (pasted and edited pictures,
// copies of picked videos, video thumbnails): one folder per user and run under the system's
// temporary folder, readable by the user only (mode 0700), each file under a fresh unique name
// created exclusively, so that nobody else can foresee, read or replace it. The folder and
// everything in it go when the area goes (the end of the program).
class PrivateFileArea final
{
public:
    // The folder is made under parent (the system's temporary folder when empty).
    explicit PrivateFileArea(const QString &parent = {});
    ~PrivateFileArea();
    PrivateFileArea(const PrivateFileArea &) = delete;
    PrivateFileArea &operator=(const PrivateFileArea &) = delete;

    // Whether the folder could be made; without it every write answers none.
    bool isValid() const;
    // The folder's path (empty when it could not be made).
    QString path() const;

    // Writes bytes to a new file named prefix + a unique part + suffix ("pasted_", ".png");
    // answers its path, or none when it could not be written (nothing is left behind).
    std::optional<QString> write(const QString &prefix, const QString &suffix,
                                 const QByteArray &bytes) const;
    // Copies the file at source into a new file whose name keeps source's base name and
    // suffix; answers its path, or none when source cannot be read or the copy failed.
    std::optional<QString> copy(const QString &source) const;

    // Removes the folder and everything in it now; later writes answer none.
    void removeAll();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace zara
