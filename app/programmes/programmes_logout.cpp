/*
 * Clears the feature's data at logout in two steps: state machines that already exist get their
 * reset event, then the stored states are deleted by key. The second step runs whether or not any
 * machine was created, so lists saved in an earlier run are covered too.
 */
#include "programmes/programmes_logout.h"

#include "data/local/forget_persisted_states.h"
#include "platform/provider_scope.h"
#include "programmes/attendance/check_in_bloc.h"
#include "programmes/contracts/contract_bloc.h"
#include "programmes/gifts/gift_campaign_bloc.h"
#include "programmes/gifts/gift_campaign_id_bloc.h"
#include "programmes/handover/product_quantity_bloc.h"
#include "programmes/stores/list_store_bloc.h"

namespace zara::programmes {

QStringList ProgrammesLogout::persistedKeys()
{
    // The store list and the chosen quantities have no key here because their state machines are
    // built without storage.
    return {QStringLiteral("GiftCampaignBloc"), QStringLiteral("GiftCampaignIdBloc"),
            QStringLiteral("CheckInBloc"), QStringLiteral("ContractBloc")};
}

QCoro::Task<> ProgrammesLogout::resetAtLogout(ProviderScope &scope, StateStorage *storage)
{
    // The entries are lazy, so asking isCreated first avoids building a state machine merely to
    // reset it.
    if (scope.isCreated<GiftCampaignBloc>())
        scope.read<GiftCampaignBloc>()->add(ResetGiftCampaign{});
    if (scope.isCreated<GiftCampaignIdBloc>())
        scope.read<GiftCampaignIdBloc>()->add(ResetGiftCampaignId{});
    if (scope.isCreated<ListStoreBloc>())
        scope.read<ListStoreBloc>()->add(ResetStores{});
    if (scope.isCreated<ProductQuantityBloc>())
        scope.read<ProductQuantityBloc>()->add(Reset{});
    if (scope.isCreated<CheckInBloc>())
        scope.read<CheckInBloc>()->add(ResetCheckInsEvent{});
    if (scope.isCreated<ContractBloc>())
        scope.read<ContractBloc>()->add(ResetContractsEvent{});
    auto forget = forgetPersistedStates(storage, persistedKeys());
    co_await forget;
}

} // namespace zara::programmes
