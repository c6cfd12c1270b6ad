#pragma once

#include "data/models/user.h"

#include <QString>

class QWidget;

namespace zara::bookings {

// What the booking feature asks of the application shell: a call to a guest and the profile of
// the staff member who made a booking. The shell
// implements it over its outgoing-call procedure and hands it in.
class BookingShell
{
public:
    virtual ~BookingShell() = default;

    // Calls number (only digits, '+', '*' and '#') through the outgoing-call procedure (its
    // questions, account checks and fallbacks), recording name as the party called.
    virtual void placeCall(QWidget *context, const QString &number, const QString &name) = 0;

    // Pushes the staff profile of creator (avatar, full name, id, user name) from context.
    virtual void openStaffProfile(QWidget *context, const User &creator) = 0;
};

} // namespace zara::bookings
