#pragma once

#include "data/record/record.h"

#include <optional>

namespace zara::calling {

ZARA_RECORD_NAMESPACE;

// The details of one call in a live "CALL" event, sent either as a JSON object or as a
// PHP-serialised text. Keys are camel case.
struct CallDetail
{
    QString linkedId;
    QString callKey;
    QString callStatus;
    QString callDate;
    nlohmann::json customerName; // any value; null is none
    QString phone;
    QString src;
    QString dst;

    static constexpr auto fields()
    {
        using C = CallDetail;
        return recordTable(
            "CallDetail", ZARA_FIELD(C, linkedId, "linkedId"), ZARA_FIELD(C, callKey, "callKey"),
            ZARA_FIELD(C, callStatus, "callStatus"), ZARA_FIELD(C, callDate, "callDate"),
            ZARA_FIELD(C, customerName, "customerName"), ZARA_FIELD(C, phone, "phone"),
            ZARA_FIELD(C, src, "src"), ZARA_FIELD(C, dst, "dst"));
    }

    // A detail from an object, or from a PHP-serialised text (nulls "N;" included), that holds
    // both "linkedId" and "callKey" (a null value counts); none for anything else. Throws
    // RecordReadError when a text field holds another kind (an "i:" integer included), or the
    // text holds an integer beyond 64 bits.
    static std::optional<CallDetail> parse(const nlohmann::json &value);
};

} // namespace zara::calling
