#pragma once

#include "customers/customer_address_lists.h"

#include <QMetaObject>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

class QObject;
class QWidget;

namespace zara::customers {

// What the customer feature asks of the application shell: calls to a customer, the social
// conversation of a customer and the address lists of the shell's address pickers. The shell
// implements it over its controller and state machines and hands it in.
class CustomerShell
{
public:
    virtual ~CustomerShell();

    // Calls a customer's number through the outgoing-call procedure (its questions, account
    // checks and fallbacks), recording name as the party called. The number holds only digits,
    // '+', '*' and '#'.
    virtual void placeCall(QWidget *context, const QString &number, const QString &name) = 0;

    // Opens that social conversation from the screen context (when the user may); returns when
    // done.
    virtual QCoro::Task<> openSocialChat(QWidget *context, int conversationId) = 0;

    // Countries and provinces; the districts of a province; the wards of a district.
    virtual void loadAddressItems() = 0;
    // Loads the countries and provinces again only when their last load failed.
    virtual void retryFailedAddressItems() = 0;
    // Empties the districts and wards, keeping the countries and provinces (a form that chose
    // them is gone).
    virtual void clearAddressChoices() = 0;
    virtual void loadDistricts(int provinceId) = 0;
    virtual void loadWards(int districtId) = 0;
    virtual CustomerAddressLists addressLists() const = 0;
    // Calls onChange with the lists at every change, while context lives.
    virtual QMetaObject::Connection
    listenAddressLists(QObject *context,
                       std::function<void(const CustomerAddressLists &)> onChange) = 0;
};

} // namespace zara::customers
