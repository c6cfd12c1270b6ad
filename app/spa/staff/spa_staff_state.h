/*
 * Defines the states and events of the staff and services lists as variants of plain structs. The
 * states of one list share a base struct, so the list can be carried through loading and failure,
 * and staffOf and servicesOf can read it whichever state is held. Two states are equal when they
 * hold the same alternative with equal contents.
 */
#pragma once

#include "spa/staff/spa_staff_model.h"

#include <variant>

namespace zara::spa {

// What every state of the staff list carries.
struct UserSpaFields
{
    UserSpaModel staff;
    friend bool operator==(const UserSpaFields &, const UserSpaFields &) = default;
};
struct UserSpaInitial : UserSpaFields
{
    // The defaulted comparison covers the base struct too, so the carried staff counts.
    friend bool operator==(const UserSpaInitial &, const UserSpaInitial &) = default;
};
struct UserSpaLoading : UserSpaFields
{
    friend bool operator==(const UserSpaLoading &, const UserSpaLoading &) = default;
};
struct UserSpaLoaded : UserSpaFields
{
    friend bool operator==(const UserSpaLoaded &, const UserSpaLoaded &) = default;
};
struct UserSpaError : UserSpaFields
{
    QString message;
    // Needed although the base has one: without it two errors would be compared as UserSpaFields,
    // and a different message would go unnoticed.
    friend bool operator==(const UserSpaError &, const UserSpaError &) = default;
};
using UserSpaState = std::variant<UserSpaInitial, UserSpaLoading, UserSpaLoaded, UserSpaError>;

struct FetchUserSpa
{
    qint64 storeId = 0;
    friend bool operator==(const FetchUserSpa &, const FetchUserSpa &) = default;
};
// Back to the start state (logout).
struct ResetUserSpa
{
    friend bool operator==(const ResetUserSpa &, const ResetUserSpa &) = default;
};
using UserSpaEvent = std::variant<FetchUserSpa, ResetUserSpa>;

inline const UserSpaModel &staffOf(const UserSpaState &state)
{
    // The spelled-out return type keeps this a reference; a deduced one would copy the model and
    // return a reference to a dead temporary. The result is valid only while state lives and is
    // not reassigned.
    return std::visit([](const auto &s) -> const UserSpaModel & { return s.staff; }, state);
}

// What every state of the services list carries.
struct ServicesFields
{
    QList<ServicesModel> services;
    friend bool operator==(const ServicesFields &, const ServicesFields &) = default;
};
struct ServicesInitial : ServicesFields
{
    friend bool operator==(const ServicesInitial &, const ServicesInitial &) = default;
};
struct ServicesLoading : ServicesFields
{
    friend bool operator==(const ServicesLoading &, const ServicesLoading &) = default;
};
struct ServicesLoaded : ServicesFields
{
    std::optional<QString> next; // the last answered page's link to a next one
    // next takes part, so the same services with another link make a different state.
    friend bool operator==(const ServicesLoaded &, const ServicesLoaded &) = default;
};
struct ServicesError : ServicesFields
{
    QString message;
    friend bool operator==(const ServicesError &, const ServicesError &) = default;
};
using ServicesState = std::variant<ServicesInitial, ServicesLoading, ServicesLoaded, ServicesError>;

struct FetchServices
{
    friend bool operator==(const FetchServices &, const FetchServices &) = default;
};
// Back to the start state (logout).
struct ResetServices
{
    friend bool operator==(const ResetServices &, const ResetServices &) = default;
};
using ServicesEvent = std::variant<FetchServices, ResetServices>;

inline const QList<ServicesModel> &servicesOf(const ServicesState &state)
{
    // Returns a reference into state, under the same lifetime rule as staffOf.
    return std::visit([](const auto &s) -> const QList<ServicesModel> & { return s.services; },
                      state);
}

} // namespace zara::spa
