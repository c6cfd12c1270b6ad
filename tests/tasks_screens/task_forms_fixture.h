/*
 * Gives form tests a window with a navigator, a toast host, sample task data and a shell that
 * answers from plain fields and records calls. SetUp builds the window; a test then normally calls
 * loadItems, sets the shell's flags, builds a screen with deps() and shows it with open(). That
 * order matters because deps() hands over the current items pointer, which is null until the lists
 * are loaded. Requests go to the fake backend of the base fixture, while calls that would leave
 * the screen end up in the shell's lists.
 */
#pragma once

// The fixture of a task's own screens: the real task repository and option lists on the fake
// backend, a navigator in a window with toasts, and a shell that records what it is asked.
#include "support/multipart_parts.h"
#include "support/screenshots.h"
#include "tasks/screens/task_forms_shell.h"
#include "tasks/task_backend_test.h"
#include "tasks/task_calls.h"
#include "tasks/task_items_bloc.h"
#include "ui/forms/normal_text_field.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"
#include "ui/ui_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zara::test {

using nlohmann::json;
using tasks::TaskFormsDeps;
using tasks::TaskFormsShell;
using tasks::TaskItemsBloc;

// Sizes pass through unscaled, so 10 stays 10 whatever the window's size.
inline RelativeUnit formUnit()
{
    return [](double v) { return v; };
}

// A task in the server's shape, used both as the task a page opens on and as the answer to a save.
// The solver 9, the followers 11 and 12 and the priority 3 also occur in the lists of loadItems,
// so a form can match them. It names no group. The name is converted to UTF-8, which the JSON
// library expects.
inline json formTaskJson(int id, int status, int percent,
                         const QString &name = QStringLiteral("Sửa máy in"))
{
    return {{"id", id},
            {"info",
             {{"name", name.toStdString()},
              {"content", "<p>Máy in tầng 2 bị kẹt giấy</p>"},
              {"solution", ""},
              {"is_overtime", false},
              {"progress", {{"percent", percent}}},
              {"status", {{"id_status", status}, {"name", "Đang xử lý"}}}}},
            {"time", {{"start_at", "08:00 17/12/2026"}, {"deadline", "17:00 18/12/2026"}}},
            {"users",
             {{"requester", {{"id", 7}, {"full_name", "Lê Văn An"}}},
              {"solver", {{"id", 9}, {"full_name", "Trần Bình"}}},
              {"related", json::array({{{"id", 11}, {"full_name", "Ngô Chi"}},
                                       {{"id", 12}, {"full_name", "Phạm Dũng"}}})}}},
            {"priority", {{"id", 3}, {"name", "Cao"}}}};
}

// Goes through the JSON reader rather than filling a Task by hand, so a test's task and a served
// answer come from the same data.
inline Task formTaskOf(const json &value)
{
    return fromJson<Task>(value);
}

// The shell's side as a test sees it.
class RecordingFormsShell final : public TaskFormsShell
{
public:
    QMetaObject::Connection listenUpdated(QObject *context,
                                          std::function<void(const Task &)> listener) override
    {
        // The context is kept as a QPointer, which turns null when the object dies; send() uses
        // that to skip its listener.
        listeners.push_back({QPointer<QObject>(context), std::move(listener)});
        // There is no signal behind this, so an empty connection is returned. Disconnecting it has
        // no effect, and a listener ends with its context.
        return {};
    }
    void announceUpdated(const Task &task) override { announced << task; }
    void announceCreated(int ticketId, const Task &task) override
    {
        created.push_back({ticketId, task});
    }
    bool canCreateTicket() const override { return mayCreateTicket; }
    bool canListTicket() const override { return mayListTicket; }
    // Opens nothing: it notes which action was asked for and keeps the callback, so the test can
    // answer later through onTicketChosen. A later request replaces the stored one.
    void pickTicket(QWidget *, std::function<void(const tasks::TaskTicketRef &)> onTicket) override
    {
        ticketAsked = QStringLiteral("pick");
        onTicketChosen = std::move(onTicket);
    }
    void createTicket(QWidget *,
                      std::function<void(const tasks::TaskTicketRef &)> onTicket) override
    {
        ticketAsked = QStringLiteral("create");
        onTicketChosen = std::move(onTicket);
    }
    bool canUpdateTask() const override { return mayUpdate; }
    // User 9 is also among the owners served by loadItems, so the signed-in user can be found in
    // the receiver list.
    int signedInUserId() const override { return 9; }
    void showTaskUpdating(QWidget *, const Task &task) override { processing << task; }
    void showTaskEdit(QWidget *, const Task &task) override { editing << task; }
    void showUserDetail(QWidget *, const User &user) override { profiles << user.id; }

    // Plays an update of a task from elsewhere: listeners are called directly and in the order
    // they were added, except those whose context is gone.
    void send(const Task &task)
    {
        for (auto &[context, listener] : listeners) {
            if (context)
                listener(task);
        }
    }

