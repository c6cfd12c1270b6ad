#pragma once

#include "data/record/record.h"

namespace zara {

// The credentials of the most recent login attempt, kept in the session cache and used for
// Basic authorisation while no access token is cached.
struct LoginModel
{
    QString username;
    QString password;
    QString appVersion;  // written empty; nothing reads it
    QString buildNumber; // written empty; nothing reads it

    static constexpr auto fields()
    {
        return recordTable("LoginModel", ZARA_FIELD(LoginModel, username, "username"),
                           ZARA_FIELD(LoginModel, password, "password").masked(),
                           ZARA_FIELD(LoginModel, appVersion, "appVersion"),
                           ZARA_FIELD(LoginModel, buildNumber, "buildNumber"));
    }
};

} // namespace zara
