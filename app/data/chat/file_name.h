#pragma once

#include "data/record/record.h"

namespace zara {

// The name parts of an internal chat message's attachment.
struct FileName
{
    QString dirname;
    QString basename;
    QString extension; // with its dot
    QString filename;  // without its extension

    static constexpr auto fields()
    {
        return recordTable("FileName", ZARA_FIELD(FileName, dirname, "dirname"),
                           ZARA_FIELD(FileName, basename, "basename"),
                           ZARA_FIELD(FileName, extension, "extension"),
                           ZARA_FIELD(FileName, filename, "filename"));
    }
};

} // namespace zara
