#pragma once

#include "campaigns/campaign_shell.h"

namespace zara {

class ProviderScope;

// The shell's side of the campaign screens: Home's reload goes to the dashboard's current
// campaigns in scope; without them (no Home in this session) it does nothing. A staff profile
// opens through the core controller, when there is one. A dial goes to the outgoing-call
// procedure in scope; a ZNS link and a conversation look-up to the social chat repository in
// scope, and an opened conversation to the application's bus. The purchase history is the
// customer feature's organisation list and the order feature's search state in scope.
class CampaignShellBridge final : public campaigns::CampaignShell
{
public:
    explicit CampaignShellBridge(ProviderScope &scope);

    void reloadHomeCampaigns() override;
    void viewUserDetail(QWidget *context, const User &user) override;
    void dialPhone(QWidget *context, const QString &phone) override;
    QCoro::Task<std::optional<campaigns::ZnsLinkAnswer>>
    linkZnsCustomer(qint64 conversationId, qint64 customerId) override;
    QCoro::Task<std::optional<qint64>> findConversation(qint64 socialId,
                                                        qint64 socialType) override;
    void openSocialChat(qint64 conversationId, bool selectChatTab) override;
    void fetchOrganizations() override;
    void openPurchaseHistory(QWidget *context, const QString &phone) override;

private:
    ProviderScope &m_scope;
};

} // namespace zara
