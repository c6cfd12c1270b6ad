/*
 * Reads and writes a list whose elements must each be a JSON object, keeping the elements as raw
 * JSON in their order.
 */
#include "spa/booking_spa/booking_spa_model.h"

namespace zara::spa::booking_spa {

QList<nlohmann::json> ObjectListConverter::fromJson(const nlohmann::json &json)
{
    if (!json.is_array())
        detail::throwKind("an array", json);
    QList<nlohmann::json> list;
    for (const auto &element : json) {
        if (!element.is_object())
            detail::throwKind("an object", element);
        list.append(element);
    }
    return list;
}

nlohmann::json ObjectListConverter::toJson(const QList<nlohmann::json> &list)
{
    // Starting from an explicit array writes an empty list as [] and not as null.
    nlohmann::json array = nlohmann::json::array();
    for (const auto &element : list)
        array.push_back(element);
    return array;
}

} // namespace zara::spa::booking_spa
