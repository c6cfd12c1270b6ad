/*
 * Loads the booking statuses, publishes each stage of a load as a state and converts the list to
 * and from stored JSON. A fetch emits loading, awaits the repository and ends loaded or failed,
 * with the former list kept until a new one arrives. The reset counter ties each fetch to the
 * session it began in.
 */
#include "spa/statuses/booking_status_bloc.h"

#include "platform/guarded_zone.h"
#include "spa/statuses/booking_status_repository.h"

namespace zara::spa {

namespace {

constexpr const char *kStatusesKey = "statuses";

QString errorsText(const nlohmann::json &errors)
{
    // A string is taken as it is, since dump() would put quotes round it; other values become JSON
    // text, such as ["a","b"].
    if (errors.is_string())
        return QString::fromStdString(errors.get<std::string>());
    return QString::fromStdString(errors.dump());
}

} // namespace

BookingStatusBloc::BookingStatusBloc(std::shared_ptr<BookingStatusRepository> repository,
                                     std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), BookingStatusInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<GetBookingStatusesEvent>([this](GetBookingStatusesEvent) { return fetch(); });
    on<ResetBookingStatuses>([this](ResetBookingStatuses) -> QCoro::Task<> {
        // Makes the copies held by waiting fetches out of date, so their answers are dropped
        // instead of refilling the emptied state.
        ++m_resets;
        emit(BookingStatusInitial{});
        co_return;
    });
    // Called here and not left to the base constructor, where the overrides of this class would
    // not yet be reached.
    hydrate();
}

void BookingStatusBloc::fail(QString message)
{
    BookingStatusError error;
    error.statuses = statusesOf(state());
    error.message = std::move(message);
    emit(std::move(error));
}

QCoro::Task<> BookingStatusBloc::fetch()
{
    std::weak_ptr<bool> alive = m_alive;
    // Example: a fetch copies 0, a logout raises the counter to 1, and the late answer finds 0
    // against 1 and is dropped.
    const quint64 resets = m_resets;
    BookingStatusLoading loading;
    loading.statuses = statusesOf(state());
    emit(std::move(loading));
    std::optional<statuses::BookingStatus> answer;
    QString failure;
    try {
        auto request = m_repository->getBookingStatuses();
        answer = co_await request;
    } catch (...) {
        failure = GuardedZone::describe(std::current_exception());
    }
    // alive comes first because m_resets belongs to the bloc and cannot be read once that is gone.
    if (alive.expired() || resets != m_resets)
        co_return;
    if (!answer) {
        fail(failure);
        co_return;
    }
    // Success with an empty list counts as a failure, so the list shown before is not replaced by
    // nothing.
    if (answer->success && !answer->data.isEmpty()) {
        BookingStatusLoaded loaded;
        loaded.statuses = std::move(answer->data);
        emit(std::move(loaded));
        co_return;
    }
    fail(answer->errors.is_null() ? QStringLiteral("No statuses found")
                                  : errorsText(answer->errors));
}

std::optional<nlohmann::json> BookingStatusBloc::toJson(const BookingStatusState &state) const
{
    nlohmann::json list = nlohmann::json::array();
    // Loading and error states carry the list as well, so storing them does not lose it.
    for (const auto &status : statusesOf(state))
        list.push_back(zara::toJson(status));
    return nlohmann::json{{kStatusesKey, std::move(list)}};
}

std::optional<BookingStatusState> BookingStatusBloc::fromJson(const nlohmann::json &json) const
{
    if (!json.is_object() || !json.contains(kStatusesKey) || !json[kStatusesKey].is_array())
        return std::nullopt;
    BookingStatusLoaded loaded;
    for (const auto &element : json[kStatusesKey]) {
        // One element that is not an object rejects the whole stored list, while an empty array is
        // restored as loaded with no statuses.
        if (!element.is_object())
            return std::nullopt;
        loaded.statuses.append(zara::fromJson<statuses::BookingStatusData>(element));
    }
    return loaded;
}

} // namespace zara::spa
