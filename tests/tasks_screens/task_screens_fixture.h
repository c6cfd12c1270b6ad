/*
 * Gives widget tests of the task screens a working set of dependencies. The fixture puts a
 * recording shell and the repository's calls into deps, which a test passes to the screen it
 * builds; requests then reach the fake backend, and announcements come in when the test calls
 * pulse(). Fixture and deps share one shell, so a right changed there is what the screen gets at
 * its next question. Static helpers build tasks and answers and read queries. Tests that open
 * pages must call navigatorWindow() before open() or topScreen(), which use the navigator it
 * creates.
 */
#pragma once

// The task list's fixture: the task logic tests' backend and repository, and a shell port that
// records what the screens ask and replays bus announcements.
#include "data/record/record.h"
#include "tasks/screens/task_screens_deps.h"
#include "tasks/task_backend_test.h"
#include "tasks/task_calls.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/route.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QPointer>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zara::test {

class FakeTaskListShell final : public tasks::TaskListShell
{
public:
    QStringList calls;
    PermissionsChecker rights;
    int userId = 3;
    HidePhoneNumberOptions rule;

    QMetaObject::Connection listen(QObject *context,
                                   std::function<void(const tasks::TaskPulse &)> f) override
    {
        // A listener's life depends on its context alone: the returned connection is empty, so
        // disconnecting it has no effect.
        m_listeners.push_back({QPointer<QObject>(context), std::move(f)});
        return {};
    }
    PermissionsChecker permissions() const override { return rights; }
    int signedInUserId() const override { return userId; }
    HidePhoneNumberOptions masking() const override { return rule; }
    void viewUserDetail(QWidget *, const User &user) override
    {
        calls << QStringLiteral("viewUserDetail %1").arg(user.id);
    }

    // Hands an announcement to every listener whose context still lives.
    void pulse(const tasks::TaskPulse &p)
    {
        // A listener may open a screen that calls listen(), which could move the vector's storage
        // during the loop. With the copy, such a newcomer gets only later announcements.
        const auto listeners = m_listeners;
        // The context is tested just before each call, so a screen destroyed by an earlier
        // listener is skipped.
        for (const auto &[context, f] : listeners)
            if (context)
                f(p);
    }

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void(const tasks::TaskPulse &)>>>
        m_listeners;
};

class TaskScreensTest : public TaskBackendTest
{
protected:
    TaskScreensTest()
    {
        shell = std::make_shared<FakeTaskListShell>();
        deps.shell = shell;
        deps.calls = tasks::RepositoryTaskCalls::over(repository);
        deps.vietnamese = false;
    }

    // Solver 8 differs from the shell's user 3, so a task is not the signed-in user's own unless a
    // test changes it.
    static Task task(int id, int percent = -1, int status = 1, int priority = 1)
    {
        Task t;
        t.id = id;
        t.info.name = QStringLiteral("Call back customer %1").arg(id);
        t.info.status.id = status;
        t.info.status.name = QStringLiteral("Status %1").arg(status);
        t.info.progress.percent = percent;
        t.priority.id = priority;
        t.priority.name = QStringLiteral("Priority %1").arg(priority);
        t.users.solver.id = 8;
        t.users.solver.fullName = QStringLiteral("Minh Tran");
        t.time.start = QStringLiteral("01/12/2026 08:00");
        t.time.deadline = QStringLiteral("05/12/2026 17:00");
        return t;
    }

    static nlohmann::json page(const QList<Task> &tasks, int totalPage)
    {
        // Made an array explicitly, because a default json value is null and an empty page has to
        // be sent as [].
        nlohmann::json data = nlohmann::json::array();
        for (const Task &t : tasks)
            data.push_back(zara::toJson(t));
        return {{"data", data}, {"meta", {{"totalPage", totalPage}}}};
    }

    static QUrlQuery queryOf(const CapturedRequest &request)
    {
        return QUrlQuery(QString::fromUtf8(request.rawQuery));
    }

    QList<CapturedRequest> listRequests() const
    {
        QList<CapturedRequest> found;
        for (const CapturedRequest &request : backend.requests())
            if (request.path == kIndex)
                found << request;
        return found;
    }

    // A window with a navigator whose first page is a label; sheets open over it.
    Navigator *navigatorWindow()
    {
        AppFonts::load();
        // This setting is global to the process; TearDown() switches it back for the next test.
        Navigator::setInstantTransitions(true);
        host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options options;
        options.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new QLabel(QStringLiteral("Home")));
        };
        navigator = new Navigator(options);
        // The layout makes host the navigator's parent, so the raw pointer is valid only as long
        // as host lives.
        layout->addWidget(navigator);
        host->resize(500, 800);
        host->show();
        spin(20);
        return navigator;
    }

    // Pushes screen as a page and lets it show.
    void open(QWidget *screen)
    {
        auto pushing = navigator->push(new PageRoute(screen));
        // Nothing here needs the page's result, so open() goes on while the page stays up.
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        spin(60);
    }

    // The widget named name in the top route's view.
    QWidget *topScreen(const char *name) const
    {
        QWidget *view = navigator->topRoute() ? navigator->topRoute()->view() : nullptr;
        if (!view)
            return nullptr;
        // findChild() searches only below the view, so the view's own name is compared first.
        return view->objectName() == QLatin1String(name)
                   ? view
                   : view->findChild<QWidget *>(QString::fromLatin1(name));
    }

    void TearDown() override { Navigator::setInstantTransitions(false); }

    std::unique_ptr<QWidget> host;
    Navigator *navigator = nullptr;

    static inline const QString kIndex = QStringLiteral("/apiv2/v2/task/index");

    std::shared_ptr<FakeTaskListShell> shell;
    tasks::TaskScreensDeps deps;
};

} // namespace zara::test
