#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "chatting/social_chat_detail/link_customer_list.h"
#include "data/chat/conversation_detail.h"
#include "data/chat/social_chat_model.h"

#include <QMetaObject>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace zara::chatting {

// The signed-in user as the social conversation screen needs it.
struct SocialChatDetailUser
{
    qint64 id = -1;
    QString fullName;
    HidePhoneNumberOptions hidePhoneNumber;
};

// What the social conversation screen needs of the shell: the signed-in user, the live CHAT
// messages of the real-time client, the app-wide bus and the one URL launcher.
class SocialChatDetailShell
{
public:
    virtual ~SocialChatDetailShell() = default;

    // None while nobody is signed in.
    virtual std::optional<SocialChatDetailUser> currentUser() const = 0;

    // Calls onMessage with every live social chat message until context goes.
    virtual QMetaObject::Connection
    listenSocialChatMessages(QObject *context,
                             std::function<void(const SocialChatModel &)> onMessage) = 0;

    // A conversation is on screen (opening or a switch): the tab bar gives up its height, the
    // conversation's notifications are read and it becomes the current social conversation.
    virtual void conversationShown(qint64 conversationId) = 0;
    // The screen closed: no social conversation is current any more.
    virtual void conversationLeft() = 0;

    // The date announcement of a bubble to the bubble above it, through the app-wide bus.
    virtual void showConversationDate(const ConversationDetail &chat, bool show) = 0;
    virtual QMetaObject::Connection
    listenConversationShownDate(QObject *context,
                                std::function<void(const ConversationDetail &, bool)> onShown) = 0;

    // Opens an http or https link with the system's handler; any other link is refused.
    virtual void openUrl(const QUrl &url) = 0;

    // The conversation is left: the tab bar takes its height back.
    virtual void restoreTabBar() = 0;
    // The customer record page of a linked customer, to be pushed by the caller; null when the
    // customer screens are not available.
    virtual QWidget *customerDetailPage(qint64 customerId, const QString &customerName) = 0;
    // The ZNS customer list in select mode for the conversation, to be pushed by the caller; it
    // closes with true once a customer is linked. Null when the list is not available.
    virtual QWidget *znsCustomerPage(qint64 conversationId, const QString &conversationName) = 0;

    // The application's one customer list, which the CRM screens share: its state, its changes
    // until context goes, and the requests of the customer-link page (first page again, next
    // page, a search or its next page).
    virtual LinkCustomerList customerList() const = 0;
    virtual QMetaObject::Connection
    listenCustomerList(QObject *context, std::function<void(const LinkCustomerList &)> onList) = 0;
    virtual void refreshCustomers() = 0;
    virtual void getCustomers() = 0;
    virtual void searchCustomers(const QString &keyword, bool isNew) = 0;
};

} // namespace zara::chatting
