/*
 * Decodes live call events through the record tables; a serialised call detail is first turned
 * into an object, so that both forms end in the same field reading.
 */
#include "calling/call_log/call_log_model.h"

#include "data/chat/php_serialized_scanner.h"

namespace zara::calling {

std::optional<CallDetail> CallDetail::parse(const nlohmann::json &value)
{
    nlohmann::json object;
    if (value.is_string()) {
        try {
            object = PhpSerializedScanner::toObject(PhpSerializedScanner::scan(
                value.get_ref<const std::string &>(), PhpSerializedScanner::NullTokens::Read));
        } catch (const std::out_of_range &error) {
            // The scanner's range error is rethrown as the record error, so callers handle one
            // type for both forms.
            throw RecordReadError({}, error.what());
        }
    }
    const nlohmann::json &detail = value.is_string() ? object : value;
    if (!detail.is_object() || !detail.contains("linkedId") || !detail.contains("callKey"))
        return std::nullopt;
    return zara::fromJson<CallDetail>(detail);
}

CallLogModel CallLogModel::fromJson(const nlohmann::json &json)
{
    return zara::fromJson<CallLogModel>(json);
}

} // namespace zara::calling
