/*
 * Reads campaign events leniently: a transfer detail sent as text is first scanned into a JSON
 * object, then takes the same path as one sent as an object.
 */
#include "data/chat/campaign_log_model.h"

#include "data/chat/lenient_values.h"
#include "data/chat/php_serialized_scanner.h"

namespace zara {

qint64 IntFromDynamicConverter::fromJson(const nlohmann::json &value)
{
    return intFromDynamic(value);
}

nlohmann::json parsePhpSerializedString(const std::string &text)
{
    // An out_of_range from scanning or conversion becomes a RecordReadError, the type the record
    // readers throw.
    try {
        return PhpSerializedScanner::toObject(PhpSerializedScanner::scan(text));
    } catch (const std::out_of_range &error) {
        throw RecordReadError({}, error.what());
    }
}

std::optional<TransferAgentDetail> parseTransferAgentDetail(const nlohmann::json &value)
{
    const nlohmann::json object =
        value.is_string() ? parsePhpSerializedString(value.get<std::string>()) : value;
    // Null, a number or an object lacking either key gives none, not an error.
    if (!object.is_object() || !object.contains("userName") || !object.contains("agentName"))
        return std::nullopt;
    return zara::fromJson<TransferAgentDetail>(object);
}

CampaignLogModel CampaignLogModel::fromJson(const nlohmann::json &json)
{
    return zara::fromJson<CampaignLogModel>(json);
}

} // namespace zara
