#pragma once

#include "data/models/react_data.h"
#include "data/record/record.h"

namespace zara {

// The answer of a sent reaction: per user, the reactions the message carries after it.
struct SendReactModel
{
    bool success = false;
    nlohmann::json errors;
    QList<ReactData> data;

    static constexpr auto fields()
    {
        return recordTable("SendReactModel", ZARA_FIELD(SendReactModel, success, "success"),
                           ZARA_FIELD(SendReactModel, errors, "errors"),
                           ZARA_FIELD(SendReactModel, data, "data"));
    }
};

} // namespace zara
