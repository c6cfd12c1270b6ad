#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "auth/models/permissions.h"
#include "data/models/process_unit.h"

namespace zara {

// The signed-in user as the backend and the provisioning service describe it. The default value
// is the empty authentication (no user). The password and the access token are plain in the
// JSON form, which the peers speak; whoever persists this record protects those two.
struct Authentication
{
    qint64 id = -1;
    qint64 idOrganization = -1;
    QString username;
    QString password;
    QString accessToken;
    QString fullName;
    QString email;
    QString avatar;
    QString locale;
    QString provisionDomain;
    QString provisionAlias;
    Permissions permissions;
    HidePhoneNumberOptions hidePhoneNumber;
    QList<ProcessUnit> processUnits;

    bool hasProcessUnit(int unitId) const
    {
        for (const ProcessUnit &unit : processUnits) {
            if (unit.id == unitId)
                return true;
        }
        return false;
    }

    static constexpr auto fields()
    {
        using A = Authentication;
        return recordTable("Authentication", ZARA_FIELD(A, id, "id_user"),
                           ZARA_FIELD(A, idOrganization, "id_organization"),
                           ZARA_FIELD(A, username, "username"),
                           ZARA_FIELD(A, password, "password").masked(),
                           ZARA_FIELD(A, accessToken, "access_token").masked(),
                           ZARA_FIELD(A, fullName, "full_name"), ZARA_FIELD(A, email, "email"),
                           ZARA_FIELD(A, avatar, "avatar"), ZARA_FIELD(A, locale, "locale"),
                           ZARA_FIELD(A, provisionDomain, "domain"),
                           ZARA_FIELD(A, provisionAlias, "sip_account_alias"),
                           ZARA_FIELD(A, permissions, "permissions"),
                           ZARA_FIELD(A, hidePhoneNumber, "hidePhoneNumberOptions"),
                           ZARA_FIELD(A, processUnits, "process_units"));
    }
};

} // namespace zara
