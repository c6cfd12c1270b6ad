#include "programmes/programmes_module.h"

#include "programmes/gifts/gift_campaign_bloc.h"
#include "programmes/gifts/gift_campaign_id_bloc.h"
#include "programmes/gifts/gift_campaign_repository.h"
#include "programmes/handover/create_information_gift_repository.h"
#include "programmes/handover/product_quantity_bloc.h"
#include "programmes/stores/list_store_bloc.h"
#include "programmes/stores/list_store_repository.h"

namespace zara::programmes {

namespace {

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
    static const auto module = std::make_shared<ProgrammesModuleImp>();
    return module;
}

std::vector<Provider> programmeBlocProviders(const FeatureDependencies &deps)
{
    return {
        programmeEntry<GiftCampaignBloc>([deps](ProviderScope &scope) {
            return std::make_shared<GiftCampaignBloc>(scope.read<GiftCampaignRepository>(),
                                                      deps.storage());
        }),
        programmeEntry<GiftCampaignIdBloc>([deps](ProviderScope &scope) {
            return std::make_shared<GiftCampaignIdBloc>(scope.read<GiftCampaignRepository>(),
                                                        deps.storage());
        }),
        programmeEntry<ListStoreBloc>([](ProviderScope &scope) {
            return std::make_shared<ListStoreBloc>(scope.read<ListStoreRepository>());
        }),
        programmeEntry<ProductQuantityBloc>(
            [](ProviderScope &) { return std::make_shared<ProductQuantityBloc>(); }),
    };
}

std::vector<Provider> programmeRepositoryProviders(const FeatureDependencies &deps)
{
    return {
        programmeEntry<GiftCampaignRepository>([deps](ProviderScope &) {
            return std::make_shared<GiftCampaignRepositoryImp>(deps.http(),
                                                               ApiBaseUrl(deps.serverAddress));
        }),
        programmeEntry<ListStoreRepository>([deps](ProviderScope &) {
            return std::make_shared<ListStoreRepositoryImp>(deps.http(),
                                                            ApiBaseUrl(deps.serverAddress));
        }),
        programmeEntry<CreateInformationGiftRepository>([deps](ProviderScope &) {
            return std::make_shared<CreateInformationGiftRepositoryImp>(
                deps.http(), ApiBaseUrl(deps.serverAddress));
        }),
    };
}

} // namespace zara::programmes
