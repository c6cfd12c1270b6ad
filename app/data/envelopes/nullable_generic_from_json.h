#pragma once

#include "data/record/record.h"

#include <optional>
#include <type_traits>

namespace zara {

// None for a JSON null, else the reader's result for the value. The generic envelopes read their
// data with it; a generic record may use it for an optional generic field.
template <typename Reader>
auto nullableGenericFromJson(const nlohmann::json &value, Reader &&reader)
    -> std::optional<std::remove_cvref_t<std::invoke_result_t<Reader, const nlohmann::json &>>>
{
    if (value.is_null())
        return std::nullopt;
    return std::forward<Reader>(reader)(value);
}

// The element reader that the REST clients hand to the envelopes: the value must be a JSON
// object, read by T's field table.
template <Record T> T recordElement(const nlohmann::json &value)
{
    T record{};
    detail::readInto(value, record);
    return record;
}

namespace detail {

// A JSON array read element by element through `reader`; a failure names the element's index.
template <typename Reader>
auto readListWith(const nlohmann::json &value, Reader &reader)
    -> QList<std::remove_cvref_t<std::invoke_result_t<Reader &, const nlohmann::json &>>>
{
    if (!value.is_array())
        throwKind("an array", value);
    QList<std::remove_cvref_t<std::invoke_result_t<Reader &, const nlohmann::json &>>> list;
    list.reserve(qsizetype(value.size()));
    std::size_t index = 0;
    for (const auto &element : value) {
        try {
            list.append(reader(element));
        } catch (const RecordReadError &error) {
            throw error.within("[" + std::to_string(index) + "]");
        }
        ++index;
    }
    return list;
}

// Runs `read` for the value under `key` when it is present and not null; failures name the key.
template <typename Read> void withKey(const nlohmann::json &object, const char *key, Read &&read)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return;
    try {
        read(*it);
    } catch (const RecordReadError &error) {
        throw error.within(key);
    }
}

} // namespace detail
} // namespace zara
