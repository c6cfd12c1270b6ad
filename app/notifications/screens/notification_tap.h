#pragma once

#include "data/models/notification.h"

#include <QHash>
#include <QObject>
#include <memory>

class QWidget;

namespace zara::notifications {

class NotificationCategoryBloc;
class NotificationCalls;
class NotificationShell;

// What a tap on a notification card does: opens what the notification names, as its type and
// the user's rights allow, and marks it read at once on screen, lowers the unread counts and
// tells the server; a refused read makes it unread again (the counts stay lowered). The marks
// are kept here by notification id, so a card rebuilt after scrolling shows them too.
class NotificationTap final : public QObject
{
    Q_OBJECT
public:
    NotificationTap(std::shared_ptr<NotificationShell> shell,
                    std::shared_ptr<NotificationCategoryBloc> categories,
                    std::shared_ptr<NotificationCalls> calls, QObject *parent = nullptr);

    // The notification as shown: with the local mark when one was made.
    Notification shown(const Notification &notification) const;

    // Opens and marks read; context is the card (the ticket opens from it).
    void tap(QWidget *context, const Notification &notification);

    // Forgets the local marks (a new first page came).
    void clear() { m_local.clear(); }

Q_SIGNALS:
    // The shown form of the notification with this id changed.
    void changed(int id);

private:
    void goToDetails(QWidget *context, const Notification &notification);
    void markAsRead(const Notification &notification);

    std::shared_ptr<NotificationShell> m_shell;
    std::shared_ptr<NotificationCategoryBloc> m_categories;
    std::shared_ptr<NotificationCalls> m_calls;
    QHash<int, Notification> m_local;
};

} // namespace zara::notifications
