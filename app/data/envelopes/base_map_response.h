#pragma once

#include "data/record/record.h"

namespace zara {

// The envelope {success, errors, data: map of text to text}, a record; the social chat client
// reads the conversation types with it.
struct BaseMapResponse
{
    bool success = false;
    nlohmann::json errors;
    QMap<QString, QString> data;

    static constexpr auto fields()
    {
        return recordTable("BaseMapResponse", ZARA_FIELD(BaseMapResponse, success, "success"),
                           ZARA_FIELD(BaseMapResponse, errors, "errors"),
                           ZARA_FIELD(BaseMapResponse, data, "data"));
    }
};

} // namespace zara
