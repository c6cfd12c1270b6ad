#pragma once

#include "platform/bloc.h"
#include "spa/bookings/show_booking_state.h"

#include <memory>

namespace zara::spa {

class ShowBookingRepository;

// The bookings of several stores for a date range, one map keyed by store id. The stores are
// asked one at a time in the given order; one failure fails the whole load and drops the replies
// already received. Every emission reaches the listeners, also one equal to the state before
// it. Loads overlap; the one that ends last stays. Nothing is stored.
class ShowBookingBloc final : public Bloc<ShowBookingEvent, ShowBookingState>
{
public:
    explicit ShowBookingBloc(std::shared_ptr<ShowBookingRepository> repository,
                             QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("ShowBookingBloc"); }

private:
    QCoro::Task<> fetch(FetchMultiStoreBookings event);

    std::shared_ptr<ShowBookingRepository> m_repository;
};

} // namespace zara::spa
