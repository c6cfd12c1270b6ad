#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace zara::campaigns {

class CampaignShell;
class CustomerListBloc;
class ZnsCustomerBloc;
class ZnsSendCalls;

// What the ZNS customer screens are made with: the list's state machine, the campaign
// phone-stock list whose ZNS badge a send hides, the send, the shell's port (calls and links),
// and the language of their texts.
struct ZnsScreensDeps
{
    std::shared_ptr<ZnsCustomerBloc> zns;
    std::shared_ptr<CustomerListBloc> customerList;
    std::shared_ptr<ZnsSendCalls> send;
    std::shared_ptr<CampaignShell> shell;
    bool vietnamese = true;
};

// Registers "ZnsCustomerScreen" ("conversation_id", "conversation_name", "select"): without
// arguments the list as Home's ZNS tab shows it; with "select" true the page that links a
// customer to that conversation. Outside a signed-in session it is a placeholder.
class ZnsScreens final
{
public:
    using DepsSource = std::function<ZnsScreensDeps(QWidget *context)>;

    static void install(DepsSource deps);
    static void uninstall();
};

} // namespace zara::campaigns
