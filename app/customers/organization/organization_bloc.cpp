/*
 * Loads the organisation list on request and keeps the last loaded one across restarts. Events
 * lead either to fetch(), which emits loading and then the result, or to a reset that makes
 * answers still under way worthless. The two JSON functions translate between the loaded state and
 * its stored form.
 */
#include "customers/organization/organization_bloc.h"

#include "customers/organization/organization_repository.h"
#include "data/record/record_text.h"
#include "platform/guarded_zone.h"

#include <QLoggingCategory>

namespace zara::customers {

namespace {

// Shared by toJson() and fromJson(); changing it makes lists that are already stored unreadable.
constexpr const char *organizationField = "organization";

// Record bodies go only to this category, which release builds leave off.
#ifdef NDEBUG
Q_LOGGING_CATEGORY(lcOrganization, "zara.customers.organization", QtInfoMsg)
#else
Q_LOGGING_CATEGORY(lcOrganization, "zara.customers.organization")
#endif

} // namespace

OrganizationBloc::OrganizationBloc(std::shared_ptr<OrganizationRepository> repository,
                                   std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), OrganizationInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchOrganization>([this](FetchOrganization) { return fetch(); });
    on<ResetOrganization>([this](ResetOrganization) -> QCoro::Task<> {
        ++m_resets;
        emit(OrganizationInitial{});
        co_return;
    });
    // Restoring needs this class's fromJson(), which a base constructor could not reach, so it is
    // started from here.
    hydrate();
}

std::optional<nlohmann::json> OrganizationBloc::toJson(const OrganizationState &state) const
{
    if (const auto *loaded = std::get_if<OrganizationLoaded>(&state))
        return nlohmann::json{{organizationField, zara::toJson(loaded->organization)}};
    return std::nullopt;
}

std::optional<OrganizationState> OrganizationBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object())
        return std::nullopt;
    const auto it = json.find(organizationField);
    // A stored null counts as no list and does not get as far as the parser.
    if (it == json.end() || it->is_null()) {
        qCDebug(lcOrganization).noquote() << "Missing or null \"organization\" in JSON";
        return std::nullopt;
    }
    // A stored record that no longer fits the model gives no state instead of an exception that
    // would escape from the constructor.
    try {
        auto model = zara::fromJson<OrganizationModel>(*it);
        qCDebug(lcOrganization).noquote()
            << "Successfully parsed OrganizationModel: " + zara::toText(model);
        return OrganizationState(OrganizationLoaded{std::move(model)});
    } catch (const std::exception &error) {
        qCDebug(lcOrganization).noquote()
            << "Error parsing JSON in fromJson: " + QString::fromUtf8(error.what());
        return std::nullopt;
    }
}

QCoro::Task<> OrganizationBloc::fetch()
{
    // The bloc may be destroyed while the request is awaited; this weak pointer can still be asked
    // afterwards.
    std::weak_ptr<bool> alive = m_alive;
    // For example, a fetch starts at 0, a logout raises m_resets to 1, and the late answer is
    // dropped, so the old user's list does not come back.
    const quint64 resets = m_resets;
    emit(OrganizationLoading{organizationOf(state())});
    std::optional<OrganizationModel> answer;
    QString failure;
    try {
        auto request = m_repository->organizationFetch();
        answer = co_await std::move(request);
    } catch (...) {
        // The current exception is only available inside the handler, so it is turned into text
        // here and emitted below.
        failure = GuardedZone::describe(std::current_exception());
    }
    // The order matters: m_resets belongs to the bloc and may be read only once alive has shown
    // that it still exists.
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        emit(OrganizationError{{}, failure});
        co_return;
    }
    emit(OrganizationLoaded{std::move(*answer)});
}

} // namespace zara::customers
