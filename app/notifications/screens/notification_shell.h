#pragma once

#include <QUrl>
#include <memory>
#include <qcoro/qcorotask.h>

class QWidget;

namespace zara {
struct Notification;
} // namespace zara

namespace zara::notifications {

// What the notification centre needs of the shell: the signed-in user's rights, the openings
// of what a notification names (through the app-wide bus and the shell's controller) and the
// connectivity check.
class NotificationShell
{
public:
    struct Permissions
    {
        bool social = false;
        bool internal = false;
        bool viewTicket = false;
    };

    virtual ~NotificationShell() = default;

    virtual Permissions permissions() const = 0;
    virtual void changeIndex(int index) = 0;
    virtual void goToSocialChat(int conversationId) = 0;
    virtual void goToInternalChat(int chatId) = 0;
    virtual void goToCampaign(int campaignId) = 0;
    // Opens the ticket in the notification tab's navigator.
    virtual void openFeedbackDetail(QWidget *context, int ticketId) = 0;
    virtual void markNotificationAsRead(const Notification &notification) = 0;
    virtual QCoro::Task<bool> isOnline() = 0;
};

} // namespace zara::notifications
