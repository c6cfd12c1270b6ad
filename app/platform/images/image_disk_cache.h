#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace zara {

// The pictures downloaded by the image loader, kept on disk between runs. Each address is one
// file named by the SHA-256 of the address (hex), so that no part of an address becomes a path.
// The folder is private to the user (0700, files 0600); writes go through a temporary file and
// a rename, so a reader never sees half a picture.
class ImageDiskCache final
{
public:
    // folder: where the files live; created (private) on first write.
    explicit ImageDiskCache(QString folder);

    // "<the user's cache folder>/images".
    static QString defaultFolder();
    // The file name of an address: 64 lower-case hex digits.
    static QString keyOf(const QString &url);

    const QString &folder() const { return m_folder; }
    QString pathOf(const QString &url) const;

    // The stored bytes of an address, none when absent or unreadable.
    std::optional<QByteArray> read(const QString &url) const;
    // Stores bytes for an address; answers whether they were written.
    bool write(const QString &url, const QByteArray &bytes) const;
    void remove(const QString &url) const;

private:
    bool ensureFolder() const;

    QString m_folder;
};

} // namespace zara
