#pragma once

#include "calling/contacts/contact_status.h"

namespace zara::calling {

ZARA_RECORD_NAMESPACE;

// One SIP account of a colleague. The backend also sends the account's password; it is not a
// field, so it is dropped when the answer is read and never held, stored or logged.
struct ContactSipAccount
{
    qint64 id = 0;
    QString sipServer;
    QString wsServer;
    QString authUsername;
    QString callToAlias;
    QString username;
    QString alias;
    QString protocol;
    QString model;
    qint64 sipPort = 0;
    QString voxentaCompanyCode;
    ContactStatus status;
    bool dndStatus = false;
    // "phone" (a phone device), "ip" (a computer) or another value.
    QString accountType;

    // Server, auth user name, user name, alias and protocol are all set.
    bool isNotEmpty() const
    {
        return !sipServer.isEmpty() && !authUsername.isEmpty() && !username.isEmpty() &&
               !alias.isEmpty() && !protocol.isEmpty();
    }

    static constexpr auto fields()
    {
        using C = ContactSipAccount;
        return recordTable(
            "ContactSipAccount", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, sipServer, "sip_server"),
            ZARA_FIELD(C, wsServer, "ws_server"), ZARA_FIELD(C, authUsername, "auth_username"),
            ZARA_FIELD(C, callToAlias, "call_to_alias"), ZARA_FIELD(C, username, "username"),
            ZARA_FIELD(C, alias, "alias"), ZARA_FIELD(C, protocol, "protocol"),
            ZARA_FIELD(C, model, "model"), ZARA_FIELD(C, sipPort, "sip_port"),
            ZARA_FIELD(C, voxentaCompanyCode, "voxenta_company_code"),
            ZARA_FIELD(C, status, "status"), ZARA_FIELD(C, dndStatus, "dnd_status"),
            ZARA_FIELD(C, accountType, "account_type"));
    }
};

} // namespace zara::calling
