#pragma once

#include "data/envelopes/nullable_generic_from_json.h"

#include <type_traits>

namespace zara {

// The name of a DataResponse's data type in its record name; one specialisation per data type.
template <typename T> struct DataResponseName;
template <> struct DataResponseName<QString>
{
    static constexpr const char *value = "DataResponse<String>";
};

// The envelope {success, errors, data} of the provisioning service. Only ever read.
template <typename T> struct DataResponse
{
    bool success = false;
    std::optional<QList<QString>> errors; // none, not empty, when the service leaves it out
    std::optional<T> data;

    // "success" must be a JSON boolean; `converter` turns a present, non-null "data" into a T.
    template <typename Converter>
    static DataResponse fromJson(const nlohmann::json &json, Converter &&converter)
    {
        DataResponse response;
        try {
            if (!json.is_object())
                detail::throwKind("an object", json);
            const auto it = json.find("success");
            if (it == json.end() || it->is_null())
                throw RecordReadError("success", "required key missing");
            readKey(json, "success", response.success);
            readKey(json, "errors", response.errors);
            detail::withKey(json, "data", [&](const nlohmann::json &value) {
                response.data = nullableGenericFromJson(value, converter);
            });
        } catch (const RecordReadError &error) {
            throw error.within("DataResponse");
        }
        return response;
    }

    static constexpr auto fields()
    {
        return recordTable(DataResponseName<T>::value, ZARA_FIELD(DataResponse, success, "success"),
                           ZARA_FIELD(DataResponse, errors, "errors"),
                           ZARA_FIELD(DataResponse, data, "data"));
    }
};

// Answers about different data types are never equal.
template <typename A, typename B>
requires(!std::is_same_v<A, B>) bool operator==(const DataResponse<A> &, const DataResponse<B> &)
{
    return false;
}

// Data converters of the two provisioning answers.
struct DataConverters
{
    // The account payload's address: a JSON text, anything else fails the reading.
    static QString text(const nlohmann::json &value);
    // The encrypted payload: any JSON value, kept as its text (a JSON text as it is).
    static QString anyAsText(const nlohmann::json &value);
};

} // namespace zara
