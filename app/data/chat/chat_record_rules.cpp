/*
 * Supplies the chat records with a check for required keys, decoding of JSON texts, printing of
 * bytes and a limit on nesting. Input that breaks one of these rules is reported as a
 * RecordReadError. The NestingGuard objects of a thread share one counter, which their lifetimes
 * raise and lower.
 */
#include "data/chat/chat_record_rules.h"

#include "data/record/record_read_error.h"

#include <string>

namespace zara {

namespace {
thread_local int t_nesting = 0;
}

void requireKeys(const nlohmann::json &json, std::initializer_list<const char *> keys)
{
    if (!json.is_object())
        throw RecordReadError({}, std::string("expected an object, got ") + json.type_name());
    for (const char *key : keys) {
        const auto it = json.find(key);
        if (it == json.end() || it->is_null())
            throw RecordReadError(key, "required key is missing or null");
    }
}

nlohmann::json objectFromJsonText(const nlohmann::json &value)
{
    if (!value.is_string())
        throw RecordReadError({}, std::string("expected a JSON text, got ") + value.type_name());
    // With exceptions turned off, parse returns a discarded value for bad text, which the next
    // check turns into a RecordReadError.
    auto decoded = nlohmann::json::parse(value.get_ref<const std::string &>(), nullptr, false);
    if (decoded.is_discarded())
        throw RecordReadError({}, "the text is not valid JSON");
    if (!decoded.is_object())
        throw RecordReadError({}, std::string("expected a JSON object in the text, got ") +
                                      decoded.type_name());
    return decoded;
}

void appendBytesText(QString &out, const std::optional<QByteArray> &bytes)
{
    if (!bytes) {
        out += QLatin1String("null");
        return;
    }
    out += QLatin1Char('[');
    for (qsizetype i = 0; i < bytes->size(); ++i) {
        if (i > 0)
            out += QLatin1String(", ");
        // The cast keeps bytes above 127 positive: 0xFF prints as 255, not -1.
        out += QString::number(static_cast<unsigned char>(bytes->at(i)));
    }
    out += QLatin1Char(']');
}

NestingGuard::NestingGuard()
{
    // Tested before counting, since a constructor that throws gets no destructor call to undo the
    // count. With kMaxDepth at 64, the 65th live guard on a thread throws.
    if (t_nesting >= kMaxDepth)
        throw RecordReadError({}, "quoted messages nest too deeply");
    ++t_nesting;
}

NestingGuard::~NestingGuard()
{
    --t_nesting;
}

} // namespace zara
