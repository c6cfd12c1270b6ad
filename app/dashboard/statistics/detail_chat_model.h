#pragma once

#include "dashboard/statistics/chat_data.h"

#include <optional>

namespace zara::dashboard {
ZARA_RECORD_NAMESPACE;

// The answer of the personal chat statistics: the envelope around the day's chat counters.
struct DetailChatModel
{
    bool success = true;
    QString errors;
    std::optional<ChatData> data;

    static constexpr auto fields()
    {
        return recordTable("DetailChatModel", ZARA_FIELD(DetailChatModel, success, "success"),
                           ZARA_FIELD(DetailChatModel, errors, "errors"),
                           ZARA_FIELD(DetailChatModel, data, "data"));
    }
};

} // namespace zara::dashboard
