#pragma once

#include "data/record/record.h"

namespace zara {

// What the backend allows the signed-in user per feature area: lists of action names ("index",
// "view", "create", "update"; other names are carried but mean nothing to the client).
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
        return recordTable(
            "Permissions", ZARA_FIELD(Permissions, ticket, "ticket"),
            ZARA_FIELD(Permissions, task, "task"), ZARA_FIELD(Permissions, customer, "customer"),
            ZARA_FIELD(Permissions, campaign, "campaign"),
            ZARA_FIELD(Permissions, contract, "contract"), ZARA_FIELD(Permissions, order, "order"),
            ZARA_FIELD(Permissions, booking, "booking"),
            ZARA_FIELD(Permissions, checkIn, "check-in"),
            ZARA_FIELD(Permissions, internalChat, "internal-chat"),
            ZARA_FIELD(Permissions, conversation, "conversation"));
    }
};

} // namespace zara
