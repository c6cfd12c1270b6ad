#pragma once

#include "data/chat/campaign_log_data.h"
#include "data/record/record.h"

namespace zara {

// The payload of a live "CAMPAIGN" event (campaign changes, transfers between agents), read
// from the whole decoded message object. Its readers are lenient: integers may come as texts
// and the transfer detail as a PHP-serialised text.
struct CampaignLogModel
{
    QString eventName;
    QString message;
    qint64 userId = 0; // the user the event concerns
    CampaignLogData data;

    static constexpr auto fields()
    {
        using C = CampaignLogModel;
        return recordTable("CampaignLogModel", ZARA_FIELD(C, eventName, "eventName"),
                           ZARA_FIELD(C, message, "message"),
                           ZARA_FIELD(C, userId, "userId").convertedBy<IntFromDynamicConverter>(),
                           ZARA_FIELD(C, data, "data"));
    }

    // Throws RecordReadError when a text field holds another kind, "data" is neither an object
    // nor null, or the transfer detail does not read.
    static CampaignLogModel fromJson(const nlohmann::json &json);
};

} // namespace zara
