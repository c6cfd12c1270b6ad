/*
 * Stands in for the conversation screen's shell and keeps everything in public members that tests
 * read and set directly. What the model asks of it is appended to lists or counted, in call order.
 * Callbacks travel the other way: the listen methods store them with their context, and deliver or
 * setCustomers runs them inside the test's own call. Date announcements need no help from the
 * test, as showConversationDate passes them straight on. Nothing is replayed, so a listener must
 * be registered before the event it should see.
 */
#pragma once

#include "chatting/social_chat_detail/social_chat_detail_shell.h"

#include <QList>
#include <QPointer>
#include <vector>

namespace zara::test {

using chatting::LinkCustomerList;
using chatting::SocialChatDetailShell;
using chatting::SocialChatDetailUser;

// The shell as the screen sees it: a signed-in user, live messages handed in by the test, the
// date announcements passed between bubbles, links recorded instead of opened.
class FakeDetailShell final : public SocialChatDetailShell
{
public:
    std::optional<SocialChatDetailUser> currentUser() const override { return user; }
    QMetaObject::Connection
    listenSocialChatMessages(QObject *context,
                             std::function<void(const SocialChatModel &)> f) override
    {
        // The returned Connection is empty, so disconnecting through it removes nothing. A
        // listener falls silent only when its context is destroyed and the QPointer turns null;
        // one registered with a null context is never called.
        listeners.push_back({context, std::move(f)});
        return {};
    }
    void conversationShown(qint64 id) override { shown.append(id); }
    void conversationLeft() override { ++left; }
    void showConversationDate(const ConversationDetail &chat, bool show) override
    {
        for (auto &[context, f] : dateListeners) {
            if (context)
                f(chat, show);
        }
    }
    QMetaObject::Connection
    listenConversationShownDate(QObject *context,
                                std::function<void(const ConversationDetail &, bool)> f) override
    {
        dateListeners.push_back({context, std::move(f)});
        return {};
    }
    void openUrl(const QUrl &url) override { opened.append(url); }
    void restoreTabBar() override { ++tabBarRestored; }
    QWidget *customerDetailPage(qint64 customerId, const QString &customerName) override
    {
        // Recorded before the factory runs, so a test that leaves customerPage unset still sees
        // the request while the caller gets null.
        customerPages.append({customerId, customerName});
        return customerPage ? customerPage() : nullptr;
    }

    QWidget *znsCustomerPage(qint64 conversationId, const QString &conversationName) override
    {
        znsPages.append({conversationId, conversationName});
        return znsPage ? znsPage() : nullptr;
    }

    LinkCustomerList customerList() const override { return customers; }
    QMetaObject::Connection
    listenCustomerList(QObject *context, std::function<void(const LinkCustomerList &)> f) override
    {
        customerListeners.push_back({context, std::move(f)});
        return {};
    }
    void refreshCustomers() override { customerRequests.append(QStringLiteral("refresh")); }
    void getCustomers() override { customerRequests.append(QStringLiteral("next")); }
    void searchCustomers(const QString &keyword, bool isNew) override
    {
        // Shares one list with refresh and next, so the order of the three kinds of request can be
        // checked too.
        customerRequests.append(
            QStringLiteral("search '%1' %2").arg(keyword, isNew ? "new" : "more"));
    }
    // A new state of the customer list.
    void setCustomers(chatting::LinkCustomerList list)
    {
        // Stored before the listeners run, so a callback that reads customerList() already gets
        // the new state.
        customers = std::move(list);
        for (auto &[context, f] : customerListeners) {
            if (context)
                f(customers);
        }
    }

    void deliver(qint64 conversationId, qint64 userId)
    {
        // Only the two ids are filled in; that is enough because the model reloads its page
        // instead of inserting the delivered message.
        SocialChatModel message;
        message.userId = userId;
        message.data.data.conversationId = conversationId;
        for (auto &[context, f] : listeners) {
            if (context)
                f(message);
        }
    }

    // User 7 is the one deliver must name for a reload. The options keep three characters at each
    // end of a phone.
    std::optional<SocialChatDetailUser> user =
        SocialChatDetailUser{7, QStringLiteral("Lan"), HidePhoneNumberOptions{true, 3, 3}};
    // Each listener with its context; a listener whose context has gone is skipped.
    template <typename F> using Listeners = std::vector<std::pair<QPointer<QObject>, F>>;
    Listeners<std::function<void(const SocialChatModel &)>> listeners;
    QList<qint64> shown;
    int left = 0;
    QList<QUrl> opened;
    int tabBarRestored = 0;
    QList<QPair<qint64, QString>> customerPages;
    std::function<QWidget *()> customerPage;
    QList<QPair<qint64, QString>> znsPages;
    std::function<QWidget *()> znsPage;
    chatting::LinkCustomerList customers;
    Listeners<std::function<void(const chatting::LinkCustomerList &)>> customerListeners;
    QStringList customerRequests;
    Listeners<std::function<void(const ConversationDetail &, bool)>> dateListeners;
};

} // namespace zara::test
