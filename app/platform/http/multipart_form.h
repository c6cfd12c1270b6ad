#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace zara {

// A multipart/form-data body. Text parts go out before file parts, each kind in the order it
// was added. A file part from disk has its size read when it is added (a file that cannot be
// read fails there, before anything is sent) and its bytes streamed when the request is sent.
class MultipartForm final
{
public:
    struct Part
    {
        QString name;
        QString value;    // text parts
        QString filePath; // file parts from disk
        QByteArray data;  // file parts from memory
        QString fileName; // file parts
        QByteArray contentType;
        qint64 size = 0;
        bool isFile = false;

        friend bool operator==(const Part &, const Part &) = default;
    };

    MultipartForm &addField(const QString &name, const QString &value);
    // The file name defaults to the last segment of the path. Throws std::runtime_error when
    // the file cannot be read.
    MultipartForm &addFile(const QString &name, const QString &path, const QString &fileName = {},
                           const QByteArray &contentType = "application/octet-stream");
    MultipartForm &addFileData(const QString &name, const QByteArray &data, const QString &fileName,
                               const QByteArray &contentType = "application/octet-stream");

    // The parts in the order they are sent.
    QList<Part> orderedParts() const;
    bool isEmpty() const { return m_parts.isEmpty(); }

    friend bool operator==(const MultipartForm &, const MultipartForm &) = default;

private:
    QList<Part> m_parts;
};

} // namespace zara
