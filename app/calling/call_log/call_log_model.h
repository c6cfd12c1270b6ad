#pragma once

#include "calling/call_log/call_log_model_data.h"
#include "data/record/record.h"

namespace zara::calling {

ZARA_RECORD_NAMESPACE;

// The payload of a live "CALL" event, read from the whole decoded message object; the calling
// screens refresh their lists and customer summary from it. A missing or null "data" gives the
// empty CallLogData.
struct CallLogModel
{
    QString eventName;
    QString message;
    qint64 userId = 0;
    CallLogData data;

    static constexpr auto fields()
    {
        using C = CallLogModel;
        return recordTable("CallLogModel", ZARA_FIELD(C, eventName, "eventName"),
                           ZARA_FIELD(C, message, "message"), ZARA_FIELD(C, userId, "userId"),
                           ZARA_FIELD(C, data, "data"));
    }

    // Throws RecordReadError when a text holds another kind, an integer is not a JSON number,
    // "data" is neither an object nor null, or the call detail does not read.
    static CallLogModel fromJson(const nlohmann::json &json);
};

} // namespace zara::calling
