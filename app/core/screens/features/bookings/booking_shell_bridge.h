#pragma once

#include "bookings/booking_shell.h"

namespace zara {

class ProviderScope;

// The shell's side of the booking screens: a guest is called through the outgoing-call procedure
// of the registered call paths, a creator's profile opens through the shell's CoreController.
class BookingShellBridge final : public bookings::BookingShell
{
public:
    explicit BookingShellBridge(ProviderScope &scope);

    void placeCall(QWidget *context, const QString &number, const QString &name) override;
    void openStaffProfile(QWidget *context, const User &creator) override;

private:
    ProviderScope &m_scope;
};

} // namespace zara
