/*
 * Holds one period's chat counters as a plain record, with a table that ties each member to its
 * key.
 */
#pragma once

#include "data/record/record.h"

#include <optional>

namespace zara::dashboard {
ZARA_RECORD_NAMESPACE;

// The signed-in user's personal chat counters of one period.
struct ChatData
{
    // Optional, so that a missing id can be told apart from an id of 0.
    std::optional<int> user_id;
    QString full_name;
    int total_page = 0;
    int transfer = 0;
    int replied = 0;
    int not_replied = 0;
    int avg_rt = 0;
    int total_rt = 0;
    int max_rt = 0;
    int service_lvl = 0;

    // The keys equal the member names here, but they are separate strings: renaming a member
    // leaves its key unchanged.
    static constexpr auto fields()
    {
        return recordTable(
            "ChatData", ZARA_FIELD(ChatData, user_id, "user_id"),
            ZARA_FIELD(ChatData, full_name, "full_name"),
            ZARA_FIELD(ChatData, total_page, "total_page"),
            ZARA_FIELD(ChatData, transfer, "transfer"), ZARA_FIELD(ChatData, replied, "replied"),
            ZARA_FIELD(ChatData, not_replied, "not_replied"),
            ZARA_FIELD(ChatData, avg_rt, "avg_rt"), ZARA_FIELD(ChatData, total_rt, "total_rt"),
            ZARA_FIELD(ChatData, max_rt, "max_rt"),
            ZARA_FIELD(ChatData, service_lvl, "service_lvl"));
    }
};

} // namespace zara::dashboard
