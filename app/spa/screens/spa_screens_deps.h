#pragma once

#include "ui/sizing/relative_unit.h"

#include <memory>

namespace zara::spa {

class BookingStatusBloc;
class BookingSaveCalls;
class ListBookingSpaBloc;
class ListRoomsBloc;
class ListroomschangeBloc;
class ListSpaStoreBloc;
class ServicesBloc;
class ShowBookingBloc;
class SpaShell;
class UserSpaBloc;

// What the spa screens are made with: the feature's state machines and save API, the shell's
// port, the language of their texts and the two relative units every size is given in.
struct SpaScreensDeps
{
    std::shared_ptr<ListSpaStoreBloc> stores;
    std::shared_ptr<ListRoomsBloc> rooms;
    std::shared_ptr<ListroomschangeBloc> formRooms;
    std::shared_ptr<UserSpaBloc> staff;
    std::shared_ptr<ServicesBloc> services;
    std::shared_ptr<BookingStatusBloc> statuses;
    std::shared_ptr<ShowBookingBloc> bookings;
    std::shared_ptr<ListBookingSpaBloc> slotBookings;
    std::shared_ptr<BookingSaveCalls> save;
    std::shared_ptr<SpaShell> shell;
    bool vietnamese = true;
    RelativeUnit sy = [](double v) { return v; };
    RelativeUnit sx = [](double v) { return v; };
};

} // namespace zara::spa
