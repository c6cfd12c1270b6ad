#pragma once

#include <QList>
#include <QString>

namespace zara::chatting {

// One CRM customer as the customer-link page shows it.
struct LinkCustomerRow
{
    qint64 id = -1;
    QString name;
    QString phone; // the first number, or empty
    QString address;

    friend bool operator==(const LinkCustomerRow &, const LinkCustomerRow &) = default;
};

// The states of the application's customer list that the customer-link page tells apart; every
// other state is `other`.
enum class LinkCustomerListKind { loading, refreshing, loaded, searchLoading, searchLoaded, other };

// The application's customer list as the customer-link page reads it: both lists with their end
// flags.
struct LinkCustomerList
{
    LinkCustomerListKind kind = LinkCustomerListKind::other;
    QList<LinkCustomerRow> customers;
    bool hasReachedMax = false;
    QList<LinkCustomerRow> searchCustomers;
    bool searchReachedMax = false;
};

} // namespace zara::chatting
