#pragma once

#include "bookings/booking/booking_items_state.h"
#include "platform/bloc.h"

#include <memory>

namespace zara::bookings {

class BookingRepository;

// The reservation form's pick lists. Each load keeps some lists, empties the others at once and
// fills one or two: the options (statuses, then restaurants) empty halls and tables; the halls of
// a restaurant empty the tables; the tables of a hall keep the rest. Kept lists are taken from
// the state current when the answer arrives; a failure keeps them and leaves the loaded ones
// empty. Loads overlap and run to their end; nothing is persisted; a reset (logout) empties
// every list and drops the loads on their way.
class BookingItemsBloc final : public Bloc<BookingItemsEvent, BookingItemsState>
{
public:
    explicit BookingItemsBloc(std::shared_ptr<BookingRepository> repository,
                              QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("BookingItemsBloc"); }

private:
    QCoro::Task<> loadOptions();
    QCoro::Task<> loadHalls(QString restaurantId);
    QCoro::Task<> loadTables(GetTableEvent event);

    std::shared_ptr<BookingRepository> m_repository;
    quint64 m_resets = 0;
};

} // namespace zara::bookings
