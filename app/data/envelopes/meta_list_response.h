#pragma once

#include "data/envelopes/meta.h"
#include "data/envelopes/nullable_generic_from_json.h"
#include "data/record/record_text.h"

namespace zara {

// The envelope {meta, data: list} of one page of a paged list. A value compared over its two
// properties (meta, and data element by element); its text form is the type name alone.
template <typename T> struct MetaListResponse
{
    std::optional<Meta> meta;
    std::optional<QList<T>> data;

    template <typename Reader>
    static MetaListResponse fromJson(const nlohmann::json &json, Reader &&reader)
    {
        MetaListResponse response;
        try {
            readKey(json, "meta", response.meta);
            detail::withKey(json, "data", [&](const nlohmann::json &value) {
                response.data = detail::readListWith(value, reader);
            });
        } catch (const RecordReadError &error) {
            throw error.within("MetaListResponse");
        }
        return response;
    }

    static MetaListResponse fromJson(const nlohmann::json &json) requires Record<T>
    {
        return fromJson(json, &recordElement<T>);
    }

    // Straight from the answer's text, for record items (see record_text.h).
    static MetaListResponse fromJsonText(std::string_view text) requires Record<T>
    {
        return zara::fromJsonText<MetaListResponse>(text);
    }

    static constexpr auto fields()
    {
        return recordTable("MetaListResponse", ZARA_FIELD(MetaListResponse, meta, "meta"),
                           ZARA_FIELD(MetaListResponse, data, "data"));
    }

    bool operator==(const MetaListResponse &other) const
    {
        return meta == other.meta && data == other.data;
    }

    friend std::size_t qHash(const MetaListResponse &value, std::size_t seed)
    {
        std::size_t h = detail::hashName("MetaListResponse");
        h = detail::combine(h, hashOf(value.meta));
        h = detail::combine(h, hashOf(value.data));
        return detail::combine(seed, h);
    }

    friend QString toText(const MetaListResponse &) { return QStringLiteral("MetaListResponse"); }
};

} // namespace zara
