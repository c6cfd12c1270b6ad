#pragma once

#include "data/record/record.h"

#include <nlohmann/json.hpp>

namespace zara::chatting {

ZARA_RECORD_NAMESPACE;

// The answer of assigning a conversation or deleting one of its phones. `message` holds whatever
// the server sent (null when it sent nothing); no logic reads it.
struct AssignChatModel
{
    bool success = false;
    nlohmann::json message;

    static constexpr auto fields()
    {
        return recordTable("AssignChatModel", ZARA_FIELD(AssignChatModel, success, "success"),
                           ZARA_FIELD(AssignChatModel, message, "message"));
    }
};

// The answer of lock, unlock, the close-case calls and deleting an internal message: the same
// shape as AssignChatModel, a record type of its own.
struct LockUnlockChat
{
    bool success = false;
    nlohmann::json message;

    static constexpr auto fields()
    {
        return recordTable("LockUnlockChat", ZARA_FIELD(LockUnlockChat, success, "success"),
                           ZARA_FIELD(LockUnlockChat, message, "message"));
    }
};

// The answer of revoking or transferring a conversation; `errors` is the one sentence shown to
// the user whatever the outcome.
struct RevokeChat
{
    bool success = false;
    QString errors;

    static constexpr auto fields()
    {
        return recordTable("RevokeChat", ZARA_FIELD(RevokeChat, success, "success"),
                           ZARA_FIELD(RevokeChat, errors, "errors"));
    }
};

// The Zalo sending quota left for a conversation and the banner sentence about it.
struct ZaloQuoteData
{
    QString message;
    qint64 quota = 0;
    QString time;
    QString date;

    static constexpr auto fields()
    {
        using C = ZaloQuoteData;
        return recordTable("ZaloQuoteData", ZARA_FIELD(C, message, "message"),
                           ZARA_FIELD(C, quota, "quota"), ZARA_FIELD(C, time, "time"),
                           ZARA_FIELD(C, date, "date"));
    }
};

// The answer of the Zalo quota call.
struct ZaloQuoteModel
{
    bool success = false;
    QList<QString> errors;
    ZaloQuoteData data;

    static constexpr auto fields()
    {
        using C = ZaloQuoteModel;
        return recordTable("ZaloQuoteModel", ZARA_FIELD(C, success, "success"),
                           ZARA_FIELD(C, errors, "errors"), ZARA_FIELD(C, data, "data"));
    }
};

} // namespace zara::chatting
