#pragma once

#include "calling/contacts/contact.h"
#include "calling/screens/phonebook.h"

#include <QWidget>
#include <optional>

namespace zara::calling {

// The content of the contact sheet (calling screens): a header with the colleague's avatar,
// name, first group, SIP alias and call button, then one line per SIP account marked by its
// type, its user name masked to "***" and its last six characters, with a chat button where
// chatting applies and a call button ringed in the account's status colour.
class ContactInfo final : public QWidget
{
    Q_OBJECT
public:
    ContactInfo(RelativeUnit sx, RelativeUnit sy, std::optional<Contact> entry,
                PhonebookPorts ports, QWidget *parent = nullptr);

    // "***" and the last six characters of a user name (a shorter one whole).
    static QString maskedUserName(const QString &username);

    // What a person sees: the header's texts, then per account its icon kind ("mobile",
    // "desk", "computer"), masked name and buttons.
    QStringList lines() const;

private:
    void call(const QString &number);
    void chat();

    RelativeUnit m_sx;
    RelativeUnit m_sy;
    std::optional<Contact> m_entry;
    PhonebookPorts m_ports;
    QStringList m_lines;
};

} // namespace zara::calling
