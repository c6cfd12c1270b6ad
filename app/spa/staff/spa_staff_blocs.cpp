#include "spa/staff/spa_staff_blocs.h"

#include "platform/guarded_zone.h"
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
    : HydratedBloc(std::move(storage), UserSpaInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchUserSpa>([this](FetchUserSpa event) { return fetch(event.storeId); });
    on<ResetUserSpa>([this](ResetUserSpa) -> QCoro::Task<> {
        ++m_resets;
        emit(UserSpaInitial{});
        co_return;
    });
    hydrate();
}

QCoro::Task<> UserSpaBloc::fetch(qint64 storeId)
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    UserSpaLoading loading;
    loading.staff = staffOf(state());
    emit(std::move(loading));
    std::optional<UserSpaModel> answer;
    QString failure;
    try {
        auto request = m_repository->getUserSpa(storeId);
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        UserSpaError error;
        error.staff = staffOf(state());
        error.message = failure;
        emit(std::move(error));
        co_return;
    }
    UserSpaLoaded loaded;
    loaded.staff = std::move(*answer);
    emit(std::move(loaded));
}

std::optional<nlohmann::json> UserSpaBloc::toJson(const UserSpaState &state) const
{
    const auto *loaded = std::get_if<UserSpaLoaded>(&state);
    if (!loaded)
        return std::nullopt;
    return nlohmann::json{{kUserSpaKey, zara::toJson(loaded->staff)}};
}

std::optional<UserSpaState> UserSpaBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object() || !json.contains(kUserSpaKey) || !json[kUserSpaKey].is_object())
        return std::nullopt;
    UserSpaLoaded loaded;
    loaded.staff = zara::fromJson<UserSpaModel>(json[kUserSpaKey]);
    return loaded;
}

ServicesBloc::ServicesBloc(std::shared_ptr<ServicesRepository> repository,
                           std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), ServicesInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchServices>([this](FetchServices) { return fetch(); });
    on<ResetServices>([this](ResetServices) -> QCoro::Task<> {
        ++m_resets;
        emit(ServicesInitial{});
        co_return;
    });
    hydrate();
}

QCoro::Task<> ServicesBloc::fetch()
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    ServicesLoading loading;
    loading.services = servicesOf(state());
    emit(std::move(loading));
    std::optional<ServicesPage> answer;
    QString failure;
    try {
        auto request = m_repository->getServicesList();
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        ServicesError error;
        error.services = servicesOf(state());
        error.message = failure;
        emit(std::move(error));
        co_return;
    }
    ServicesLoaded loaded;
    loaded.services = answer->data.value_or(QList<ServicesModel>());
    if (answer->meta)
        loaded.next = answer->meta->next;
    emit(std::move(loaded));
}

std::optional<nlohmann::json> ServicesBloc::toJson(const ServicesState &state) const
{
    const auto *loaded = std::get_if<ServicesLoaded>(&state);
    if (!loaded)
        return std::nullopt;
    nlohmann::json list = nlohmann::json::array();
    for (const auto &service : loaded->services)
        list.push_back(zara::toJson(service));
    nlohmann::json next = nullptr;
    if (loaded->next)
        next = loaded->next->toStdString();
    return nlohmann::json{{kServicesKey, std::move(list)}, {kNextKey, std::move(next)}};
}

std::optional<ServicesState> ServicesBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    ServicesLoaded loaded;
    readKey(json, kServicesKey, loaded.services);
    readKey(json, kNextKey, loaded.next);
    return loaded;
}

} // namespace zara::spa
