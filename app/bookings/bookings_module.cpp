/*
 * Builds the provider entries that connect the booking blocs to their repository. The module takes
 * its dependencies from the services on each request for a list, while the two free functions
 * accept them from the caller. Both blocs read BookingRepository from the scope, so the repository
 * entries must be reachable from there.
 */
#include "bookings/bookings_module.h"

#include "bookings/booking/booking_bloc.h"
#include "bookings/booking/booking_items_bloc.h"
#include "bookings/booking/booking_repository_imp.h"

namespace zara::bookings {

namespace {

template <typename T, typename Make> Provider bookingEntry(Make make)
{
    // The std::function fixes the return type to shared_ptr of T, so a factory that makes a
    // BookingRepositoryImp is still registered under BookingRepository.
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

class BookingsModuleImp final : public BookingsModule
{
public:
    QString name() const override { return QStringLiteral("bookings"); }

    std::vector<Provider> blocProviders() const override
    {
        return bookingBlocProviders(FeatureDependencies::fromServices());
    }

    std::vector<Provider> repositoryProviders() const override
    {
        return bookingRepositoryProviders(FeatureDependencies::fromServices());
    }
};

} // namespace

std::shared_ptr<BookingsModule> BookingsModule::instance()
{
    // Created on the first call and shared by all later ones; C++ runs this initialization once
    // even with concurrent callers.
    static const auto module = std::make_shared<BookingsModuleImp>();
    return module;
}

std::vector<Provider> bookingBlocProviders(const FeatureDependencies &deps)
{
    // The factories run after this function has returned, so deps is captured by copy; a reference
    // could dangle.
    return {
        bookingEntry<BookingBloc>([deps](ProviderScope &scope) {
            return std::make_shared<BookingBloc>(scope.read<BookingRepository>(), deps.storage());
        }),
        bookingEntry<BookingItemsBloc>([](ProviderScope &scope) {
            return std::make_shared<BookingItemsBloc>(scope.read<BookingRepository>());
        }),
    };
}

std::vector<Provider> bookingRepositoryProviders(const FeatureDependencies &deps)
{
    return {
        bookingEntry<BookingRepository>([deps](ProviderScope &) {
            return std::make_shared<BookingRepositoryImp>(deps.http(),
                                                          ApiBaseUrl(deps.serverAddress));
        }),
    };
}

} // namespace zara::bookings
