#pragma once

#include "data/envelopes/nullable_generic_from_json.h"
#include "data/record/record_text.h"

namespace zara {

// The envelope {success, errors, data} of a single result. Only ever read.
template <typename T> struct BaseResponse
{
    std::optional<bool> success; // stays none when the server leaves it out
    nlohmann::json errors;       // unchanged; null when missing
    std::optional<T> data;

    // `reader` turns one JSON value into a T; it is not called for a missing or null "data".
    template <typename Reader>
    static BaseResponse fromJson(const nlohmann::json &json, Reader &&reader)
    {
        BaseResponse response;
        try {
            readKey(json, "success", response.success);
            readKey(json, "errors", response.errors);
            detail::withKey(json, "data", [&](const nlohmann::json &value) {
                response.data = nullableGenericFromJson(value, reader);
            });
        } catch (const RecordReadError &error) {
            throw error.within("BaseResponse");
        }
        return response;
    }

    static BaseResponse fromJson(const nlohmann::json &json) requires Record<T>
    {
        return fromJson(json, &recordElement<T>);
    }

    // Straight from the answer's text, for record items (see record_text.h).
    static BaseResponse fromJsonText(std::string_view text) requires Record<T>
    {
        return zara::fromJsonText<BaseResponse>(text);
    }

    static constexpr auto fields()
    {
        return recordTable("BaseResponse", ZARA_FIELD(BaseResponse, success, "success"),
                           ZARA_FIELD(BaseResponse, errors, "errors"),
                           ZARA_FIELD(BaseResponse, data, "data"));
    }
};

} // namespace zara
