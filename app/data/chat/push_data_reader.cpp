/*
 * Turns loosely typed push-message values into integers, flags, texts and nested objects. Every
 * accessor goes through find, so an absent key and a null value take the same path. Integers and
 * flags fall back quietly when a value does not read, while texts and nested objects raise
 * RecordReadError.
 */
#include "data/chat/push_data_reader.h"

#include "data/chat/chat_record_rules.h"
#include "data/chat/lenient_values.h"
#include "data/record/record_read_error.h"

namespace zara {

PushDataReader::PushDataReader(const nlohmann::json &data)
    : m_data(data)
{
    if (!data.is_object())
        throw RecordReadError({}, std::string("expected a map, got ") + data.type_name());
}

const nlohmann::json *PushDataReader::find(const char *key) const
{
    const auto it = m_data.find(key);
    if (it == m_data.end() || it->is_null())
        return nullptr;
    // Points into the caller's map, which the reader holds only by reference, so that map must
    // outlive both the reader and this pointer.
    return &*it;
}

qint64 PushDataReader::integer(const char *key, qint64 fallback) const
{
    // The fallback also covers a value that is present but unreadable: "12.5" gives the fallback,
    // not 12.
    return optionalInteger(key).value_or(fallback);
}

std::optional<qint64> PushDataReader::optionalInteger(const char *key) const
{
    const auto *value = find(key);
    return value ? pushWholeInt(*value) : std::nullopt;
}

bool PushDataReader::exactTrue(const char *key) const
{
    const auto *value = find(key);
    return value && pushTextForm(*value) == QLatin1String("true");
}

bool PushDataReader::looseTrue(const char *key) const
{
    const auto *value = find(key);
    if (!value)
        return false;
    // A JSON 1 and the text "1" both pass, but the real 1.0 reads "1.0" and counts as false.
    const QString form = pushTextForm(*value).toLower();
    return form == QLatin1String("true") || form == QLatin1String("1");
}

QString PushDataReader::text(const char *key) const
{
    return optionalText(key).value_or(QString());
}

std::optional<QString> PushDataReader::optionalText(const char *key) const
{
    const auto *value = find(key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw RecordReadError(key, std::string("expected a string, got ") + value->type_name());
    return QString::fromStdString(value->get<std::string>());
}

std::optional<nlohmann::json> PushDataReader::objectFromTextOrMap(const char *key) const
{
    const auto *value = find(key);
    if (!value)
        return std::nullopt;
    if (value->is_object())
        return *value;
    return objectFromJsonText(*value);
}

} // namespace zara
