#pragma once

#include "calling/my_calls/my_call_parts.h"

namespace zara::calling {

ZARA_RECORD_NAMESPACE;

// One entry of the signed-in user's call history. record is the recording's address ("" when
// none); the user ids are -1 for an end that is no user of the system.
struct MyCall
{
    qint64 callDate = 0;
    CallerInfo callerInfo;
    DiD did;
    ReceiverInfo receiverInfo;
    AgentInfo agentInfo;
    CallTime time;
    StatusInfo statusInfo;
    QString cost;
    QString dial;
    QString record;
    TypeInfo typeInfo;
    qint64 idUserSrc = -1;
    qint64 idUserDst = -1;

    static constexpr auto fields()
    {
        using C = MyCall;
        return recordTable(
            "MyCall", ZARA_FIELD(C, callDate, "call_date"),
            ZARA_FIELD(C, callerInfo, "caller_info"), ZARA_FIELD(C, did, "did"),
            ZARA_FIELD(C, receiverInfo, "receiver_info"), ZARA_FIELD(C, agentInfo, "agent_info"),
            ZARA_FIELD(C, time, "time"), ZARA_FIELD(C, statusInfo, "status_info"),
            ZARA_FIELD(C, cost, "cost"), ZARA_FIELD(C, dial, "dial"),
            ZARA_FIELD(C, record, "record"), ZARA_FIELD(C, typeInfo, "type_info"),
            ZARA_FIELD(C, idUserSrc, "id_user_src"), ZARA_FIELD(C, idUserDst, "id_user_dst"));
    }

    // The other party is the caller of an incoming call ("IN", "LOCAL_IN"), else the callee.
    bool isIncoming() const
    {
        return typeInfo.callType == QLatin1String("IN") ||
               typeInfo.callType == QLatin1String("LOCAL_IN");
    }
};

} // namespace zara::calling
