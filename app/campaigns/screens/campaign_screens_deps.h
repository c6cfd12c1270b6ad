#pragma once

#include "data/models/id_name.h"

#include <QList>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class AuthenticationBloc;
class ConnectivityChecker;
class PrivateFileArea;
} // namespace zara

namespace zara::campaigns {

class CallActionBloc;
class CallResultCalls;
class CampaignActionCalls;
class CampaignBloc;
class CampaignCountCalls;
class CampaignShell;
class CampaignStoreBloc;
class CustomerDetailBloc;
class CustomerListBloc;
class FilterCallStatusBloc;
class GetConfirmUserBloc;
class HistoryContactBloc;
class SaveCallIdBloc;
class UserStoreBloc;
class ZnsSendCalls;

// What the campaign screens are made with: the feature's state machines, the calls they send
// themselves, the shell's port, and the language of their texts.
struct CampaignScreensDeps
{
    std::shared_ptr<CampaignStoreBloc> stores;
    std::shared_ptr<GetConfirmUserBloc> requests;
    std::shared_ptr<CampaignActionCalls> actions;
    std::shared_ptr<CampaignBloc> campaigns;
    std::shared_ptr<CampaignCountCalls> campaignCounts;
    std::shared_ptr<CampaignShell> shell;
    bool vietnamese = true;

    // The call list: its rows, the call-result statuses of its menu, the employees of a store,
    // the saved call ids of the dials, the ZNS send, and what the contact notes need.
    std::shared_ptr<CustomerListBloc> customerList;
    std::shared_ptr<FilterCallStatusBloc> callStatuses;
    std::shared_ptr<UserStoreBloc> employees;
    std::shared_ptr<SaveCallIdBloc> callIds;
    std::shared_ptr<ZnsSendCalls> send;
    std::shared_ptr<CallResultCalls> callResults;
    std::shared_ptr<CallActionBloc> callActions;
    std::shared_ptr<CustomerDetailBloc> detail;
    std::shared_ptr<HistoryContactBloc> history;
    // Asked before the actions that need the network; none counts as offline.
    std::shared_ptr<ConnectivityChecker> connectivity;
    // Where the call result form writes its edited photos.
    std::shared_ptr<PrivateFileArea> files;
    // The signed-in user, whose rows read "You".
    std::shared_ptr<AuthenticationBloc> authentication;
    // The user's stores, as the ticket option lists keep them (a failure throws).
    std::function<QCoro::Task<QList<IdName>>()> loadStores;
    // Asks the ticket option lists to load, for the screens opened from the list.
    std::function<void()> loadTicketOptions;
};

} // namespace zara::campaigns
