/*
 * Converts a notification list to and from its stored JSON, and marks one chat's entries read. The
 * two conversions must change together, since listFromJson refuses a list whose keys or kinds
 * differ from what it expects.
 */
#include "notifications/centre/notification_list_bloc.h"

#include <limits>

namespace zara::notifications {

// Works on a by-value list, so the caller's own copy keeps its marks. For "CHAT" and 7, an
// "INTERNAL_CHAT" entry with idObject 7 is left alone, since both must match.
QList<Notification> markChatRead(QList<Notification> list, const QString &type, int id)
{
    for (Notification &item : list) {
        if (item.type == type && item.idObject == id)
            item.read = 1;
    }
    return list;
}

nlohmann::json listToJson(const NotificationListFields &fields)
{
    // Starts as an array so that an empty list is stored as [] and not as null, which listFromJson
    // refuses.
    nlohmann::json items = nlohmann::json::array();
    for (const Notification &item : fields.notifications)
        items.push_back(zara::toJson(item));
    return nlohmann::json{{"notifications", std::move(items)},
                          {"page", fields.page},
                          {"hasReachedMax", fields.hasReachedMax}};
}

std::optional<NotificationListFields> listFromJson(const nlohmann::json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const auto items = json.find("notifications");
    const auto page = json.find("page");
    const auto reached = json.find("hasReachedMax");
    // The end() tests come first because the kind tests dereference the iterators.
    if (items == json.end() || page == json.end() || reached == json.end() || !items->is_array() ||
        !page->is_number_integer() || !reached->is_boolean())
        return std::nullopt;
    // Read as 64 bits so the range is checked before narrowing: 2147483648 is refused instead of
    // wrapping in an int.
    const auto pageNumber = page->get<qint64>();
    if (pageNumber < 0 || pageNumber > std::numeric_limits<int>::max())
        return std::nullopt;
    NotificationListFields fields;
    try {
        // One item that cannot be read discards the whole list, not just itself.
        for (const auto &item : *items)
            fields.notifications.append(zara::fromJson<Notification>(item));
    } catch (const std::exception &) {
        return std::nullopt;
    }
    fields.page = int(pageNumber);
    fields.hasReachedMax = reached->get<bool>();
    return fields;
}

} // namespace zara::notifications
