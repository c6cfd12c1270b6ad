/*
 * Builds the provider tables from which the spa state machines and repositories are created. A
 * state-machine entry reads its repository from the scope by interface type, so the repository
 * entries must be reachable from the scope that creates the machine. Entries of machines that
 * persist their state also capture the dependencies and ask them for the storage when the machine
 * is made.
 */
#include "spa/spa_module.h"

#include "spa/booking_spa/booking_spa_bloc.h"
#include "spa/booking_spa/booking_spa_repository.h"
#include "spa/bookings/list_booking_spa_bloc.h"
#include "spa/bookings/show_booking_bloc.h"
#include "spa/bookings/show_booking_repository.h"
#include "spa/save/booking_update_repository.h"
#include "spa/staff/spa_staff_blocs.h"
#include "spa/staff/spa_staff_repositories.h"
#include "spa/statuses/booking_status_bloc.h"
#include "spa/statuses/booking_status_repository.h"
#include "spa/stores/list_spa_store_blocs.h"
#include "spa/stores/list_spa_stores_repository.h"

namespace zara::spa {

namespace {

// Gives a factory lambda the exact function type that the provider takes. T cannot be deduced from
// the lambda, so the caller names it; a factory returning a shared pointer to an implementation is
// converted to one to the interface here.
template <typename T, typename Make> Provider spaEntry(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

// A repository over the shared client whose base URL is composed from the session's server at
// every request.
template <typename Interface, typename Imp> Provider spaRepository(const FeatureDependencies &deps)
{
    // deps is captured by copy because the factory is lazy and runs after this function has
    // returned, when a reference to the argument could dangle. The client is likewise asked for
    // when the repository is made, not when the table is built.
    return spaEntry<Interface>([deps](ProviderScope &) {
        return std::make_shared<Imp>(deps.http(), ApiBaseUrl(deps.serverAddress));
    });
}

class SpaModuleImp final : public SpaModule
{
public:
    QString name() const override { return QStringLiteral("spa"); }

    std::vector<Provider> blocProviders() const override
    {
        // The dependencies are gathered at each call, so the module object itself holds none of
        // them.
        return spaBlocProviders(FeatureDependencies::fromServices());
    }

    std::vector<Provider> repositoryProviders() const override
    {
        return spaRepositoryProviders(FeatureDependencies::fromServices());
    }
};

} // namespace

std::shared_ptr<SpaModule> SpaModule::instance()
{
    // Made at the first call and shared by all later ones; the language guarantees a single
    // initialisation even when threads race to it.
    static const auto module = std::make_shared<SpaModuleImp>();
    return module;
}

std::vector<Provider> spaBlocProviders(const FeatureDependencies &deps)
{
    return {
        spaEntry<ShowBookingBloc>([](ProviderScope &scope) {
            return std::make_shared<ShowBookingBloc>(scope.read<ShowBookingRepository>());
        }),
        spaEntry<ListBookingSpaBloc>([deps](ProviderScope &scope) {
            // Reads the same repository interface as ShowBookingBloc above, but also takes the
            // storage.
            return std::make_shared<ListBookingSpaBloc>(scope.read<ShowBookingRepository>(),
                                                        deps.storage());
        }),
        spaEntry<BookingStatusBloc>([deps](ProviderScope &scope) {
            return std::make_shared<BookingStatusBloc>(scope.read<BookingStatusRepository>(),
                                                       deps.storage());
        }),
        spaEntry<BookingSpaBloc>([deps](ProviderScope &scope) {
            return std::make_shared<BookingSpaBloc>(scope.read<BookingSpaRepository>(),
                                                    deps.storage());
        }),
        spaEntry<ListSpaStoreBloc>([](ProviderScope &scope) {
            // ListRoomsBloc and ListroomschangeBloc below read this same repository interface, so
            // replacing its entry affects all three.
            return std::make_shared<ListSpaStoreBloc>(scope.read<ListSpaStoresRepository>());
        }),
        spaEntry<ListRoomsBloc>([](ProviderScope &scope) {
            return std::make_shared<ListRoomsBloc>(scope.read<ListSpaStoresRepository>());
        }),
        spaEntry<ListroomschangeBloc>([](ProviderScope &scope) {
            return std::make_shared<ListroomschangeBloc>(scope.read<ListSpaStoresRepository>());
        }),
        spaEntry<UserSpaBloc>([deps](ProviderScope &scope) {
            return std::make_shared<UserSpaBloc>(scope.read<UserSpaRepository>(), deps.storage());
        }),
        spaEntry<ServicesBloc>([deps](ProviderScope &scope) {
            return std::make_shared<ServicesBloc>(scope.read<ServicesRepository>(), deps.storage());
        }),
    };
}

std::vector<Provider> spaRepositoryProviders(const FeatureDependencies &deps)
{
    // Each entry is registered under its interface, the type the state machines read.
    // BookingSpaRepository goes through spaEntry directly because its implementation takes neither
    // a client nor a base URL.
    return {
        spaRepository<ShowBookingRepository, ShowBookingRepositoryImp>(deps),
        spaRepository<BookingStatusRepository, BookingStatusRepositoryImp>(deps),
        spaRepository<BookingUpdateRepository, BookingUpdateRepositoryImp>(deps),
        spaEntry<BookingSpaRepository>(
            [](ProviderScope &) { return std::make_shared<BookingSpaRepositoryImp>(); }),
        spaRepository<ListSpaStoresRepository, ListSpaStoreRepositoryImp>(deps),
        spaRepository<UserSpaRepository, UserSpaRepositoryImp>(deps),
        spaRepository<ServicesRepository, ServicesRepositoryImp>(deps),
    };
}

} // namespace zara::spa
