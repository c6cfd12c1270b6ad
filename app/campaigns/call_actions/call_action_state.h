#pragma once

#include "campaigns/call_actions/call_action_records.h"

#include <variant>

namespace zara::campaigns {

// Every state holds the call actions last loaded, tagged with the phone stock they were fetched
// for (none at the start): loading and an error keep the record held before, whichever phone
// stock it belongs to, so a reader asks for its own with callActionFor().
template <int Kind> struct CallActionCase
{
    CallAction callAction;
    std::optional<qint64> idCampaignPhonestock;
    friend bool operator==(const CallActionCase &, const CallActionCase &) = default;
};
struct CallActionError
{
    CallAction callAction;
    std::optional<qint64> idCampaignPhonestock;
    QString message;
    friend bool operator==(const CallActionError &, const CallActionError &) = default;
};
using CallActionInitial = CallActionCase<0>;
using CallActionLoading = CallActionCase<1>;
using CallActionLoaded = CallActionCase<2>;
using CallActionState =
    std::variant<CallActionInitial, CallActionLoading, CallActionLoaded, CallActionError>;

// The call actions a state holds for this phone stock; none when it holds another's.
inline std::optional<CallAction> callActionFor(const CallActionState &state,
                                               qint64 idCampaignPhonestock)
{
    return std::visit(
        [&](const auto &s) -> std::optional<CallAction> {
            if (s.idCampaignPhonestock != idCampaignPhonestock)
                return std::nullopt;
            return s.callAction;
        },
        state);
}

struct FetchCallAction
{
    qint64 idCampaignPhonestock = 0;
};
// Back to the start (logout); an answer still coming is dropped.
struct ResetCallAction
{
};
using CallActionEvent = std::variant<FetchCallAction, ResetCallAction>;

} // namespace zara::campaigns
