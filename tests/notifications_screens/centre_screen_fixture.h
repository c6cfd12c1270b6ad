/*
 * Holds the shared ground for the notification centre tests: ready-made JSON answers, a recording
 * shell and a fixture that joins them. SetUp points one HTTP client and both repositories at the
 * fake backend, builds the two state machines on one in-memory storage, and gives the statistics
 * and list paths default answers. A test then changes answers, rights, storage or machines as it
 * needs and calls open(), which puts a NotificationsTab into the window and waits for the first
 * load. From there it acts on the returned centre and checks the cards, the requests that the
 * backend captured and the shell's lists.
 */
#pragma once

// The notification centre over its real state machines and repository against the fake backend,
// in a window with the tab's navigator and toasts; the shell's port is a stand-in that records
// what the centre asks of it.
#include "notifications/centre/all_notifications_bloc.h"
#include "notifications/centre/notification_calls.h"
#include "notifications/centre/notification_category_bloc.h"
#include "notifications/centre/notification_repository.h"
#include "notifications/screens/notification_card.h"
#include "notifications/screens/notification_shell.h"
#include "notifications/screens/notifications_main.h"
#include "notifications/screens/notifications_tab.h"
#include "notifications/screens/read_all_dialog.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "platform/widgets/url_launcher.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/screenshots.h"
#include "ui/html/my_html_widget.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/navigation/navigator.h"
#include "ui/scaffold/error_view.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zara::test {

using namespace zara::notifications;
using nlohmann::json;

// The shell as the centre sees it: rights, connectivity, and every opening it was asked for.
class CentreShellStandIn final : public NotificationShell
{
public:
    // Rights are read from the member at each call, so a test can change them after the centre is
    // open.
    Permissions permissions() const override { return rights; }
    // The openings share one list as text, so a comparison also checks their order: a tapped
    // internal chat has to give goToInternalChat(57) and then changeIndex(1).
    void changeIndex(int index) override { calls << QStringLiteral("changeIndex(%1)").arg(index); }
    void goToSocialChat(int id) override { calls << QStringLiteral("goToSocialChat(%1)").arg(id); }
    void goToInternalChat(int id) override
    {
        calls << QStringLiteral("goToInternalChat(%1)").arg(id);
    }
    void goToCampaign(int id) override { calls << QStringLiteral("goToCampaign(%1)").arg(id); }
    void openFeedbackDetail(QWidget *, int id) override
    {
        calls << QStringLiteral("openFeedbackDetail(%1)").arg(id);
    }
    // Kept out of calls, so that a test comparing the openings isn't disturbed by the read report
    // that comes with a tap.
    void markNotificationAsRead(const Notification &notification) override
    {
        markedRead << notification.id;
    }
    // There is nothing to await here, so the task carries the value that online had when it was
    // asked.
    QCoro::Task<bool> isOnline() override
    {
        const bool answer = online;
        co_return answer;
    }

    // At its defaults a tap on an internal chat opens nothing; tests that expect an opening set
    // the right first.
    Permissions rights;
    bool online = true;
    QStringList calls;
    QList<int> markedRead;
};

