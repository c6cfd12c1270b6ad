#include "spa/bookings/list_booking_spa_bloc.h"

#include "platform/guarded_zone.h"
#include "spa/bookings/show_booking_repository.h"
#include "spa/spa_log.h"

namespace zara::spa {

namespace {

constexpr const char *kListKey = "list_booking_spa";
constexpr const char *kReachedMaxKey = "has_reached_max";

} // namespace

ListBookingSpaBloc::ListBookingSpaBloc(std::shared_ptr<ShowBookingRepository> repository,
                                       std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), ListBookingSpaInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<FetchListBookingSpa>([this](FetchListBookingSpa event) { return fetch(std::move(event)); });
    on<ResetListBookingSpa>([this](ResetListBookingSpa) -> QCoro::Task<> {
        ++m_resets;
        emit(ListBookingSpaInitial{});
        co_return;
    });
    hydrate();
}

QCoro::Task<> ListBookingSpaBloc::fetch(FetchListBookingSpa event)
{
    std::weak_ptr<bool> alive = m_alive;
    const quint64 resets = m_resets;
    ListBookingSpaLoading loading;
    static_cast<ListBookingSpaFields &>(loading) = listBookingSpaFieldsOf(state());
    emit(std::move(loading));
    std::optional<ShowBookingModel> answer;
    QString failure;
    try {
        auto request =
            m_repository->getListShowBooking(event.fromDate, event.storeId, event.toDate);
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        ListBookingSpaError error;
        static_cast<ListBookingSpaFields &>(error) = listBookingSpaFieldsOf(state());
        error.message = failure;
        emit(std::move(error));
        co_return;
    }
    ListBookingSpaLoaded loaded;
    loaded.hasReachedMax = !answer->meta || !answer->meta->next;
    loaded.bookings = std::move(*answer);
    emit(std::move(loaded));
}

std::optional<nlohmann::json> ListBookingSpaBloc::toJson(const ListBookingSpaState &state) const
{
    const auto *loaded = std::get_if<ListBookingSpaLoaded>(&state);
    if (!loaded)
        return std::nullopt;
    return nlohmann::json{{kListKey, zara::toJson(loaded->bookings)},
                          {kReachedMaxKey, loaded->hasReachedMax}};
}

std::optional<ListBookingSpaState> ListBookingSpaBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object() || !json.contains(kListKey) || json[kListKey].is_null()) {
        qCDebug(spaLog) << "Missing or null \"list_booking_spa\" in JSON";
        return std::nullopt;
    }
    try {
        ListBookingSpaLoaded loaded;
        loaded.bookings = zara::fromJson<ShowBookingModel>(json[kListKey]);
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
