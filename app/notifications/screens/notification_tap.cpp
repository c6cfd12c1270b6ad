/*
 * Carries out a card tap: it opens the target first, then marks the notification read on screen
 * before the server has answered. The marked copies in m_local are laid over the list's own items
 * by shown, and the changed signal tells the view which card to redraw. The request runs in a
 * spawned coroutine that passes the answer to the shell or takes the mark back.
 */
#include "notifications/screens/notification_tap.h"

#include "notifications/centre/notification_calls.h"
#include "notifications/centre/notification_category_bloc.h"
#include "notifications/screens/notification_shell.h"
#include "platform/guarded_zone.h"

#include <QPointer>
#include <QWidget>

namespace zara::notifications {

NotificationTap::NotificationTap(std::shared_ptr<NotificationShell> shell,
                                 std::shared_ptr<NotificationCategoryBloc> categories,
                                 std::shared_ptr<NotificationCalls> calls, QObject *parent)
    : QObject(parent)
    , m_shell(std::move(shell))
    , m_categories(std::move(categories))
    , m_calls(std::move(calls))
{
}

Notification NotificationTap::shown(const Notification &notification) const
{
    // A marked copy replaces the whole notification passed in, not just its read flag.
    return m_local.value(notification.id, notification);
}

void NotificationTap::tap(QWidget *context, const Notification &notification)
{
    goToDetails(context, shown(notification));
    markAsRead(notification);
}

void NotificationTap::goToDetails(QWidget *context, const Notification &notification)
{
    if (!m_shell)
        return;
    // An idObject of -1 ends here unless the action is "call", which goes on to the type check.
    if (notification.idObject == -1 && notification.action != QLatin1String("call"))
        return;
    // Without the needed right, or with a type not listed here, nothing opens, yet tap still marks
    // the notification read.
    const NotificationShell::Permissions rights = m_shell->permissions();
    const QString &type = notification.type;
    const int target = notification.idObject;
    if (type == QLatin1String("CHAT")) {
        if (rights.social) {
            m_shell->changeIndex(0);
            m_shell->goToSocialChat(target);
        }
    } else if (type == QLatin1String("INTERNAL_CHAT")) {
        if (rights.internal) {
            m_shell->goToInternalChat(target);
            m_shell->changeIndex(1);
        }
    } else if (type == QLatin1String("FEEDBACK")) {
        if (rights.viewTicket)
            m_shell->openFeedbackDetail(context, target);
    } else if (type == QLatin1String("CAMPAIGN")) {
        // Home (tab 3) opens the campaign; the user is shown that tab.
        m_shell->goToCampaign(target);
        m_shell->changeIndex(3);
    }
}

void NotificationTap::markAsRead(const Notification &notification)
{
    // Goes by the local mark, so a second tap neither lowers the counts again nor sends another
    // request.
    const Notification current = shown(notification);
    if (current.read != 0)
        return;
    if (m_categories) {
        m_categories->add(DecreaseUnread{notification.type});
        m_categories->add(DecreaseTotalUnread{});
    }
    Notification read = current;
    read.read = 1;
    // Stored before the signal, because the redrawn card gets its notification from shown.
    m_local.insert(notification.id, read);
    Q_EMIT changed(notification.id);
    if (!m_calls)
        return;
    // The view may close while the request runs: the guarded pointer shows that, and the copied
    // shared pointers keep the calls and the shell alive until the end.
    QPointer<NotificationTap> self(this);
    auto calls = m_calls;
    auto shell = m_shell;
    const int id = notification.id;
    spawn(
        [self, calls, shell, id]() -> QCoro::Task<> {
            std::optional<Notification> answer;
            try {
                auto request = calls->markRead(id);
                answer = co_await request;
            } catch (...) {
                // A thrown error becomes an empty answer, so each kind of failure takes the same
                // way back to unread.
                answer.reset();
            }
            if (!self)
                co_return;
            if (answer) {
                if (shell)
                    shell->markNotificationAsRead(*answer);
                co_return;
            }
            Notification unread = self->m_local.value(id);
            unread.read = 0;
            self->m_local.insert(id, unread);
            Q_EMIT self->changed(id);
        },
        QStringLiteral("notification read"));
}

} // namespace zara::notifications