// A left click in the middle of widget, as a person's.
inline void clickCard(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    // The buttons still held are the left one on the press and none on the release, as Qt reports
    // the state after the event.
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once and directly to widget, so its handlers have run by the time
    // clickCard returns and a test can check the shell's calls without waiting.
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// The same constants register the answers and are compared with the captured request paths, so a
// path is changed in one place.
inline const char *const kListPath = "/apiv2/user/notification/index";
inline const char *const kStatisticPath = "/apiv2/account/statistic-notify";
inline const char *const kActionPath = "/apiv2/user/notification/action";
inline const char *const kReadAllPath = "/apiv2/user/notification/set-read-all";

// The title travels under the key "object". The creation time is fixed, which makes the card's
// date predictable, and no "action" is set; a test that needs one adds it to the result.
inline json centreNotice(int id, const char *type, int idObject, int read, const char *title,
                         const char *content)
{
    return {
        {"id", id},     {"type", type},          {"object", title},         {"content", content},
        {"read", read}, {"id_object", idObject}, {"created_at", 1765900000}};
}

// Only total_unread follows the argument; the rows stay fixed. With 3 the rows still add up to 2 +
// 0 + 4 = 6, so a test can tell which number a label was taken from. The campaign row has unread
// notices but a total of 0, which shows that the total decides whether a tab exists.
inline json centreStatistics(int totalUnread)
{
    return {{"data",
             {{"total", 12},
              {"total_unread", totalUnread},
              {"statistic",
               {{{"object", "INTERNAL_CHAT"}, {"name", "Nội bộ"}, {"total", 5}, {"unread", 2}},
                {{"object", "FEEDBACK"}, {"name", "Ticket"}, {"total", 7}, {"unread", 0}},
                {{"object", "CAMPAIGN"}, {"name", "Chiến dịch"}, {"total", 0}, {"unread", 4}}}}}}};
}

inline json centrePage(json items, bool more = false)
{
    // The size has to be taken here, before items is moved into the answer below.
    json meta = {{"total", items.size()}};
    meta["next"] = more ? json("2") : json(nullptr);
    return {{"meta", meta}, {"data", std::move(items)}};
}

// One notice for each type in the statistics. The second is the read one, the first carries
// markup, and the object ids 57, 880 and 12 differ so that a recorded opening names its notice.
inline json centreItems()
{
    return {centreNotice(1, "INTERNAL_CHAT", 57, 0, "Tin nhắn mới từ Lan",
                         "<p>Chào anh, <b>họp</b> lúc 3 giờ nhé.</p>"),
            centreNotice(2, "FEEDBACK", 880, 1, "Ticket #880 đã xử lý",
                         "Khách hàng đã nhận được hàng."),
            centreNotice(3, "CAMPAIGN", 12, 0, "Chiến dịch Tết", "Chiến dịch bắt đầu hôm nay.")};
}

class CentreScreenTest : public ::testing::Test
{
protected:
    // Built from the bottom up: client, repositories, then the machines that hold them. The
    // answers are in place before a test can call open(), whose first load needs them.
    void SetUp() override
    {
        AppFonts::load();
        Navigator::setInstantTransitions(true);
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        // The address is asked from the backend when the function runs. It captures the fixture,
        // so the repositories must not be used after the fixture is gone.
        const ApiBaseUrl::ServerAddressSource address = [this]() -> std::optional<QString> {
            return backend.address();
        };
        repository = std::make_shared<NotificationRepositoryImp>(http, address);
        readAll = std::make_shared<ReadAllNotificationRepositoryImp>(http, address);
        categories = std::make_shared<NotificationCategoryBloc>(
            repository, std::shared_ptr<ConnectivityChecker>(), storage);
        list = std::make_shared<AllNotificationsBloc>(repository, storage);
        backend.on("GET", kStatisticPath, FakeResponse::json(centreStatistics(3)));
        backend.on("GET", kListPath, FakeResponse::json(centrePage(centreItems())));
        window.resize(430, 760);
        // A layout created with the window as parent installs itself there; open() relies on
        // window.layout() being set.
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        window.show();
    }

    // The toast and the transition setting are static and outlive a test, so they are put back
    // here, while the window and its navigator still exist.
    void TearDown() override
    {
        MyToast::reset();
        Navigator::setInstantTransitions(false);
    }

    // Answers, stored data and replaced machines must be in place before this call, since it
    // starts the first load. The waits use EXPECT because ASSERT can't be used in a function that
    // returns a value; if the centre never appears, the result is null.
    NotificationsMain *open()
    {
        NotificationsSetup setup;
        setup.categories = categories;
        setup.list = list;
        setup.calls = RepositoryNotificationCalls::over(repository, [this] { return readAll; });
        setup.shell = shell;
        auto *tab = new NotificationsTab(setup);
        window.layout()->addWidget(tab);
        EXPECT_TRUE(waitUntil([&] { return tab->centre() != nullptr; }));
        MyToast::reset();
        // The toast needs the navigator inside the tab, which exists only once the tab has been
        // built.
        MyToast::create(tab->findChild<Navigator *>());
        NotificationsMain *centre = tab->centre();
        EXPECT_TRUE(backend.waitUntilQuiet());
        // A quiet backend has answered, but the machines and widgets still need the event loop to
        // take the answers in.
        spin(50);
        return centre;
    }

    // The texts of the toast shown now (waiting a little for one).
    QStringList toastTexts()
    {
        // Stays empty when no toast appears in time, so the caller's contains() check fails
        // instead of reading a null toast.
        QStringList shown;
        if (!waitUntil([] { return MyToast::current() != nullptr; }, 3000))
            return shown;
        for (QLabel *label : MyToast::current()->findChildren<QLabel *>())
            shown << label->text();
        return shown;
    }

    QStringList tabLabels(NotificationsMain *centre)
    {
        QStringList labels;
        for (int i = 0; i < centre->tabBar()->count(); ++i)
            labels << centre->tabBar()->tabText(i);
        return labels;
    }

    // Null when the row has no widget at the moment or the widget isn't a card, so callers check
    // it before use.
    NotificationCard *card(NotificationsMain *centre, int index)
    {
        return qobject_cast<NotificationCard *>(centre->list()->rowWidget(index));
    }

    // Members are destroyed in reverse order: the window with its tab goes first, then the
    // machines, repositories and client, and the backend they talk to goes last.
    FakeBackend backend;
    std::shared_ptr<HttpClient> http;
    // Shared by both machines and kept when a test builds new ones, which is how a restart with
    // stored data is played through.
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    std::shared_ptr<NotificationRepository> repository;
    std::shared_ptr<ReadAllNotificationRepository> readAll;
    std::shared_ptr<CentreShellStandIn> shell = std::make_shared<CentreShellStandIn>();
    std::shared_ptr<NotificationCategoryBloc> categories;
    std::shared_ptr<AllNotificationsBloc> list;
    QWidget window;
};

} // namespace zara::test
