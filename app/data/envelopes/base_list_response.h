#pragma once

#include "data/envelopes/nullable_generic_from_json.h"
#include "data/record/record_text.h"

namespace zara {

// The envelope {success, errors, data: list} of unpaged lists (option lists, form lists, groups).
// Only ever read.
template <typename T> struct BaseListResponse
{
    std::optional<bool> success;
    std::optional<QList<nlohmann::json>> errors; // must be an array when present
    std::optional<QList<T>> data; // must be an array; each element through the reader

    template <typename Reader>
    static BaseListResponse fromJson(const nlohmann::json &json, Reader &&reader)
    {
        BaseListResponse response;
        try {
            readKey(json, "success", response.success);
            readKey(json, "errors", response.errors);
            detail::withKey(json, "data", [&](const nlohmann::json &value) {
                response.data = detail::readListWith(value, reader);
            });
        } catch (const RecordReadError &error) {
            throw error.within("BaseListResponse");
        }
        return response;
    }

    static BaseListResponse fromJson(const nlohmann::json &json) requires Record<T>
    {
        return fromJson(json, &recordElement<T>);
    }

    // Straight from the answer's text, for record items (see record_text.h).
    static BaseListResponse fromJsonText(std::string_view text) requires Record<T>
    {
        return zara::fromJsonText<BaseListResponse>(text);
    }

    static constexpr auto fields()
    {
        return recordTable("BaseListResponse", ZARA_FIELD(BaseListResponse, success, "success"),
                           ZARA_FIELD(BaseListResponse, errors, "errors"),
                           ZARA_FIELD(BaseListResponse, data, "data"));
    }
};

} // namespace zara
