#pragma once

#include "data/record/record.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace zara::chatting {

ZARA_RECORD_NAMESPACE;

// Paging of one page of the staff pick list (snake_case keys, unlike the shared paging record).
// An absent `next` marks the last page.
struct TransferListMeta
{
    qint64 total = 0;
    qint64 page = 0;
    qint64 totalPage = 0;
    qint64 pageSize = 10;
    qint64 from = 0;
    qint64 to = 0;
    std::optional<QString> next;
    std::optional<QString> prev;

    static constexpr auto fields()
    {
        using C = TransferListMeta;
        return recordTable("Meta", ZARA_FIELD(C, total, "total"), ZARA_FIELD(C, page, "page"),
                           ZARA_FIELD(C, totalPage, "total_page"),
                           ZARA_FIELD(C, pageSize, "page_size"), ZARA_FIELD(C, from, "from"),
                           ZARA_FIELD(C, to, "to"), ZARA_FIELD(C, next, "next"),
                           ZARA_FIELD(C, prev, "prev"));
    }
};

// A staff member's allowed actions per area.
struct Permissions
{
    QList<QString> ticket;
    QList<QString> task;
    QList<QString> customer;
    QList<QString> campaign;
    QList<QString> contract;
    QList<QString> order;
    QList<QString> booking;
    QList<QString> checkIn;
    QList<QString> internalChat;
    QList<QString> conversation;

    static constexpr auto fields()
    {
        using C = Permissions;
        return recordTable("Permissions", ZARA_FIELD(C, ticket, "ticket"),
                           ZARA_FIELD(C, task, "task"), ZARA_FIELD(C, customer, "customer"),
                           ZARA_FIELD(C, campaign, "campaign"), ZARA_FIELD(C, contract, "contract"),
                           ZARA_FIELD(C, order, "order"), ZARA_FIELD(C, booking, "booking"),
                           ZARA_FIELD(C, checkIn, "check-in"),
                           ZARA_FIELD(C, internalChat, "internal-chat"),
                           ZARA_FIELD(C, conversation, "conversation"));
    }
};

// One staff member of the pick list; `online` 1 marks them online.
struct UserData
{
    qint64 id = 0;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString locale;
    std::optional<QString> avatar;
    qint64 online = 0;
    Permissions permissions;

    static constexpr auto fields()
    {
        using C = UserData;
        return recordTable("UserData", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, username, "username"),
                           ZARA_FIELD(C, fullName, "full_name"), ZARA_FIELD(C, email, "email"),
                           ZARA_FIELD(C, role, "role"), ZARA_FIELD(C, locale, "locale"),
                           ZARA_FIELD(C, avatar, "avatar"), ZARA_FIELD(C, online, "online"),
                           ZARA_FIELD(C, permissions, "permissions"));
    }
};

// One page of staff members to hand a conversation to.
struct TransferListUser
{
    TransferListMeta meta;
    QList<UserData> data;

    static constexpr auto fields()
    {
        return recordTable("TransferListUser", ZARA_FIELD(TransferListUser, meta, "meta"),
                           ZARA_FIELD(TransferListUser, data, "data"));
    }
};

// The counters of a pick-list chat group, as texts.
struct GroupStat
{
    QString totalCount = QStringLiteral("0");
    QString totalNotReplied = QStringLiteral("0");

    static constexpr auto fields()
    {
        return recordTable("GroupStat", ZARA_FIELD(GroupStat, totalCount, "total_count"),
                           ZARA_FIELD(GroupStat, totalNotReplied, "total_not_replied"));
    }
};

// One chat group of the pick list (id 0 by default, unlike ConversationGroup).
struct GroupData
{
    qint64 id = 0;
    QString name;
    QString code;
    QString telegram;
    GroupStat stat;

    static constexpr auto fields()
    {
        using C = GroupData;
        return recordTable("GroupData", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, name, "name"),
                           ZARA_FIELD(C, code, "code"), ZARA_FIELD(C, telegram, "telegram"),
                           ZARA_FIELD(C, stat, "stat"));
    }
};

// The chat groups a conversation can be handed to; `success` is true unless the server says
// otherwise.
struct TransferListGroup
{
    bool success = true;
    QList<nlohmann::json> errors;
    QList<GroupData> data;

    static constexpr auto fields()
    {
        using C = TransferListGroup;
        return recordTable("TransferListGroup", ZARA_FIELD(C, success, "success"),
                           ZARA_FIELD(C, errors, "errors"), ZARA_FIELD(C, data, "data"));
    }
};

} // namespace zara::chatting
