/*
 * Connects the slot booking list to its repository and defines how an answer becomes a loaded
 * state, stored JSON and a state again. The load itself runs in the base class's fetch, which
 * receives a callable that starts the request.
 */
#include "spa/bookings/list_booking_spa_bloc.h"

#include "spa/bookings/show_booking_repository.h"
#include "spa/spa_log.h"

namespace zara::spa {

namespace {

// store writes both keys and restore reads them, so a change here makes lists stored earlier
// unreadable.
constexpr const char *kListKey = "list_booking_spa";
constexpr const char *kReachedMaxKey = "has_reached_max";

} // namespace

ListBookingSpaBloc::ListBookingSpaBloc(std::shared_ptr<ShowBookingRepository> repository,
                                       std::shared_ptr<StateStorage> storage, QObject *parent)
    : SingleListBloc(std::move(storage), QStringLiteral("ListBookingSpaBloc"), parent)
    , m_repository(std::move(repository))
{
    on<FetchListBookingSpa>([this](FetchListBookingSpa event) {
        // The event is moved into the inner callable, so the dates and the store id live as long
        // as that callable does. Note the argument order: the store id stands between the two
        // dates.
        return fetch([this, event = std::move(event)] {
            return m_repository->getListShowBooking(event.fromDate, event.storeId, event.toDate);
        });
    });
}

ListBookingSpaLoaded ListBookingSpaShape::loaded(ShowBookingModel answer)
{
    ListBookingSpaLoaded loaded;
    // Must be read before the answer is moved away. No paging figures, or figures without a next
    // page, mean the end is reached; with "next" present the flag is false.
    loaded.hasReachedMax = !answer.meta || !answer.meta->next;
    loaded.bookings = std::move(answer);
    return loaded;
}

std::optional<nlohmann::json> ListBookingSpaShape::store(const ListBookingSpaLoaded &loaded)
{
    return nlohmann::json{{kListKey, zara::toJson(loaded.bookings)},
                          {kReachedMaxKey, loaded.hasReachedMax}};
}

std::optional<ListBookingSpaLoaded> ListBookingSpaShape::restore(const nlohmann::json &json)
{
    // A missing or null list ends the restore here, before the const lookup below could meet an
    // absent key.
    if (!json.is_object() || !json.contains(kListKey) || json[kListKey].is_null()) {
        qCDebug(spaLog) << "Missing or null \"list_booking_spa\" in JSON";
        return std::nullopt;
    }
    try {
        ListBookingSpaLoaded loaded;
        loaded.bookings = zara::fromJson<ShowBookingModel>(json[kListKey]);
        // Read inside the try block, so an exception from the flag drops the whole stored state,
        // bookings included.
        readKey(json, kReachedMaxKey, loaded.hasReachedMax);
        qCDebug(spaLog).noquote() << "Successfully parsed ShowBookingModel:"
                                  << maskPhonesForLog(zara::toText(loaded.bookings));
        return loaded;
    } catch (const std::exception &error) {
        qCDebug(spaLog).noquote() << "Error parsing JSON in fromJson:" << error.what();
        return std::nullopt;
    }
}

} // namespace zara::spa
