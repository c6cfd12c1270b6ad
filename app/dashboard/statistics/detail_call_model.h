#pragma once

#include "dashboard/statistics/call_data.h"

#include <optional>

namespace zara::dashboard {
ZARA_RECORD_NAMESPACE;

// The answer of the call statistics: the envelope around the day's call counters.
struct DetailCallModel
{
    bool success = true;
    QString errors;
    std::optional<CallData> data;

    static constexpr auto fields()
    {
        return recordTable("DetailCallModel", ZARA_FIELD(DetailCallModel, success, "success"),
                           ZARA_FIELD(DetailCallModel, errors, "errors"),
                           ZARA_FIELD(DetailCallModel, data, "data"));
    }
};

} // namespace zara::dashboard
