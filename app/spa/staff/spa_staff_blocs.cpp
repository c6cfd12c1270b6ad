/*
 * Loads a store's employees and the spa services, and converts them between answers, loaded states
 * and stored JSON. Each bloc registers a fetch handler that calls its repository, while the
 * matching shape supplies the conversions.
 */
#include "spa/staff/spa_staff_blocs.h"

#include "spa/spa_log.h"
#include "spa/staff/spa_staff_repositories.h"

namespace zara::spa {

namespace {

constexpr const char *kUserSpaKey = "user_spa";
constexpr const char *kServicesKey = "services";
constexpr const char *kNextKey = "next";

} // namespace

UserSpaBloc::UserSpaBloc(std::shared_ptr<UserSpaRepository> repository,
                         std::shared_ptr<StateStorage> storage, QObject *parent)
    : SingleListBloc(std::move(storage), QStringLiteral("UserSpaBloc"), parent)
    , m_repository(std::move(repository))
{
    on<FetchUserSpa>([this](FetchUserSpa event) {
        // storeId is copied into the inner lambda, so the repository call does not depend on the
        // event still existing.
        return fetch([this, storeId = event.storeId] { return m_repository->getUserSpa(storeId); });
    });
}

UserSpaLoaded UserSpaShape::loaded(UserSpaModel answer)
{
    UserSpaLoaded loaded;
    loaded.staff = std::move(answer);
    return loaded;
}

std::optional<nlohmann::json> UserSpaShape::store(const UserSpaLoaded &loaded)
{
    return nlohmann::json{{kUserSpaKey, zara::toJson(loaded.staff)}};
}

std::optional<UserSpaLoaded> UserSpaShape::restore(const nlohmann::json &json)
{
    // The key is tested before it is indexed, since indexing a const JSON object needs the key to
    // be present. A stored {"user_spa": []} gives no state, as the value is not an object.
    if (!json.is_object() || !json.contains(kUserSpaKey) || !json[kUserSpaKey].is_object())
        return std::nullopt;
    UserSpaLoaded loaded;
    loaded.staff = zara::fromJson<UserSpaModel>(json[kUserSpaKey]);
    return loaded;
}

ServicesBloc::ServicesBloc(std::shared_ptr<ServicesRepository> repository,
                           std::shared_ptr<StateStorage> storage, QObject *parent)
    : SingleListBloc(std::move(storage), QStringLiteral("ServicesBloc"), parent)
    , m_repository(std::move(repository))
{
    on<FetchServices>([this](FetchServices) {
        return fetch([this] { return m_repository->getServicesList(); });
    });
}

ServicesLoaded ServicesShape::loaded(ServicesPage answer)
{
    ServicesLoaded loaded;
    // An answer without a list becomes an empty list, and one without "meta" leaves next unset.
    loaded.services = answer.data.value_or(QList<ServicesModel>());
    if (answer.meta)
        loaded.next = answer.meta->next;
    return loaded;
}

std::optional<nlohmann::json> ServicesShape::store(const ServicesLoaded &loaded)
{
    nlohmann::json list = nlohmann::json::array();
    for (const auto &service : loaded.services)
        list.push_back(zara::toJson(service));
    // Starts as JSON null so that the key is written even without a next page: {"services": [],
    // "next": null}.
    nlohmann::json next = nullptr;
    if (loaded.next)
        next = loaded.next->toStdString();
    return nlohmann::json{{kServicesKey, std::move(list)}, {kNextKey, std::move(next)}};
}

std::optional<ServicesLoaded> ServicesShape::restore(const nlohmann::json &json)
{
    // Just the outer type is tested here; the two keys are left to readKey.
    if (!json.is_object())
        return std::nullopt;
    ServicesLoaded loaded;
    readKey(json, kServicesKey, loaded.services);
    readKey(json, kNextKey, loaded.next);
    return loaded;
}

} // namespace zara::spa
