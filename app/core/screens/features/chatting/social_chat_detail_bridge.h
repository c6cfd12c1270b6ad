#pragma once

#include "chatting/social_chat_detail/social_chat_detail_shell.h"

namespace zara {

class ProviderScope;

// The shell's side of the social conversation screen: the signed-in user from the
// AuthenticationBloc, live CHAT messages from the MQTTBloc, the date announcements through the
// AppBloc, the tab bar's height through the SizeHeightBloc, the current conversation in
// GlobalVars and links through the application's URL launcher (http and https only).
class SocialChatDetailBridge final : public chatting::SocialChatDetailShell
{
public:
    explicit SocialChatDetailBridge(ProviderScope &scope);

    std::optional<chatting::SocialChatDetailUser> currentUser() const override;
    QMetaObject::Connection
    listenSocialChatMessages(QObject *context,
                             std::function<void(const SocialChatModel &)> onMessage) override;
    void conversationShown(qint64 conversationId) override;
    void conversationLeft() override;
    void showConversationDate(const ConversationDetail &chat, bool show) override;
    QMetaObject::Connection listenConversationShownDate(
        QObject *context, std::function<void(const ConversationDetail &, bool)> onShown) override;
    void openUrl(const QUrl &url) override;
    void restoreTabBar() override;
    QWidget *customerDetailPage(qint64 customerId, const QString &customerName) override;
    QWidget *znsCustomerPage(qint64 conversationId, const QString &conversationName) override;
    chatting::LinkCustomerList customerList() const override;
    QMetaObject::Connection
    listenCustomerList(QObject *context,
                       std::function<void(const chatting::LinkCustomerList &)> onList) override;
    void refreshCustomers() override;
    void getCustomers() override;
    void searchCustomers(const QString &keyword, bool isNew) override;

private:
    template <typename T> std::shared_ptr<T> optional() const;

    ProviderScope &m_scope;
};

} // namespace zara
