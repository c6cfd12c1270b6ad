// Pictures of the notification centre for a person to look at: several tabs with a read and an
// unread card, a category's tab, and the read-all confirmation.
#include "notifications_screens/centre_screen_fixture.h"

using namespace zara;
using namespace zara::notifications;
using namespace zara::test;

namespace {

class Screenshots : public CentreScreenTest
{
};

} // namespace

TEST_F(Screenshots, NotificationCentreWithTabsAndReadAndUnreadCards)
{
    NotificationsMain *centre = open();
    ASSERT_EQ(centre->items().size(), 3);
    saveScreenshot(&window, QStringLiteral("notification_centre"));
    centre->tabBar()->setCurrentIndex(2);
    ASSERT_TRUE(backend.waitUntilQuiet());
    ASSERT_TRUE(waitUntil([&] { return centre->currentBody() == centre->list(); }));
    saveScreenshot(&window, QStringLiteral("notification_centre_ticket_tab"));
}

TEST_F(Screenshots, NotificationReadAllDialog)
{
    NotificationsMain *centre = open();
    centre->readAllButton()->click();
    ASSERT_TRUE(centre->readAllDialog());
    saveScreenshot(&window, QStringLiteral("notification_read_all_dialog"));
}
