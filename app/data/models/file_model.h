/*
 * Describes an attached file as a flat record plus a nested BriefUser, with fields() pairing the
 * camelCase members with snake_case JSON keys.
 */
#pragma once

#include "data/models/brief_user.h"
#include "data/record/record.h"

namespace zara {

// One file attached to a ticket; the size is a text as the server formats it.
struct FileModel
{
    int id = -1;
    QString fileName;
    // Being text, sizes compare character by character: "10" sorts before "9", so sorting or
    // adding them up needs a parse first.
    QString fileSize;
    QString fileExtension;
    QString filePath;
    BriefUser createdBy;
    // Kept as unparsed text, so this record does not check that it is a date.
    QString createdAt;
    QString downloadUrl;

    static constexpr auto fields()
    {
        return recordTable("FileModel", ZARA_FIELD(FileModel, id, "id"),
                           ZARA_FIELD(FileModel, fileName, "file_name"),
                           ZARA_FIELD(FileModel, fileSize, "file_size"),
                           ZARA_FIELD(FileModel, fileExtension, "file_extension"),
                           ZARA_FIELD(FileModel, filePath, "file_path"),
                           ZARA_FIELD(FileModel, createdBy, "created_by"),
                           ZARA_FIELD(FileModel, createdAt, "created_at"),
                           ZARA_FIELD(FileModel, downloadUrl, "download_url"));
    }
};

} // namespace zara