    std::vector<std::pair<QPointer<QObject>, std::function<void(const Task &)>>> listeners;
    // The rights start switched off, so a test turns on what it needs before opening its screen.
    bool mayUpdate = false;
    bool mayCreateTicket = false;
    bool mayListTicket = false;
    std::vector<std::pair<int, Task>> created;
    QString ticketAsked;
    // The callback of the latest pick or create request. It is empty until one was made, so check
    // ticketAsked before calling it.
    std::function<void(const tasks::TaskTicketRef &)> onTicketChosen;
    QList<Task> announced;
    QList<Task> processing;
    QList<Task> editing;
    QList<int> profiles;
};

class TaskFormsTest : public TaskBackendTest
{
protected:
    void SetUp() override
    {
        AppFonts::load();
        // This switch is static and outlives the test, which is why TearDown turns it off again.
        Navigator::setInstantTransitions(true);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options options;
        // The home route lies under the tested screen, so popping that screen leaves the navigator
        // with something to show.
        options.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new PlainLabel(QStringLiteral("Trang chủ")));
        };
        navigator = new Navigator(options);
        layout->addWidget(navigator);
        window.resize(430, 932);
        window.show();
        // Clears what may be left of an earlier toast host before a new one is created on this
        // test's navigator.
        MyToast::reset();
        MyToast::create(navigator);
        spin(20);
    }
    void TearDown() override
    {
        // Runs while the window and its navigator still exist, since the members are destroyed
        // after TearDown.
        MyToast::reset();
        Navigator::setInstantTransitions(false);
    }

    // Builds a fresh set for the screen about to open, with the real repository behind the calls.
    // The language is English, which is why the tests expect English messages although the data is
    // Vietnamese.
    TaskFormsDeps deps()
    {
        TaskFormsDeps made;
        made.calls = tasks::RepositoryTaskCalls::over(repository);
        made.items = items;
        made.shell = shell;
        made.language = LanguageType::en;
        return made;
    }

    // Loads the option lists from the backend: statuses 1, 5 and 7, groups 21 and 22,
    // priorities 1 and 3, owners 7, 9, 11 and 12.
    void loadItems()
    {
        // Wraps a list in the success and data envelope that the answers share.
        const auto answer = [](json data) {
            return FakeResponse::json({{"success", true}, {"data", std::move(data)}});
        };
        backend.on("GET", "/apiv2/task/get-statuses",
                   answer(json::array({{{"id_status", 1}, {"name", "Pending"}},
                                       {{"id_status", 5}, {"name", "Completed"}},
                                       {{"id_status", 7}, {"name", "Processing"}}})));
        backend.on("GET", "/apiv2/task/get-groups",
                   answer(json::array({{{"id", 21}, {"name", "Kỹ thuật"}},
                                       {{"id", 22}, {"name", "Kinh doanh"}}})));
        backend.on(
            "GET", "/apiv2/task/get-priorities",
            answer(json::array({{{"id", 1}, {"name", "Thấp"}}, {{"id", 3}, {"name", "Cao"}}})));
        backend.on("GET", "/apiv2/feedback/get-owners",
                   answer(json::array({{{"id", 7}, {"name", "Lê Văn An"}},
                                       {{"id", 9}, {"name", "Trần Bình"}},
                                       {{"id", 11}, {"name", "Ngô Chi"}},
                                       {{"id", 12}, {"name", "Phạm Dũng"}}})));
        // A new bloc per call: screens opened earlier keep the one they were given, and a repeated
        // call loads the lists again.
        items = std::make_shared<TaskItemsBloc>(repository);
        items->add(tasks::GetTaskItemsEvent{});
        ASSERT_TRUE(waitUntil(
            [&] { return std::holds_alternative<tasks::TaskItemsLoaded>(items->state()); }));
        // Drops the four list requests, so a test's request counts start at zero.
        backend.clearRequests();
    }

    // Pushing yields a result that arrives when the route is popped. It is connected to an empty
    // handler instead of being awaited, so the test goes on while the screen is open.
    void open(QWidget *screen)
    {
        auto pushing = navigator->push(new PageRoute(screen));
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        spin(80);
    }

    // Waits up to two seconds for a toast and returns its non-empty label texts, or an empty list
    // if none came. The host is then reset and created again, so the next call cannot read the
    // same toast twice.
    QStringList takeToast()
    {
        QStringList texts;
        waitUntil([] { return MyToast::current() != nullptr; }, 2000);
        if (QWidget *card = MyToast::current()) {
            for (auto *label : card->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    texts << label->text();
        }
        MyToast::reset();
        MyToast::create(navigator);
        return texts;
    }

    // Picks an entry by its visible name. The function returns void because the ASSERT macros
    // leave it with a plain return; a name that is not in the list gives index -1 and stops here.
    static void choose(NormalTextField *field, const QString &name)
    {
        ASSERT_NE(field, nullptr);
        QComboBox *combo = field->comboBox();
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal
        // is sent by hand to reach handlers that listen for it.
        Q_EMIT combo->activated(index);
        spin(20);
    }

    QWidget window;
    // Owned by the window: adding it to the window's layout makes it a child, so it must not be
    // deleted here.
    Navigator *navigator = nullptr;
    std::shared_ptr<TaskItemsBloc> items;
    std::shared_ptr<RecordingFormsShell> shell = std::make_shared<RecordingFormsShell>();
};

} // namespace zara::test
