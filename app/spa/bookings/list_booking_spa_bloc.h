#pragma once

#include "data/envelopes/single_list_bloc.h"
#include "spa/bookings/list_booking_spa_state.h"

#include <memory>

namespace zara::spa {

class ShowBookingRepository;

// The slot booking list's states, stored under "list_booking_spa" and "has_reached_max".
struct ListBookingSpaShape
    : CarriedFields<ListBookingSpaFields, ListBookingSpaLoading, ListBookingSpaError>
{
    using Event = ListBookingSpaEvent;
    using State = ListBookingSpaState;
    using Initial = ListBookingSpaInitial;
    using Loading = ListBookingSpaLoading;
    using Loaded = ListBookingSpaLoaded;
    using Error = ListBookingSpaError;
    using Reset = ResetListBookingSpa;
    using Answer = ShowBookingModel;
    static constexpr bool stored = true;

    static Loaded loaded(Answer answer);
    static std::optional<nlohmann::json> store(const Loaded &loaded);
    static std::optional<Loaded> restore(const nlohmann::json &json);
};

// The bookings of one store for one day, as the slot booking list shows them. A load passes
// through loading (with the bookings it had) and ends loaded or failed (keeping the bookings
// current then); loads overlap and the one that ends last stays. Only the loaded state is stored,
// under "list_booking_spa" and "has_reached_max"; a reset (logout) returns to the empty start
// state and drops loads still under way.
class ListBookingSpaBloc final : public SingleListBloc<ListBookingSpaShape>
{
public:
    ListBookingSpaBloc(std::shared_ptr<ShowBookingRepository> repository,
                       std::shared_ptr<StateStorage> storage, QObject *parent = nullptr);

private:
    std::shared_ptr<ShowBookingRepository> m_repository;
};

} // namespace zara::spa
