#pragma once

#include "calling/contacts/contact_group.h"
#include "calling/contacts/contact_sip_account.h"

namespace zara::calling {

ZARA_RECORD_NAMESPACE;

// One entry of the company phone book: a colleague or an extension, with presence, groups and
// SIP accounts. idUser is -1 for an entry that is no user of the system. Only the first of
// groups files the entry; group is informative.
struct Contact
{
    qint64 id = -1;
    qint64 idUser = -1;
    QString name;
    QString sipAlias;
    QString mobileNumber;
    QString extension;
    ContactStatus status;
    bool dndStatus = false;
    ContactGroup group;
    QList<ContactSipAccount> sipAccounts;
    QList<ContactGroup> groups;

    static constexpr auto fields()
    {
        using C = Contact;
        return recordTable(
            "Contact", ZARA_FIELD(C, id, "id_contact"), ZARA_FIELD(C, idUser, "id_user"),
            ZARA_FIELD(C, name, "contact_name"), ZARA_FIELD(C, sipAlias, "sip_alias"),
            ZARA_FIELD(C, mobileNumber, "mobile_number"), ZARA_FIELD(C, extension, "extension"),
            ZARA_FIELD(C, status, "status"), ZARA_FIELD(C, dndStatus, "dnd_status"),
            ZARA_FIELD(C, group, "group"), ZARA_FIELD(C, sipAccounts, "sip_accounts"),
            ZARA_FIELD(C, groups, "groups"));
    }
};

} // namespace zara::calling
