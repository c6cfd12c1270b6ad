#pragma once

#include "customers/organization/organization_model.h"

#include <variant>

namespace zara::customers {

// The states of OrganizationBloc; each carries the organisation list (the previous one while
// loading, an empty one after a failure).
struct OrganizationInitial
{
    OrganizationModel organization;
    friend bool operator==(const OrganizationInitial &, const OrganizationInitial &) = default;
};
struct OrganizationLoading
{
    OrganizationModel organization;
    friend bool operator==(const OrganizationLoading &, const OrganizationLoading &) = default;
};
struct OrganizationLoaded
{
    OrganizationModel organization;
    friend bool operator==(const OrganizationLoaded &, const OrganizationLoaded &) = default;
};
struct OrganizationError
{
    OrganizationModel organization;
    QString error;
    friend bool operator==(const OrganizationError &, const OrganizationError &) = default;
};
using OrganizationState =
    std::variant<OrganizationInitial, OrganizationLoading, OrganizationLoaded, OrganizationError>;

inline const OrganizationModel &organizationOf(const OrganizationState &state)
{
    return std::visit([](const auto &s) -> const OrganizationModel & { return s.organization; },
                      state);
}

// The brand of the purchase-history search: the first organisation's name, empty without one.
inline QString firstOrganizationName(const OrganizationState &state)
{
    const auto &list = organizationOf(state).data;
    return list.isEmpty() ? QString() : list.first().name;
}

// Reloads the organisation list.
struct FetchOrganization
{
};
// Back to the start state with an empty list (logout).
struct ResetOrganization
{
};
using OrganizationEvent = std::variant<FetchOrganization, ResetOrganization>;

} // namespace zara::customers
