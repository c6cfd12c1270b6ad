#pragma once

#include <QStringList>
#include <qcoro/qcorotask.h>

namespace zara {
class ProviderScope;
class StateStorage;
} // namespace zara

namespace zara::bookings {

// The booking package's part of logout: the reservation list and the form's pick lists made
// below scope go back to their start states, and the list's stored entry is deleted. Completes
// when the file holds it no more.
class BookingsLogout final
{
public:
    static QStringList persistedKeys();
    static QCoro::Task<> resetAtLogout(ProviderScope &scope, StateStorage *storage);
};

} // namespace zara::bookings
