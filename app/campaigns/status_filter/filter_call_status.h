#pragma once

#include "data/record/record.h"

#include <optional>
#include <utility>

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// One call-result status offered as a filter.
struct FilterCallStatusItem
{
    qint64 id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("FilterCallStatusItem",
                           ZARA_FIELD(FilterCallStatusItem, id, "id").required(),
                           ZARA_FIELD(FilterCallStatusItem, name, "name").required());
    }
};

// The answer of get-call-result-status. `data` is an object whose values are the statuses in the
// order the answer lists them (its keys are kept with them, read by nobody). Made with no
// arguments it is the empty record: all three fields none.
struct FilterCallStatus
{
    using Entry = std::pair<QString, FilterCallStatusItem>;

    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<QList<Entry>> data;

    // The statuses offered, in the answer's order.
    QList<FilterCallStatusItem> statuses() const;

    // Reads the answer kept in its own key order; a value of the wrong kind throws
    // RecordReadError.
    static FilterCallStatus fromJson(const nlohmann::ordered_json &json);
    nlohmann::ordered_json toJson() const;

    friend bool operator==(const FilterCallStatus &, const FilterCallStatus &) = default;
};

} // namespace zara::campaigns
