/*
 * Converts the get-call-result-status answer to and from JSON while keeping the key order of data.
 * fromJson reads success and message through a record table but walks data by hand into a list of
 * key and status pairs. toJson writes that list back in the same order, and statuses returns it
 * without the keys.
 */
#include "campaigns/status_filter/filter_call_status.h"

namespace zara::campaigns {

QList<FilterCallStatusItem> FilterCallStatus::statuses() const
{
    QList<FilterCallStatusItem> items;
    if (data)
        for (const Entry &entry : *data)
            items.append(entry.second);
    return items;
}

FilterCallStatus FilterCallStatus::fromJson(const nlohmann::ordered_json &json)
{
    // The plain fields go through the record rules; the sorted copy loses only data's order.
    struct Plain
    {
        std::optional<bool> success;
        std::optional<QString> message;
        static constexpr auto fields()
        {
            return recordTable("FilterCallStatus", ZARA_FIELD(Plain, success, "success"),
                               ZARA_FIELD(Plain, message, "message"));
        }
    };
    const auto plain = zara::fromJson<Plain>(nlohmann::json::parse(json.dump()));
    FilterCallStatus status;
    status.success = plain.success;
    status.message = plain.message;
    const auto data = json.find("data");
    // A missing data and a null one both leave the field none, while {} gives an empty list;
    // toJson keeps the two apart as null and {}.
    if (data == json.end() || data->is_null())
        return status;
    // Checked before the loop because it.key() throws nlohmann's own error for anything but an
    // object.
    if (!data->is_object())
        throw RecordReadError("FilterCallStatus.data",
                              std::string("expected an object, got ") + data->type_name());
    QList<Entry> entries;
    for (auto it = data->begin(); it != data->end(); ++it) {
        try {
            auto item = zara::fromJson<FilterCallStatusItem>(nlohmann::json::parse(it->dump()));
            entries.append({QString::fromStdString(it.key()), std::move(item)});
        } catch (const RecordReadError &error) {
            // Adds the key to the error's path, so a bad status under "3" is reported within
            // FilterCallStatus.data.3.
            throw error.within("FilterCallStatus.data." + it.key());
        }
    }
    status.data = std::move(entries);
    return status;
}

nlohmann::ordered_json FilterCallStatus::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // A field that is none is written as null, not left out.
    json["success"] = success ? nlohmann::ordered_json(*success) : nlohmann::ordered_json();
    json["message"] =
        message ? nlohmann::ordered_json(message->toStdString()) : nlohmann::ordered_json();
    if (!data) {
        json["data"] = nullptr;
        return json;
    }
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order; a key that occurs twice in the list keeps its first
    // place and takes the last value.
    for (const Entry &entry : *data)
        object[entry.first.toStdString()] = zara::toJson<nlohmann::ordered_json>(entry.second);
    json["data"] = std::move(object);
    return json;
}

} // namespace zara::campaigns
