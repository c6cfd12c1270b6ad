/*
 * Keeps the campaign list on screen in step with the backend and with a JSON copy in the
 * preferences. Two events drive it: one runs load(), which shows a loading state and falls back on
 * the copy when offline, the other runs reload(), which leaves the current state in place until an
 * answer arrives. Both are coroutines that suspend on network and storage, so each holds a weak
 * reference to m_alive and stops once it has expired.
 */
#include "dashboard/campaigns/campaign_new_bloc.h"

#include "dashboard/campaigns/campaign_new_repository.h"
#include "platform/connectivity/connectivity_checker.h"
#include "platform/guarded_zone.h"
#include "platform/store/preferences.h"

#include <QDebug>

namespace zara::dashboard {

namespace {

// The ordered JSON type keeps keys in the order they were inserted, where the default type would
// sort them by name.
QString campaignListText(const QList<CampaignNew> &campaigns)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CampaignNew &campaign : campaigns)
        list.push_back(zara::toJson<nlohmann::ordered_json>(campaign));
    return QString::fromStdString(list.dump());
}

} // namespace

CampaignNewBloc::CampaignNewBloc(std::shared_ptr<CampaignNewRepository> repository,
                                 std::shared_ptr<ConnectivityChecker> connectivity,
                                 Preferences &preferences, QObject *parent)
    : Bloc(CampaignNewInitial{}, parent)
    , m_repository(std::move(repository))
    , m_connectivity(std::move(connectivity))
    , m_preferences(preferences)
{
    on<FetchCampaignsNew>([this](FetchCampaignsNew) { return load(); });
    on<FetchCampaignsFormMqtt>([this](FetchCampaignsFormMqtt) { return reload(); });
}

// Static, so that HomeStartup can clear the cache at sign-out without having a bloc at hand.
QCoro::Task<bool> CampaignNewBloc::clearCache(Preferences &preferences)
{
    return preferences.remove(QString::fromLatin1(cacheKey));
}

QList<CampaignNew> CampaignNewBloc::cached() const
{
    const auto text = m_preferences.getString(QString::fromLatin1(cacheKey));
    if (!text || text->isEmpty())
        return {};
    // Broken JSON or an element that does not convert throws, and the whole cache then counts as
    // empty; a partly read list is not returned.
    try {
        const auto json = nlohmann::json::parse(text->toStdString());
        if (!json.is_array())
            return {};
        QList<CampaignNew> campaigns;
        for (const auto &element : json)
            campaigns.append(zara::fromJson<CampaignNew>(element));
        return campaigns;
    } catch (const std::exception &) {
        return {};
    }
}

QCoro::Task<> CampaignNewBloc::load()
{
    // The bloc may be destroyed while this coroutine is suspended, so members are touched after a
    // co_await only once this reference has been checked.
    std::weak_ptr<bool> alive = m_alive;
    emit(CampaignNewLoading{});
    auto check = isOnline(m_connectivity);
    const bool online = co_await std::move(check);
    if (alive.expired())
        co_return;
    if (!online) {
        emit(CampaignNewLoaded{cached()});
        co_return;
    }
    QList<CampaignNew> campaigns;
    QString failure;
    bool ok = false;
    try {
        auto fetch = m_repository->getCampaignNewList(0);
        const auto answer = co_await std::move(fetch);
        if (alive.expired())
            co_return;
        // An answer without data counts as an empty list. Unlike reload(), a load also caches and
        // shows an empty list, replacing the earlier one.
        campaigns = answer.data.value_or(QList<CampaignNew>{});
        auto store =
            m_preferences.setString(QString::fromLatin1(cacheKey), campaignListText(campaigns));
        // The list must be stored before it is shown: when the write reports false, the load ends
        // in an error even though the fetch succeeded.
        ok = co_await std::move(store);
        if (!ok)
            failure = QStringLiteral("The campaign list could not be cached");
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    // This check covers the wait for the store and the exceptions caught above, neither of which
    // has looked at the reference yet.
    if (alive.expired())
        co_return;
    if (!ok) {
        qDebug().noquote() << "CampaignNewBloc: load failed";
        emit(CampaignNewError{{}, failure});
        co_return;
    }
    emit(CampaignNewLoaded{campaigns});
}

QCoro::Task<> CampaignNewBloc::reload()
{
    std::weak_ptr<bool> alive = m_alive;
    QList<CampaignNew> campaigns;
    QString failure;
    try {
        auto fetch = m_repository->getCampaignNewList(0);
        const auto answer = co_await std::move(fetch);
        if (alive.expired())
            co_return;
        campaigns = answer.data.value_or(QList<CampaignNew>{});
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired())
        co_return;
    // The text stays null unless the catch block ran, so null means that the fetch succeeded.
    if (!failure.isNull()) {
        // The state is read after the fetch, not before it, so the error carries the list shown at
        // this moment; if the state is not a loaded one, the list is empty.
        const auto *loaded = std::get_if<CampaignNewLoaded>(&state());
        emit(CampaignNewError{loaded ? loaded->campaigns : QList<CampaignNew>{}, failure});
        co_return;
    }
    if (campaigns.isEmpty())
        co_return;
    // Shown before it is stored, the opposite of load(): the result of the write is ignored here
    // and cannot turn the new list into an error.
    emit(CampaignNewLoaded{campaigns});
    auto store =
        m_preferences.setString(QString::fromLatin1(cacheKey), campaignListText(campaigns));
    co_await std::move(store);
}

} // namespace zara::dashboard
