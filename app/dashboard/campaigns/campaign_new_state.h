#pragma once

#include "dashboard/campaigns/campaign_new.h"

#include <QDateTime>
#include <QList>
#include <algorithm>
#include <variant>

namespace zara::dashboard {

// The states of CampaignNewBloc. Each carries the campaigns and the moment it was made (in
// microseconds, never the same twice), so that every emission is new to its listeners.
inline qint64 campaignStateStamp()
{
    static qint64 last = 0;
    last = std::max(last + 1, QDateTime::currentMSecsSinceEpoch() * 1000);
    return last;
}

struct CampaignNewInitial
{
    QList<CampaignNew> campaigns;
    qint64 timestamp = campaignStateStamp();
    friend bool operator==(const CampaignNewInitial &, const CampaignNewInitial &) = default;
};
struct CampaignNewLoading
{
    QList<CampaignNew> campaigns;
    qint64 timestamp = campaignStateStamp();
    friend bool operator==(const CampaignNewLoading &, const CampaignNewLoading &) = default;
};
struct CampaignNewLoaded
{
    QList<CampaignNew> campaigns;
    qint64 timestamp = campaignStateStamp();
    friend bool operator==(const CampaignNewLoaded &, const CampaignNewLoaded &) = default;
};
struct CampaignNewError
{
    QList<CampaignNew> campaigns;
    QString message;
    qint64 timestamp = campaignStateStamp();
    friend bool operator==(const CampaignNewError &, const CampaignNewError &) = default;
};
using CampaignNewState =
    std::variant<CampaignNewInitial, CampaignNewLoading, CampaignNewLoaded, CampaignNewError>;

inline const QList<CampaignNew> &campaignsOf(const CampaignNewState &state)
{
    return std::visit([](const auto &s) -> const QList<CampaignNew> & { return s.campaigns; },
                      state);
}

// Load the list, with the cached copy as the offline fallback.
struct FetchCampaignsNew
{
};
// Reload the list in place after a live campaign event.
struct FetchCampaignsFormMqtt
{
};
using CampaignNewEvent = std::variant<FetchCampaignsNew, FetchCampaignsFormMqtt>;

} // namespace zara::dashboard
