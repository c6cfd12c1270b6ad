// How a notification centre of 10,000 notifications scrolls: the centre shows the list stored by
// an earlier run (the list machine reads it back at creation) while offline, so nothing replaces
// it; each sample moves the list by one wheel step, lets the layout settle and paints the list
// once (offscreen). Prints the p50, p99 and worst frame against the 16 ms frame.
#include "bench_support.h"
#include "notifications/centre/all_notifications_bloc.h"
#include "notifications/centre/notification_category_bloc.h"
#include "notifications/screens/notification_shell.h"
#include "notifications/screens/notifications_main.h"
#include "platform/state_storage.h"
#include "ui/lists/lazy_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace zara;
using namespace zara::notifications;

// Fills an in-memory storage first and only then creates the list machine and the centre on top of
// it, because the machine takes its list from there. Once all rows are present, main() walks the
// list from the top in fixed steps. Each frame is timed over the scroll, settle() and a
// synchronous repaint, so the cost of building and deleting rows falls inside the sample. The
// samples are sorted at the end to read the percentiles.
constexpr int kNotifications = 10000;

// Index 0 is the newest, and each further one is 600 seconds older. Types repeat every four items
// and read marks every three, so the combinations repeat after twelve.
nlohmann::json benchNotification(int i)
{
    static const char *const types[] = {"CHAT", "INTERNAL_CHAT", "FEEDBACK", "CAMPAIGN"};
    return {{"id", i + 1},
            {"type", types[i % 4]},
            {"object", QStringLiteral("Thông báo số %1").arg(i).toStdString()},
            {"content", QStringLiteral("<p>Khách hàng <b>%1</b> vừa gửi một tin nhắn mới, vui lòng "
                                       "phản hồi sớm.</p>")
                            .arg(i)
                            .toStdString()},
            {"read", i % 3 == 0 ? 1 : 0},
            {"id_object", i},
            {"created_at", 1765900000 - i * 600}};
}

// Stands in for the application around the centre: navigation and read marks do nothing, and
// isOnline() answers false without suspending.
class OfflineShell final : public NotificationShell
{
public:
    Permissions permissions() const override { return {}; }
    void changeIndex(int) override {}
    void goToSocialChat(int) override {}
    void goToInternalChat(int) override {}
    void goToCampaign(int) override {}
    void openFeedbackDetail(QWidget *, int) override {}
    void markNotificationAsRead(const Notification &) override {}
    QCoro::Task<bool> isOnline() override { co_return false; }
};

void settle()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // processEvents() alone does not carry out deleteLater() here, as no exec() loop runs. Without
    // this line, widgets released that way would pile up and their deletion would go unmeasured.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char **argv)
{
    // A platform already set in the environment wins, so the run can also be watched on screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    auto storage = std::make_shared<MemoryStateStorage>();
    {
        nlohmann::json items = nlohmann::json::array();
        for (int i = 0; i < kNotifications; ++i)
            items.push_back(benchNotification(i));
        storage->write(QStringLiteral("AllNotificationsBloc"),
                       {{"notifications", items}, {"page", 100}, {"hasReachedMax", true}});
    }
    NotificationsSetup setup;
    setup.list = std::make_shared<AllNotificationsBloc>(nullptr, storage);
    setup.shell = std::make_shared<OfflineShell>();
    NotificationsMain centre(setup);
    centre.resize(430, 900);
    centre.show();
    bench::spinUntil([&] { return centre.items().size() == kNotifications; }, 60000);
    settle();
    std::printf("showing %lld notifications\n", static_cast<long long>(centre.items().size()));

    LazyListView *list = centre.list();
    list->setScrollOffset(0);
    settle();
    const int step = 120;
    std::vector<double> samples;
    QElapsedTimer frame;
    // The limit is read again on each pass, as it may change while rows are laid out. The cap of
    // 5,000 samples ends the walk at offset 599,880 at the latest.
    for (qint64 offset = 0; offset <= list->maxScrollOffset() && samples.size() < 5000;
         offset += step) {
        frame.start();
        list->setScrollOffset(offset);
        settle();
        list->viewport()->repaint();
        samples.push_back(frame.nsecsElapsed() / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    // Needs sorted samples and at least one of them. The position is rounded down: with 5,000
    // samples, 0.99 * 4999 = 4949.01 reads index 4949.
    const auto at = [&](double q) { return samples.at(size_t(q * (samples.size() - 1))); };
    std::printf("notification centre scroll, %zu frames over %d notifications: p50 %.2f ms, "
                "p99 %.2f ms (target 16 ms), worst %.2f ms\n",
                samples.size(), kNotifications, at(0.5), at(0.99), samples.back());
    return 0;
}
