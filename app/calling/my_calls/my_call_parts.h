#pragma once

#include "data/record/record.h"

namespace zara::calling {

ZARA_RECORD_NAMESPACE;

// The parts of one call-history entry, as the backend's call-detail records give them. Texts
// default to "", numbers to 0; a default-made part is the empty part.

// Number and name of the calling party.
struct CallerInfo
{
    QString src;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("CallerInfo", ZARA_FIELD(CallerInfo, src, "src"),
                           ZARA_FIELD(CallerInfo, name, "name"));
    }
};

// Number and name of the called party.
struct ReceiverInfo
{
    QString des;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("ReceiverInfo", ZARA_FIELD(ReceiverInfo, des, "des"),
                           ZARA_FIELD(ReceiverInfo, name, "name"));
    }
};

// The agent who handled the call.
struct AgentInfo
{
    QString number;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("AgentInfo", ZARA_FIELD(AgentInfo, number, "number"),
                           ZARA_FIELD(AgentInfo, name, "name"));
    }
};

// The switchboard line the call went through.
struct DiD
{
    QString number;
    QString brandName;
    QString context;

    static constexpr auto fields()
    {
        return recordTable("DiD", ZARA_FIELD(DiD, number, "did_number"),
                           ZARA_FIELD(DiD, brandName, "brandname"),
                           ZARA_FIELD(DiD, context, "context"));
    }
};

// When the call started and how long it was talked (seconds).
struct CallTime
{
    qint64 callTime = 0;
    qint64 duration = 0;

    static constexpr auto fields()
    {
        return recordTable("CallTime", ZARA_FIELD(CallTime, callTime, "call_time"),
                           ZARA_FIELD(CallTime, duration, "duration"));
    }
};

// How the call ended: "ANSWERED", "BUSY", ... and who hung up.
struct StatusInfo
{
    QString status;
    QString hangupBy;

    static constexpr auto fields()
    {
        return recordTable("StatusInfo", ZARA_FIELD(StatusInfo, status, "status"),
                           ZARA_FIELD(StatusInfo, hangupBy, "hangup_by"));
    }
};

// Direction of the call: "IN", "OUT", "LOCAL_IN", "LOCAL_OUT".
struct TypeInfo
{
    QString callType;
    QString callStep;
    QString network;

    static constexpr auto fields()
    {
        return recordTable("TypeInfo", ZARA_FIELD(TypeInfo, callType, "call_type"),
                           ZARA_FIELD(TypeInfo, callStep, "call_step"),
                           ZARA_FIELD(TypeInfo, network, "network"));
    }
};

} // namespace zara::calling
