#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace zara {
struct User;
}

namespace zara::campaigns {

// The server's answer to linking a customer to a social conversation: whether it took it, and
// its errors written out as text.
struct ZnsLinkAnswer
{
    bool success = false;
    QString errors;
};

// What the campaign screens need of the rest of the program, implemented by the shell.
class CampaignShell
{
public:
    virtual ~CampaignShell() = default;

    // Home's current campaigns reload in place (no loading state), so that its card shows the
    // approval flags and lock as the server now reports them.
    virtual void reloadHomeCampaigns() = 0;
    // Opens the staff profile of user from the screen that holds context.
    virtual void viewUserDetail(QWidget *context, const User &user) = 0;
    // Dials phone as the dial pad does (the party named from the phone book by extension), asking
    // first from context when a call is in progress. Only digits, '+', '*' and '#' are dialled
    // (blanks and separators dropped); any other number is refused. Without a switchboard nothing
    // is placed: there is no device dialler and no notice.
    virtual void dialPhone(QWidget *context, const QString &phone) = 0;
    // The contact's conversation on a social channel: that of the first message the server
    // holds for the social id and type; nothing when it holds none or the request failed.
    virtual QCoro::Task<std::optional<qint64>> findConversation(qint64 socialId,
                                                                qint64 socialType) = 0;
    // Opens the social conversation in the chat pages; with selectChatTab the main window also
    // turns to its chat tab.
    virtual void openSocialChat(qint64 conversationId, bool selectChatTab) = 0;
    // Asks again for the organisation list, whose first name is the purchase history's brand.
    virtual void fetchOrganizations() = 0;
    // Pushes the purchase-history search of phone over context, within the first organisation's
    // brand; nothing (logged) without a phone or a known organisation.
    virtual void openPurchaseHistory(QWidget *context, const QString &phone) = 0;
    // Links the customer to the social conversation; nothing when the request failed.
    virtual QCoro::Task<std::optional<ZnsLinkAnswer>> linkZnsCustomer(qint64 conversationId,
                                                                      qint64 customerId) = 0;
};

} // namespace zara::campaigns
