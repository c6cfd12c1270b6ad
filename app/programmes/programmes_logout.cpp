#include "programmes/programmes_logout.h"

#include "data/local/forget_persisted_states.h"
#include "platform/provider_scope.h"
#include "programmes/gifts/gift_campaign_bloc.h"
#include "programmes/gifts/gift_campaign_id_bloc.h"
#include "programmes/handover/product_quantity_bloc.h"
#include "programmes/stores/list_store_bloc.h"

namespace zara::programmes {

QStringList ProgrammesLogout::persistedKeys()
{
    return {QStringLiteral("GiftCampaignBloc"), QStringLiteral("GiftCampaignIdBloc")};
}

QCoro::Task<> ProgrammesLogout::resetAtLogout(ProviderScope &scope, StateStorage *storage)
{
    if (scope.isCreated<GiftCampaignBloc>())
        scope.read<GiftCampaignBloc>()->add(ResetGiftCampaign{});
    if (scope.isCreated<GiftCampaignIdBloc>())
        scope.read<GiftCampaignIdBloc>()->add(ResetGiftCampaignId{});
    if (scope.isCreated<ListStoreBloc>())
        scope.read<ListStoreBloc>()->add(ResetStores{});
    if (scope.isCreated<ProductQuantityBloc>())
        scope.read<ProductQuantityBloc>()->add(Reset{});
    auto forget = forgetPersistedStates(storage, persistedKeys());
    co_await forget;
}

} // namespace zara::programmes
