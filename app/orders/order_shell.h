#pragma once

#include "data/models/user.h"

class QWidget;

namespace zara::orders {

// What the order screens ask of the application shell: the staff profile of a user named on an
// order card. The shell implements it and hands it in.
class OrderShell
{
public:
    virtual ~OrderShell();

    // Opens the profile page of user (its avatar, full name, id and user name) from context.
    virtual void viewUserDetail(QWidget *context, const User &user) = 0;
};

} // namespace zara::orders
