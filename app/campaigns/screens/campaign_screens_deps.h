#pragma once

#include <memory>

namespace zara::campaigns {

class CampaignBloc;
class CampaignRepository;
class CampaignShell;
class CampaignStoreBloc;
class GetConfirmUserBloc;
class UserStoreRepository;

// What the campaign screens are made with: the feature's state machines and repositories, the
// shell's port, and the language of their texts.
struct CampaignScreensDeps
{
    std::shared_ptr<CampaignStoreBloc> stores;
    std::shared_ptr<GetConfirmUserBloc> requests;
    std::shared_ptr<UserStoreRepository> actions;
    std::shared_ptr<CampaignBloc> campaigns;
    std::shared_ptr<CampaignRepository> campaignRepository;
    std::shared_ptr<CampaignShell> shell;
    bool vietnamese = true;
};

} // namespace zara::campaigns
