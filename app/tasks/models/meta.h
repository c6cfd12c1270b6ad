#pragma once

#include "data/record/record.h"

namespace zara::tasks {
ZARA_RECORD_NAMESPACE;

// The paging figures of a to-do page. Unlike the shared envelope's, it has no status, starts at
// page 1 of 1 with 20 rows, and keeps next and prev as whatever JSON the server sent.
struct Meta
{
    int total = 0;
    int page = 1;
    int totalPage = 1;
    int pageSize = 20;
    int from = 0;
    int to = 0;
    nlohmann::json next;
    nlohmann::json prev;

    static constexpr auto fields()
    {
        return recordTable("Meta", ZARA_FIELD(Meta, total, "total"), ZARA_FIELD(Meta, page, "page"),
                           ZARA_FIELD(Meta, totalPage, "totalPage"),
                           ZARA_FIELD(Meta, pageSize, "pageSize"), ZARA_FIELD(Meta, from, "from"),
                           ZARA_FIELD(Meta, to, "to"), ZARA_FIELD(Meta, next, "next"),
                           ZARA_FIELD(Meta, prev, "prev"));
    }
};

} // namespace zara::tasks
