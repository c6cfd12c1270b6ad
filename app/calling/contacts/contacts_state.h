#pragma once

#include "calling/contacts/contact.h"

#include <exception>
#include <variant>

namespace zara::calling {

// The phone book grouped for display: group names in display order, each with its entries.
struct ContactSection
{
    QString name;
    QList<Contact> contacts;

    bool operator==(const ContactSection &) const = default;
};
using ContactMap = QList<ContactSection>;

enum class ContactsKind { Initial, Loading, Loaded, Searching, Searched, Error };

// One state of the phone book: the entries as the server sent them, their grouping, the grouped
// result of the last search, and the failure of an error state.
struct ContactsState
{
    ContactsKind kind = ContactsKind::Initial;
    QList<Contact> contactList;
    ContactMap contactMap;
    ContactMap searchMap;
    std::exception_ptr error;

    bool operator==(const ContactsState &other) const
    {
        return kind == other.kind && error == other.error && contactList == other.contactList &&
               contactMap == other.contactMap && searchMap == other.searchMap;
    }
};

struct GetContactsEvent
{
};
struct SearchContactsEvent
{
    QString query;
};
struct ResetContactsEvent
{
};

// The events of the phone book.
using ContactsEvent = std::variant<GetContactsEvent, SearchContactsEvent, ResetContactsEvent>;

} // namespace zara::calling
