// The lenient readers of live events and push-message data. Any input gives a record or
// RecordReadError, never another exception or a crash: the input read as PHP-serialised text
// (alone and as a campaign log's transfer detail) and, when it is JSON, as push-message data of
// every chat record that reads it, with the lenient conversions applied to each of its values.
#include "data/chat/campaign_log_model.h"
#include "data/chat/chat_detail.h"
#include "data/chat/conversation_detail.h"
#include "data/chat/lenient_values.h"
#include "data/chat/php_serialized_scanner.h"
#include "data/record/record_read_error.h"
#include "fuzz_check.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using zara::PhpSerializedScanner;

void scanPhp(const std::string &text, PhpSerializedScanner::NullTokens nulls)
{
    try {
        const PhpSerializedScanner::Pairs pairs = PhpSerializedScanner::scan(text, nulls);
        std::set<std::string> keys;
        for (const auto &[key, value] : pairs) {
            FUZZ_CHECK(keys.insert(key).second, "a key came out twice");
            FUZZ_CHECK(value.is_string() || value.is_number_integer() || value.is_null(),
                       "a value that is no text, integer or null");
            FUZZ_CHECK(nulls == PhpSerializedScanner::NullTokens::Read || !value.is_null(),
                       "a null read although nulls are skipped");
        }
        const nlohmann::json object = PhpSerializedScanner::toObject(pairs);
        FUZZ_CHECK(object.size() == pairs.size(), "the object lost pairs");
    } catch (const std::out_of_range &) {
    }
}

template <typename Read> void readRecord(Read read)
{
    try {
        read();
    } catch (const zara::RecordReadError &) {
    }
}

void convertValues(const nlohmann::json &value, int depth)
{
    (void)zara::intFromDynamic(value);
    (void)zara::pushTextForm(value);
    (void)zara::pushWholeInt(value);
    if (value.is_string())
        (void)zara::decodeBase64OrEmpty(QString::fromStdString(value.get<std::string>()));
    if (value.is_structured() && depth < 8) {
        for (const auto &child : value)
            convertValues(child, depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    scanPhp(text, PhpSerializedScanner::NullTokens::Skip);
    scanPhp(text, PhpSerializedScanner::NullTokens::Read);

    // Texts that are not UTF-8 never come out of a JSON parser.
    nlohmann::json event = {{"eventName", "transfer"}, {"userId", "7"}, {"data", nullptr}};
    try {
        event["data"] = {{"transfer", nlohmann::json::parse(nlohmann::json(text).dump())}};
    } catch (const nlohmann::json::exception &) {
        event["data"] = {{"transfer", "s:8:\"userName\";s:1:\"a\";"}};
    }
    readRecord([&] { (void)toText(zara::CampaignLogModel::fromJson(event)); });

    nlohmann::json push;
    try {
        push = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception &) {
        return 0;
    }
    convertValues(push, 0);
    readRecord([&] { (void)toText(zara::ChatDetail::fromStringJson(push)); });
    readRecord([&] { (void)toText(zara::ConversationDetail::fromStringJson(push)); });
    readRecord([&] { (void)toText(zara::CampaignLogModel::fromJson(push)); });
    return 0;
}
