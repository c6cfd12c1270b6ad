#pragma once

#include "data/record/record.h"

#include <optional>

namespace zara {

// The details of a campaign transfer between agents, carried inside a live campaign event
// either as a JSON object or as a PHP-serialised text.
struct TransferAgentDetail
{
    QString userName;
    QString campaignName;
    QString agentName;
    QString action;

    static constexpr auto fields()
    {
        using C = TransferAgentDetail;
        return recordTable("TransferAgentDetail", ZARA_FIELD(C, userName, "userName"),
                           ZARA_FIELD(C, campaignName, "campaignName"),
                           ZARA_FIELD(C, agentName, "agentName"), ZARA_FIELD(C, action, "action"));
    }
};

// A detail from an object, or from a PHP-serialised text, that holds both "userName" and
// "agentName" (whatever their values); none for anything else. Throws RecordReadError when a
// detail key holds a value of the wrong kind, or the text holds an integer beyond 64 bits.
std::optional<TransferAgentDetail> parseTransferAgentDetail(const nlohmann::json &value);

// Reads the key-value pairs of a PHP-serialised text into an object (texts and integers).
// Throws RecordReadError when an integer does not fit 64 bits.
nlohmann::json parsePhpSerializedString(const std::string &text);

} // namespace zara
