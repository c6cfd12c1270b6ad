#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "auth/models/permissions_checker.h"

#include <functional>
#include <memory>

namespace zara::bookings {

class BookingBloc;
class BookingItemsBloc;
class BookingShell;

// What the booking screens are made with: the reservation list and the form's pick lists, the
// shell's port, the signed-in user's rights and phone masking as they are at the moment of
// asking, and the language of the texts.
struct BookingScreensDeps
{
    std::shared_ptr<BookingBloc> bookings;
    std::shared_ptr<BookingItemsBloc> items;
    std::shared_ptr<BookingShell> shell;
    std::function<PermissionsChecker()> permissions;
    std::function<HidePhoneNumberOptions()> masking;
    bool vietnamese = true;
};

} // namespace zara::bookings
