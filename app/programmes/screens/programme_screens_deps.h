#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace zara {
struct User;
}

namespace zara::programmes {

class CheckInBloc;
class ContractBloc;
class GiftCampaignBloc;
class GiftCampaignIdBloc;
class HandoverCalls;
class ListStoreBloc;
class ProductQuantityBloc;
class ProgrammeShell;

// What the programme screens are made with: the feature's state machines and handover
// calls, the shell's port and staff profiles, and the language of their texts.
struct ProgrammeScreensDeps
{
    std::shared_ptr<GiftCampaignBloc> campaigns;
    std::shared_ptr<GiftCampaignIdBloc> campaign;
    std::shared_ptr<ListStoreBloc> stores;
    std::shared_ptr<ProductQuantityBloc> quantities;
    std::shared_ptr<HandoverCalls> handover;
    std::shared_ptr<ProgrammeShell> shell;
    std::shared_ptr<CheckInBloc> checkIns;
    std::shared_ptr<ContractBloc> contracts;
    // Opens a staff member's profile over context.
    std::function<void(QWidget *context, const User &user)> viewUserDetail;
    bool vietnamese = true;
};

} // namespace zara::programmes
