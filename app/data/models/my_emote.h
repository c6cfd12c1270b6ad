#pragma once

#include "data/record/record.h"

#include <QPair>

namespace zara {

// The reaction emote list of the internal chat: reaction key to emote text.
struct MyEmote
{
    bool success = false;
    nlohmann::json errors;
    QMap<QString, QString> data;
    // The keys of data in the order the server sent them, when the answer's text was at hand
    // (not part of the record's JSON, so a stored copy reads back without it).
    QList<QString> order;

    // The entries in the server's order, then any others in key order.
    QList<QPair<QString, QString>> entries() const
    {
        QList<QPair<QString, QString>> list;
        for (const QString &key : order) {
            if (data.contains(key))
                list.append({key, data.value(key)});
        }
        for (auto it = data.cbegin(); it != data.cend(); ++it) {
            if (!order.contains(it.key()))
                list.append({it.key(), it.value()});
        }
        return list;
    }

    static constexpr auto fields()
    {
        return recordTable("MyEmote", ZARA_FIELD(MyEmote, success, "success"),
                           ZARA_FIELD(MyEmote, errors, "errors"),
                           ZARA_FIELD(MyEmote, data, "data"));
    }
};

} // namespace zara
