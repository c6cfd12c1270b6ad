/*
 * Registers the feature's state machines and repositories as lazy entries for a provider scope.
 * The module object only gathers the dependencies from the services and passes them to two free
 * functions, which can also be called with other dependencies. When an entry is built, a state
 * machine reads its repository from the scope by interface type, so both lists must be reachable
 * from the same scope.
 */
#include "programmes/programmes_module.h"

#include "programmes/attendance/check_in_bloc.h"
#include "programmes/attendance/check_in_repository.h"
#include "programmes/contracts/contract_bloc.h"
#include "programmes/contracts/contract_repository.h"
#include "programmes/gifts/gift_campaign_bloc.h"
#include "programmes/gifts/gift_campaign_id_bloc.h"
#include "programmes/gifts/gift_campaign_repository.h"
#include "programmes/handover/create_information_gift_repository.h"
#include "programmes/handover/product_quantity_bloc.h"
#include "programmes/stores/list_store_bloc.h"
#include "programmes/stores/list_store_repository.h"

namespace zara::programmes {

namespace {

// T is named by the caller and Make is deduced. Wrapping the lambda in a std::function that
// returns shared_ptr<T> converts a concrete repository to its interface, so the entry is
// registered under the type that readers ask for.
template <typename T, typename Make> Provider programmeEntry(Make make)
{
    return Provider::of<T>(std::function<std::shared_ptr<T>(ProviderScope &)>(std::move(make)));
}

class ProgrammesModuleImp final : public ProgrammesModule
{
public:
    QString name() const override { return QStringLiteral("programmes"); }

    std::vector<Provider> blocProviders() const override
    {
        // The dependencies are a temporary that is gone once this call returns; the entries stay
        // valid because each lambda that needs them holds a copy.
        return programmeBlocProviders(FeatureDependencies::fromServices());
    }

    std::vector<Provider> repositoryProviders() const override
    {
        return programmeRepositoryProviders(FeatureDependencies::fromServices());
    }
};

} // namespace

std::shared_ptr<ProgrammesModule> ProgrammesModule::instance()
{
    // Created on the first call; later calls return the same module.
    static const auto module = std::make_shared<ProgrammesModuleImp>();
    return module;
}

std::vector<Provider> programmeBlocProviders(const FeatureDependencies &deps)
{
    return {
        programmeEntry<GiftCampaignBloc>([deps](ProviderScope &scope) {
            // Storage is asked for when the state machine is built, not when the entry is
            // registered.
            return std::make_shared<GiftCampaignBloc>(scope.read<GiftCampaignRepository>(),
                                                      deps.storage());
        }),
        programmeEntry<GiftCampaignIdBloc>([deps](ProviderScope &scope) {
            // Reads the same repository type as GiftCampaignBloc, so replacing that entry affects
            // both state machines.
            return std::make_shared<GiftCampaignIdBloc>(scope.read<GiftCampaignRepository>(),
                                                        deps.storage());
        }),
        programmeEntry<ListStoreBloc>([](ProviderScope &scope) {
            // Takes no storage, so the list starts afresh with each new state machine; giving it
            // storage would also call for a key in ProgrammesLogout::persistedKeys().
            return std::make_shared<ListStoreBloc>(scope.read<ListStoreRepository>());
        }),
        programmeEntry<ProductQuantityBloc>(
            [](ProviderScope &) { return std::make_shared<ProductQuantityBloc>(); }),
        programmeEntry<CheckInBloc>([deps](ProviderScope &scope) {
            return std::make_shared<CheckInBloc>(scope.read<CheckInRepository>(), deps.storage());
        }),
        programmeEntry<ContractBloc>([deps](ProviderScope &scope) {
            return std::make_shared<ContractBloc>(scope.read<ContractRepository>(), deps.storage());
        }),
    };
}

std::vector<Provider> programmeRepositoryProviders(const FeatureDependencies &deps)
{
    // Each entry names the abstract repository as its type and builds the Imp class. Registering
    // the Imp type instead would leave the reads in the state machines without a match.
    return {
        programmeEntry<GiftCampaignRepository>([deps](ProviderScope &) {
            // The client and the address come from the captured copy, so a later change to the
            // caller's dependencies object does not alter the address used here.
            return std::make_shared<GiftCampaignRepositoryImp>(deps.http(),
                                                               ApiBaseUrl(deps.serverAddress));
        }),
        programmeEntry<ListStoreRepository>([deps](ProviderScope &) {
            return std::make_shared<ListStoreRepositoryImp>(deps.http(),
                                                            ApiBaseUrl(deps.serverAddress));
        }),
        programmeEntry<CreateInformationGiftRepository>([deps](ProviderScope &) {
            // None of the state machines above reads this one; RepositoryHandoverCalls is what
            // wraps a repository of this type for the handover screen.
            return std::make_shared<CreateInformationGiftRepositoryImp>(
                deps.http(), ApiBaseUrl(deps.serverAddress));
        }),
        programmeEntry<CheckInRepository>([deps](ProviderScope &) {
            return std::make_shared<CheckInRepositoryImp>(deps.http(),
                                                          ApiBaseUrl(deps.serverAddress));
        }),
        programmeEntry<ContractRepository>([deps](ProviderScope &) {
            return std::make_shared<ContractRepositoryImp>(deps.http(),
                                                           ApiBaseUrl(deps.serverAddress));
        }),
    };
}

} // namespace zara::programmes
