/*
 * Handles the events of the booking state record and converts its loaded state to JSON and back.
 * Both handlers finish without waiting for anything. The constructor registers them first and
 * restores the stored state last.
 */
#include "spa/booking_spa/booking_spa_bloc.h"

#include "spa/booking_spa/booking_spa_repository.h"
#include "spa/spa_log.h"

namespace zara::spa {

namespace {

// Shared by toJson and fromJson. With another key, a state stored earlier would be taken as
// missing.
constexpr const char *kBookingSpaKey = "booking_spa";

} // namespace

BookingSpaBloc::BookingSpaBloc(std::shared_ptr<BookingSpaRepository> repository,
                               std::shared_ptr<StateStorage> storage, QObject *parent)
    : HydratedBloc(std::move(storage), BookingSpaInitial{}, parent)
    , m_repository(std::move(repository))
{
    on<CreateBookingSpa>([this](CreateBookingSpa) -> QCoro::Task<> {
        BookingSpaLoading loading;
        // The record is copied into the loading state so that the error state below can take it
        // from there. Without this copy the failure would replace a loaded record with an empty
        // one.
        loading.bookingSpa = bookingSpaOf(state());
        emit(std::move(loading));
        const QString failure = QString::fromLatin1(unavailableMessage);
        qCDebug(spaLog).noquote() << "Error creating BookingSpa:" << failure;
        BookingSpaError error;
        error.bookingSpa = bookingSpaOf(state());
        error.message = failure;
        emit(std::move(error));
        // co_return makes the lambda a coroutine; without it the body would have to return a Task
        // itself.
        co_return;
    });
    on<ResetBookingSpa>([this](ResetBookingSpa) -> QCoro::Task<> {
        emit(BookingSpaInitial{});
        co_return;
    });
    // Virtual calls made while the base constructor runs do not reach this class's fromJson, so
    // restoring waits until this body.
    hydrate();
}

std::optional<nlohmann::json> BookingSpaBloc::toJson(const BookingSpaState &state) const
{
    const auto *loaded = std::get_if<BookingSpaLoaded>(&state);
    if (!loaded)
        return std::nullopt;
    // The zara:: prefix is needed: inside this method a plain toJson finds the member, not the
    // free function for records.
    return nlohmann::json{{kBookingSpaKey, zara::toJson(loaded->bookingSpa)}};
}

std::optional<BookingSpaState> BookingSpaBloc::fromJson(const nlohmann::json &json) const
{
    // The key is checked before it is read, because operator[] on a const JSON object is undefined
    // for an absent key.
    if (!json.is_object() || !json.contains(kBookingSpaKey) || json[kBookingSpaKey].is_null()) {
        qCDebug(spaLog) << "Missing or null \"booking_spa\" in JSON";
        return std::nullopt;
    }
    try {
        BookingSpaLoaded loaded;
        loaded.bookingSpa = zara::fromJson<booking_spa::BookingSpa>(json[kBookingSpaKey]);
        // The record holds phone numbers, so its text goes through maskPhonesForLog before it is
        // logged.
        qCDebug(spaLog).noquote() << "Successfully parsed BookingSpa:"
                                  << maskPhonesForLog(zara::toText(loaded.bookingSpa));
        return loaded;
    } catch (const std::exception &error) {
        // A stored record that does not parse is logged and dropped, so the exception does not
        // leave the restore.
        qCDebug(spaLog).noquote() << "Error parsing JSON in fromJson:" << error.what();
        return std::nullopt;
    }
}

} // namespace zara::spa
