#pragma once

#include "data/models/customer.h"
#include "data/models/user.h"

#include <QList>
#include <functional>

class QObject;
class QWidget;

namespace zara::orders {

// One step of a customer look-up by phone, as the customers' state machine reports it: the
// look-up started, or it found these customers. Other states are no steps.
struct CustomerLookupStep
{
    bool loading = false;
    QList<customers::Customer> found;
};

// What the order screens ask of the application shell: the staff profile of a user named on an
// order card, and what the clinic order form needs of other features (the spa stores, the
// customer look-up by phone). The shell implements it and hands it in.
class OrderShell
{
public:
    virtual ~OrderShell();

    // Opens the profile page of user (its avatar, full name, id and user name) from context.
    virtual void viewUserDetail(QWidget *context, const User &user) = 0;

    // Asks the spa feature to load its stores (the clinic order form does so when it opens).
    virtual void fetchSpaStores(QWidget *context) = 0;
    // Looks a customer up by phone in the customers' state machine around context.
    virtual void searchCustomerByPhone(QWidget *context, const QString &phone) = 0;
    // Calls onStep with every look-up step of that machine while receiver lives, whoever asked.
    virtual void followCustomerLookup(QWidget *context, QObject *receiver,
                                      std::function<void(const CustomerLookupStep &)> onStep) = 0;
};

} // namespace zara::orders
