#pragma once

#include "customers/organization/organization_state.h"
#include "platform/hydrated_bloc.h"

#include <memory>

namespace zara::customers {

class OrganizationRepository;

// The organisation (brand) list of the signed-in user. A fetch passes through loading (keeping
// the list it had), then emits the answer, or an error with an empty list. Fetches are not
// queued: the answer that arrives last decides the state. Only a loaded list is persisted, as
// {"organization": model} under "OrganizationBloc", so that a restart can name the brand before
// the first answer.
class OrganizationBloc final : public HydratedBloc<OrganizationEvent, OrganizationState>
{
public:
    OrganizationBloc(std::shared_ptr<OrganizationRepository> repository,
                     std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("OrganizationBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const OrganizationState &state) const override;
    std::optional<OrganizationState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> fetch();

    std::shared_ptr<OrganizationRepository> m_repository;
    // Bumped by a reset: answers of requests sent before it are dropped.
    quint64 m_resets = 0;
};

} // namespace zara::customers
