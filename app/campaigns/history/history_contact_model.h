#pragma once

#include "data/record/record.h"

#include <optional>

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// One earlier call result of a phone stock. Every value is text: a value of another kind (a
// number for "ID") fails the whole answer.
struct ContactData
{
    QString id;
    QString idKh;
    QString tenKh;
    QString name;
    QString action;
    std::optional<QString> color;
    QString date;
    QString userName;
    QString userId;
    QString isContacted = QStringLiteral("0");
    QString callNote;

    static constexpr auto fields()
    {
        return recordTable(
            "ContactData", ZARA_FIELD(ContactData, id, "ID"),
            ZARA_FIELD(ContactData, idKh, "ID_KH"), ZARA_FIELD(ContactData, tenKh, "ten_KH"),
            ZARA_FIELD(ContactData, name, "name"), ZARA_FIELD(ContactData, action, "action"),
            ZARA_FIELD(ContactData, color, "color"), ZARA_FIELD(ContactData, date, "date"),
            ZARA_FIELD(ContactData, userName, "user_name"),
            ZARA_FIELD(ContactData, userId, "user_id"),
            ZARA_FIELD(ContactData, isContacted, "is_contacted"),
            ZARA_FIELD(ContactData, callNote, "call_note"));
    }
};

// The contact history of a phone stock. Made with no arguments it is the empty history.
struct HistoryContactModel
{
    bool success = true;
    std::optional<QString> message;
    QList<ContactData> data;

    static constexpr auto fields()
    {
        return recordTable("HistoryContactModel",
                           ZARA_FIELD(HistoryContactModel, success, "success"),
                           ZARA_FIELD(HistoryContactModel, message, "message"),
                           ZARA_FIELD(HistoryContactModel, data, "data"));
    }
};

} // namespace zara::campaigns
