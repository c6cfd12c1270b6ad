#pragma once

#include "data/record/record.h"

namespace zara {

// One entry of the user's notification list. `read` is 0 while unread; `createdAt` is Unix
// time in seconds; `idObject` is -1 when nothing is linked.
struct Notification
{
    int id = -1;
    QString content;
    QString object;
    QString type;
    QString action;
    QString phone;
    QString customerName;
    int read = 0;
    int followUp = 0;
    qint64 createdAt = 0;
    int idObject = -1;

    static constexpr auto fields()
    {
        return recordTable(
            "Notification", ZARA_FIELD(Notification, id, "id"),
            ZARA_FIELD(Notification, content, "content"),
            ZARA_FIELD(Notification, object, "object"), ZARA_FIELD(Notification, type, "type"),
            ZARA_FIELD(Notification, action, "action"), ZARA_FIELD(Notification, phone, "phone"),
            ZARA_FIELD(Notification, customerName, "customer_name"),
            ZARA_FIELD(Notification, read, "read"), ZARA_FIELD(Notification, followUp, "follow_up"),
            ZARA_FIELD(Notification, createdAt, "created_at"),
            ZARA_FIELD(Notification, idObject, "id_object"));
    }
};

} // namespace zara
