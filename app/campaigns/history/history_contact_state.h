/*
 * Defines the states and events of the history bloc; every state carries a history, so historyOf
 * can answer for whichever one is current.
 */
#pragma once

#include "campaigns/history/history_contact_model.h"

#include <variant>

namespace zara::campaigns {

// Kind is used by no member; it makes three distinct types of one body, which std::get_if needs to
// tell the loaded state from the others.
template <int Kind> struct HistoryContactCase
{
    HistoryContactModel model;
    friend bool operator==(const HistoryContactCase &, const HistoryContactCase &) = default;
};
struct HistoryContactError
{
    HistoryContactModel model;
    QString message;
    friend bool operator==(const HistoryContactError &, const HistoryContactError &) = default;
};
using HistoryContactInitial = HistoryContactCase<0>;
using HistoryContactLoading = HistoryContactCase<1>;
using HistoryContactLoaded = HistoryContactCase<2>;
using HistoryContactState = std::variant<HistoryContactInitial, HistoryContactLoading,
                                         HistoryContactLoaded, HistoryContactError>;

inline const HistoryContactModel &historyOf(const HistoryContactState &state)
{
    // The spelled-out return type keeps this a reference into the state; without it the lambda
    // would return a copy. The reference is valid only as long as that state is.
    return std::visit([](const auto &s) -> const HistoryContactModel & { return s.model; }, state);
}

struct FetchHistoryContact
{
    qint64 idCampaign = 0;
    qint64 idCampaignPhonestock = 0;
};
// Back to the start (logout); an answer still coming is dropped.
struct ResetHistoryContact
{
};
using HistoryContactEvent = std::variant<FetchHistoryContact, ResetHistoryContact>;

} // namespace zara::campaigns
