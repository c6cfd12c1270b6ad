/*
 * Defines the states and events of two blocs, one for the campaign list and one for a single
 * campaign. Each state is a type of its own over the same GiftCampaignFields, so a variant tells
 * the phases apart while the campaigns stay readable in all of them. campaignModelOf relies on
 * that shared base and works with both state variants.
 */
#pragma once

#include "programmes/gifts/gift_campaign_model.h"

#include <variant>

namespace zara::programmes {

// What every state of the campaign list carries: the campaigns last read.
struct GiftCampaignFields
{
    GiftCampaignModel campaignModel;
    friend bool operator==(const GiftCampaignFields &, const GiftCampaignFields &) = default;
};

struct GiftCampaignInitial : GiftCampaignFields
{
    friend bool operator==(const GiftCampaignInitial &, const GiftCampaignInitial &) = default;
};
// Has the same fields as the loaded state but is a different alternative, so the two are unequal
// in the variant even with equal campaigns.
struct GiftCampaignLoading : GiftCampaignFields
{
    friend bool operator==(const GiftCampaignLoading &, const GiftCampaignLoading &) = default;
};
struct GiftCampaignLoaded : GiftCampaignFields
{
    friend bool operator==(const GiftCampaignLoaded &, const GiftCampaignLoaded &) = default;
};
struct GiftCampaignError : GiftCampaignFields
{
    QString message;
    // The defaulted comparison covers the base's campaigns and then the message, so the same
    // campaigns with another text make a different state.
    friend bool operator==(const GiftCampaignError &, const GiftCampaignError &) = default;
};
using GiftCampaignState =
    std::variant<GiftCampaignInitial, GiftCampaignLoading, GiftCampaignLoaded, GiftCampaignError>;

// Every campaign with its quotas and hand-outs.
struct FetchGiftCampaign
{
    friend bool operator==(const FetchGiftCampaign &, const FetchGiftCampaign &) = default;
};
// Back to the start state (logout).
struct ResetGiftCampaign
{
    friend bool operator==(const ResetGiftCampaign &, const ResetGiftCampaign &) = default;
};
using GiftCampaignEvent = std::variant<FetchGiftCampaign, ResetGiftCampaign>;

// The same for one campaign (the recipients screen).
struct GiftCampaignIdInitial : GiftCampaignFields
{
    friend bool operator==(const GiftCampaignIdInitial &, const GiftCampaignIdInitial &) = default;
};
struct GiftCampaignIdLoading : GiftCampaignFields
{
    friend bool operator==(const GiftCampaignIdLoading &, const GiftCampaignIdLoading &) = default;
};
struct GiftCampaignIdLoaded : GiftCampaignFields
{
    friend bool operator==(const GiftCampaignIdLoaded &, const GiftCampaignIdLoaded &) = default;
};
struct GiftCampaignIdError : GiftCampaignFields
{
    QString message;
    friend bool operator==(const GiftCampaignIdError &, const GiftCampaignIdError &) = default;
};
using GiftCampaignIdState = std::variant<GiftCampaignIdInitial, GiftCampaignIdLoading,
                                         GiftCampaignIdLoaded, GiftCampaignIdError>;

// One campaign with its hand-out log.
struct FetchGiftCampaignId
{
    // Sent as the id_promotion_campaign parameter; left unset, it goes out as 0.
    qint64 id = 0;
    friend bool operator==(const FetchGiftCampaignId &, const FetchGiftCampaignId &) = default;
};
struct ResetGiftCampaignId
{
    friend bool operator==(const ResetGiftCampaignId &, const ResetGiftCampaignId &) = default;
};
using GiftCampaignIdEvent = std::variant<FetchGiftCampaignId, ResetGiftCampaignId>;

// Returns a reference into the state, valid only while that state lives and keeps its current
// alternative; do not keep it from a temporary.
template <typename State> const GiftCampaignModel &campaignModelOf(const State &state)
{
    // The explicit return type matters: without it the lambda would return a copy, and the
    // reference handed out would dangle.
    return std::visit([](const auto &s) -> const GiftCampaignModel & { return s.campaignModel; },
                      state);
}

} // namespace zara::programmes
