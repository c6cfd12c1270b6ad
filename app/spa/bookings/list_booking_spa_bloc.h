#pragma once

#include "platform/hydrated_bloc.h"
#include "spa/bookings/list_booking_spa_state.h"

#include <memory>

namespace zara::spa {

class ShowBookingRepository;

// The bookings of one store for one day, as the slot booking list shows them. A load passes
// through loading (with the bookings it had) and ends loaded or failed (keeping the bookings
// current then); loads overlap and the one that ends last stays. Only the loaded state is stored,
// under "list_booking_spa" and "has_reached_max"; a reset (logout) returns to the empty start
// state and drops loads still under way.
class ListBookingSpaBloc final : public HydratedBloc<ListBookingSpaEvent, ListBookingSpaState>
{
public:
    ListBookingSpaBloc(std::shared_ptr<ShowBookingRepository> repository,
                       std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

    QString typeName() const override { return QStringLiteral("ListBookingSpaBloc"); }

protected:
    std::optional<nlohmann::json> toJson(const ListBookingSpaState &state) const override;
    std::optional<ListBookingSpaState> fromJson(const nlohmann::json &json) const override;

private:
    QCoro::Task<> fetch(FetchListBookingSpa event);

    std::shared_ptr<ShowBookingRepository> m_repository;
    quint64 m_resets = 0;
};

} // namespace zara::spa
