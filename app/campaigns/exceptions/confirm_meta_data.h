/*
 * Holds the paging values that travel with a list of exception requests, and the table that ties
 * each member to its JSON key.
 */
#pragma once

#include "data/record/record.h"

#include <optional>

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// The paging block of the exception-request list; carried and written back, never read.
struct MetaData
{
    int total = 0;
    // The defaults describe a single empty page: page 1 of 1, with a total of 0.
    int page = 1;
    int totalPage = 1;
    int pageSize = 15;
    int from = 0;
    int to = 0;
    std::optional<QString> next;
    std::optional<QString> prev;

    static constexpr auto fields()
    {
        // These keys are camel case where ConfirmUser has snake case; changing one also stops
        // lists already stored from matching.
        return recordTable("MetaData", ZARA_FIELD(MetaData, total, "total"),
                           ZARA_FIELD(MetaData, page, "page"),
                           ZARA_FIELD(MetaData, totalPage, "totalPage"),
                           ZARA_FIELD(MetaData, pageSize, "pageSize"),
                           ZARA_FIELD(MetaData, from, "from"), ZARA_FIELD(MetaData, to, "to"),
                           ZARA_FIELD(MetaData, next, "next"), ZARA_FIELD(MetaData, prev, "prev"));
    }
};

} // namespace zara::campaigns
