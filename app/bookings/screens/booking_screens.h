#pragma once

#include "bookings/screens/booking_screens_deps.h"

#include <functional>

class QWidget;

namespace zara::bookings {

// Registers the booking screens that the dashboard opens by name: "BookingList" (the legacy
// home's grid) and "BookingCreating" (the reservation form, in the launcher's sheet). Each screen
// is made with the dependencies as deps answers them then, around the widget it opens from.
class BookingScreens final
{
public:
    using DepsSource = std::function<BookingScreensDeps(QWidget *context)>;

    static void install(DepsSource deps);
    static void uninstall();
};

} // namespace zara::bookings
