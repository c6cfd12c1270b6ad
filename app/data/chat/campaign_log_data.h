#pragma once

#include "data/chat/transfer_agent_detail.h"
#include "data/record/record.h"

#include <optional>

namespace zara {

// Integers that the campaign events send as JSON numbers or as texts; never fails.
struct IntFromDynamicConverter
{
    static qint64 fromJson(const nlohmann::json &value);
    static nlohmann::json toJson(qint64 value) { return value; }
};

// The data object of a live campaign event.
struct CampaignLogData
{
    // Reads the transfer detail from an object or a PHP-serialised text; writes it as an object.
    struct DetailValue
    {
        static std::optional<TransferAgentDetail> fromJson(const nlohmann::json &value)
        {
            return parseTransferAgentDetail(value);
        }
        static nlohmann::json toJson(const std::optional<TransferAgentDetail> &detail)
        {
            return detail ? zara::toJson(*detail) : nlohmann::json(nullptr);
        }
    };

    QString action;
    qint64 id_object = 0; // the campaign concerned, 0 when none; named like its key
    QString object;       // the kind, "CAMPAIGN"
    qint64 from = 0;
    qint64 to = 0;
    nlohmann::json group; // any value; null is none
    std::optional<TransferAgentDetail> data;

    static constexpr auto fields()
    {
        using C = CampaignLogData;
        return recordTable(
            "CampaignLogData", ZARA_FIELD(C, action, "action"),
            ZARA_FIELD(C, id_object, "id_object").convertedBy<IntFromDynamicConverter>(),
            ZARA_FIELD(C, object, "object"),
            ZARA_FIELD(C, from, "from").convertedBy<IntFromDynamicConverter>(),
            ZARA_FIELD(C, to, "to").convertedBy<IntFromDynamicConverter>(),
            ZARA_FIELD(C, group, "group"), ZARA_FIELD(C, data, "data").convertedBy<DetailValue>());
    }
};

} // namespace zara
