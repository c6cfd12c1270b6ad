#pragma once

#include "calling/call_log/call_log_model_detail.h"
#include "data/record/record.h"

#include <optional>

namespace zara::calling {

ZARA_RECORD_NAMESPACE;

// The data object of a live "CALL" event.
struct CallLogData
{
    // Reads the call detail from an object or a PHP-serialised text; writes it as an object.
    struct DetailValue
    {
        static std::optional<CallDetail> fromJson(const nlohmann::json &value)
        {
            return CallDetail::parse(value);
        }
        static nlohmann::json toJson(const std::optional<CallDetail> &detail)
        {
            return detail ? zara::toJson(*detail) : nlohmann::json(nullptr);
        }
    };

    QString action;
    QString object; // the kind, "CALL"
    qint64 from = 0;
    qint64 to = 0;
    nlohmann::json group; // any value; null is none
    std::optional<CallDetail> data;

    static constexpr auto fields()
    {
        using C = CallLogData;
        return recordTable("CallLogData", ZARA_FIELD(C, action, "action"),
                           ZARA_FIELD(C, object, "object"), ZARA_FIELD(C, from, "from"),
                           ZARA_FIELD(C, to, "to"), ZARA_FIELD(C, group, "group"),
                           ZARA_FIELD(C, data, "data").convertedBy<DetailValue>());
    }
};

} // namespace zara::calling
