/*
 * Gathers the parts of a form in one list in call order and separates text from files only when
 * orderedParts() is asked. Each adding method returns the form itself, so calls can be chained.
 */
#include "platform/http/multipart_form.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace zara {

MultipartForm &MultipartForm::addField(const QString &name, const QString &value)
{
    Part part;
    part.name = name;
    part.value = value;
    m_parts.append(part);
    return *this;
}

MultipartForm &MultipartForm::addFile(const QString &name, const QString &path,
                                      const QString &fileName, const QByteArray &contentType)
{
    // Opened only to prove that the file can be read and to take its size; it closes on return.
    // The part keeps the path, so a file that changes afterwards no longer matches the stored
    // size.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read the file " + path.toStdString());
    Part part;
    part.name = name;
    part.filePath = path;
    part.fileName = fileName.isEmpty() ? QFileInfo(path).fileName() : fileName;
    part.contentType = contentType;
    part.size = file.size();
    part.isFile = true;
    m_parts.append(part);
    return *this;
}

MultipartForm &MultipartForm::addFileData(const QString &name, const QByteArray &data,
                                          const QString &fileName, const QByteArray &contentType)
{
    Part part;
    part.name = name;
    part.data = data;
    part.fileName = fileName;
    part.contentType = contentType;
    part.size = data.size();
    part.isFile = true;
    m_parts.append(part);
    return *this;
}

// Two passes keep the order within each kind: file a, field b, file c, field d come out as b, d,
// a, c.
QList<MultipartForm::Part> MultipartForm::orderedParts() const
{
    QList<Part> ordered;
    for (const Part &part : m_parts) {
        if (!part.isFile)
            ordered.append(part);
    }
    for (const Part &part : m_parts) {
        if (part.isFile)
            ordered.append(part);
    }
    return ordered;
}

} // namespace zara
