/*
 * Reads the paging block of a list answer through one field table; the list code uses it to
 * reserve room and to recognise the last page.
 */
#pragma once

#include "data/record/record.h"

namespace zara {

// The paging figures of a MetaListResponse.
struct Meta
{
    int total = 0;
    int page = 0;
    // With 3 here, page 3 ends the list; if total is 0, pages of 20 reserve room for 60 items.
    int totalPage = 0;
    int pageSize = 0;
    int from = 0;
    int to = 0;
    std::optional<QString> next;
    std::optional<QString> prev;
    std::optional<bool> status;

    static constexpr auto fields()
    {
        return recordTable("Meta", ZARA_FIELD(Meta, total, "total"), ZARA_FIELD(Meta, page, "page"),
                           ZARA_FIELD(Meta, totalPage, "totalPage"),
                           ZARA_FIELD(Meta, pageSize, "pageSize"), ZARA_FIELD(Meta, from, "from"),
                           ZARA_FIELD(Meta, to, "to"), ZARA_FIELD(Meta, next, "next"),
                           ZARA_FIELD(Meta, prev, "prev"), ZARA_FIELD(Meta, status, "status"));
    }
};

} // namespace zara
