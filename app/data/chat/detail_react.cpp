/*
 * Sends each way of reading a DetailReact, whether alone, inside another record or from JSON text,
 * through DetailReact::fromJson, so that the check for required keys holds for all three.
 */
#include "data/chat/detail_react.h"

#include "data/chat/chat_record_rules.h"
#include "data/record/json_text_reader.h"

namespace zara {

DetailReact DetailReact::fromJson(const nlohmann::json &json)
{
    try {
        requireKeys(json, {"user_id", "react_sender_name", "reacts"});
    } catch (const RecordReadError &error) {
        throw error.within("DetailReact");
    }
    return zara::fromJson<DetailReact>(json);
}

void readInto(const nlohmann::json &json, DetailReact &out)
{
    out = DetailReact::fromJson(json);
}

} // namespace zara

namespace zara {

void readText(JsonTextReader &reader, DetailReact &out)
{
    // The key check needs a JSON tree, so the value is read whole first.
    out = DetailReact::fromJson(reader.readAny());
}

} // namespace zara
