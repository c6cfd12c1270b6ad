/*
 * Ties ticket counters to their JSON keys through the table in fields(). Starting at -1 keeps a
 * counter that was never filled apart from a count of 0, so test for negatives before adding
 * counters up.
 */
#pragma once

#include "data/record/record.h"

namespace zara::customers {
ZARA_RECORD_NAMESPACE;

// A customer's tickets counted by state; every counter is -1 when left out.
struct FeedbackSummary
{
    int count = -1;
    // The JSON key is "new", a C++ keyword, so the member needs a different name.
    int newSummary = -1;
    int pending = -1;
    int processing = -1;
    int solved = -1;
    int closed = -1;
    int rework = -1;

    static constexpr auto fields()
    {
        return recordTable("FeedbackSummary", ZARA_FIELD(FeedbackSummary, count, "count"),
                           ZARA_FIELD(FeedbackSummary, newSummary, "new"),
                           ZARA_FIELD(FeedbackSummary, pending, "pending"),
                           ZARA_FIELD(FeedbackSummary, processing, "processing"),
                           ZARA_FIELD(FeedbackSummary, solved, "solved"),
                           ZARA_FIELD(FeedbackSummary, closed, "closed"),
                           ZARA_FIELD(FeedbackSummary, rework, "rework"));
    }
};

} // namespace zara::customers
