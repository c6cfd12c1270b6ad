#pragma once

#include "dashboard/campaigns/campaign_new_state.h"
#include "platform/bloc.h"

#include <memory>

namespace zara {
class ConnectivityChecker;
class Preferences;
} // namespace zara

namespace zara::dashboard {

class CampaignNewRepository;

// The signed-in user's current outbound campaigns. A load passes through loading; online it
// fetches page 0, keeps the list's JSON text as the preference "campaigns" and emits it, or an
// error with no campaigns; offline it emits the cached list (an empty one when there is none or
// it cannot be read). A reload after a live event emits and caches a non-empty answer, keeps
// everything on an empty one, and on failure keeps the campaigns on screen. The cache belongs
// to the signed-in user: clearCache() runs at logout.
class CampaignNewBloc final : public Bloc<CampaignNewEvent, CampaignNewState>
{
public:
    static constexpr const char *cacheKey = "campaigns";

    CampaignNewBloc(std::shared_ptr<CampaignNewRepository> repository,
                    std::shared_ptr<ConnectivityChecker> connectivity, Preferences &preferences,
                    QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("CampaignNewBloc"); }

    // Removes the cached list (at logout).
    static QCoro::Task<bool> clearCache(Preferences &preferences);

private:
    QCoro::Task<> load();
    QCoro::Task<> reload();
    QList<CampaignNew> cached() const;

    std::shared_ptr<CampaignNewRepository> m_repository;
    std::shared_ptr<ConnectivityChecker> m_connectivity;
    Preferences &m_preferences;
};

} // namespace zara::dashboard
