#pragma once

#include "data/record/record.h"

#include <variant>

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// The parent call ids issued for the dials of one phone stock, oldest first; message and success
// are those of the first get-number answer recorded for it.
struct SaveCallIdModel
{
    qint64 id_campaign_phonestock = 0;
    QString message;
    QList<qint64> id_parent;
    bool success = false;

    static constexpr auto fields()
    {
        return recordTable(
            "SaveCallIdModel",
            ZARA_FIELD(SaveCallIdModel, id_campaign_phonestock, "id_campaign_phonestock"),
            ZARA_FIELD(SaveCallIdModel, message, "message"),
            ZARA_FIELD(SaveCallIdModel, id_parent, "id_parent"),
            ZARA_FIELD(SaveCallIdModel, success, "success"));
    }
};

// Every state carries all entries and the entries of the phone stock its event named.
template <int Kind> struct SaveCallIdCase
{
    QList<SaveCallIdModel> all;
    QList<SaveCallIdModel> ofPhoneStock;
    friend bool operator==(const SaveCallIdCase &, const SaveCallIdCase &) = default;
};
using SaveCallIdInitial = SaveCallIdCase<0>;
using SaveCallIdLoaded = SaveCallIdCase<1>;
using FilterCallIdLoaded = SaveCallIdCase<2>;
using SaveCallIdState = std::variant<SaveCallIdInitial, SaveCallIdLoaded, FilterCallIdLoaded>;

// The get-number answer of a dial: its id_parent (0 when it had none), message and success.
struct AddSaveCallId
{
    qint64 idCampaignPhonestock = 0;
    qint64 idParent = 0;
    std::optional<QString> message;
    std::optional<bool> success;
};
struct LoadSaveCallIds
{
    qint64 idCampaignPhonestock = 0;
};
// A result was filed under a saved id: the phone stock's entry goes.
struct ClearSaveCallId
{
    qint64 idCampaignPhonestock = 0;
};
// Every entry forgotten (logout).
struct ResetSaveCallIds
{
};
using SaveCallIdEvent =
    std::variant<AddSaveCallId, LoadSaveCallIds, ClearSaveCallId, ResetSaveCallIds>;

} // namespace zara::campaigns
