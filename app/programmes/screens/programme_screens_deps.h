#pragma once

#include <memory>

namespace zara::programmes {

class CreateInformationGiftRepository;
class GiftCampaignBloc;
class GiftCampaignIdBloc;
class ListStoreBloc;
class ProductQuantityBloc;
class ProgrammeShell;

// What the gift screens are made with: the feature's state machines and handover repository,
// the shell's port, and the language of their texts.
struct ProgrammeScreensDeps
{
    std::shared_ptr<GiftCampaignBloc> campaigns;
    std::shared_ptr<GiftCampaignIdBloc> campaign;
    std::shared_ptr<ListStoreBloc> stores;
    std::shared_ptr<ProductQuantityBloc> quantities;
    std::shared_ptr<CreateInformationGiftRepository> handover;
    std::shared_ptr<ProgrammeShell> shell;
    bool vietnamese = true;
};

} // namespace zara::programmes
