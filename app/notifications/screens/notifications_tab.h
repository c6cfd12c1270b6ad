#pragma once

#include "notifications/screens/notifications_setup.h"

#include <QWidget>

namespace zara::notifications {

class NotificationsMain;

// The notifications tab's root: its own navigator (the shell's notifications key) whose first
// page is the notification centre; tickets opened from a notification are pushed on it.
class NotificationsTab final : public QWidget
{
    Q_OBJECT
public:
    explicit NotificationsTab(NotificationsSetup setup, QWidget *parent = nullptr);

    NotificationsMain *centre() const;

private:
    QWidget *m_navigator = nullptr;
};

} // namespace zara::notifications
