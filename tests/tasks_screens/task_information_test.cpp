// A task's information sheet and its processing form as a person uses them, over the real task
// repository and option lists on the fake backend and a shell that records what it is asked:
// the progress bar's looks, the blocks, the rights of the chip and the pencil, the bus updates,
// the processing checks and the exact body sent, and screenshots.
#include "support/multipart_parts.h"
#include "support/screenshots.h"
#include "tasks/screens/task_information.h"
#include "tasks/screens/task_progress.h"
#include "tasks/screens/task_screens_shell.h"
#include "tasks/screens/task_updating.h"
#include "tasks/task_backend_test.h"
#include "tasks/task_items_bloc.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"
#include "ui/ui_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;
using nlohmann::json;

namespace {

RelativeUnit unitOne()
{
    return [](double v) { return v; };
}

json taskJson(int id, int status, int percent, const QString &name = QStringLiteral("Sửa máy in"))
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

Task taskOf(const json &value)
{
    return fromJson<Task>(value);
}

// The shell's side as a test sees it.
class RecordingShell final : public TaskScreensShell
{
public:
    QMetaObject::Connection listenUpdated(QObject *context,
                                          std::function<void(const Task &)> listener) override
    {
        listeners.push_back({QPointer<QObject>(context), std::move(listener)});
        return {};
    }
    void announceUpdated(const Task &task) override { announced << task; }
    bool canUpdateTask() const override { return mayUpdate; }
    int signedInUserId() const override { return 9; }
    void showTaskUpdating(QWidget *, const Task &task) override { processing << task; }
    void showTaskEdit(QWidget *, const Task &task) override { editing << task; }
    void showUserDetail(QWidget *, const User &user) override { profiles << user.id; }

    void send(const Task &task)
    {
        for (auto &[context, listener] : listeners) {
            if (context)
                listener(task);
        }
    }

    std::vector<std::pair<QPointer<QObject>, std::function<void(const Task &)>>> listeners;
    bool mayUpdate = false;
    QList<Task> announced;
    QList<Task> processing;
    QList<Task> editing;
    QList<int> profiles;
};

class TaskInformationTest : public TaskBackendTest
{
protected:
    void SetUp() override
    {
        AppFonts::load();
        Navigator::setInstantTransitions(true);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options options;
        options.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new QLabel(QStringLiteral("Trang chủ")));
        };
        navigator = new Navigator(options);
        layout->addWidget(navigator);
        window.resize(430, 932);
        window.show();
        MyToast::reset();
        MyToast::create(navigator);
        spin(20);
    }
    void TearDown() override
    {
        MyToast::reset();
        Navigator::setInstantTransitions(false);
    }

    TaskScreensDeps deps()
    {
        TaskScreensDeps made;
        made.repository = repository;
        made.items = items;
        made.shell = shell;
        made.language = LanguageType::en;
        return made;
    }

    // Loads the option lists from the backend: statuses 1, 5 and 7.
    void loadItems()
    {
        const auto answer = [](json data) {
            return FakeResponse::json({{"success", true}, {"data", std::move(data)}});
        };
        backend.on("GET", "/apiv2/task/get-statuses",
                   answer(json::array({{{"id_status", 1}, {"name", "Pending"}},
                                       {{"id_status", 5}, {"name", "Completed"}},
                                       {{"id_status", 7}, {"name", "Processing"}}})));
        backend.on("GET", "/apiv2/task/get-groups", answer(json::array()));
        backend.on("GET", "/apiv2/task/get-priorities", answer(json::array()));
        backend.on("GET", "/apiv2/feedback/get-owners", answer(json::array()));
        items = std::make_shared<TaskItemsBloc>(repository);
        items->add(GetTaskItemsEvent{});
        ASSERT_TRUE(
            waitUntil([&] { return std::holds_alternative<TaskItemsLoaded>(items->state()); }));
        backend.clearRequests();
    }

    void open(QWidget *screen)
    {
        auto pushing = navigator->push(new PageRoute(screen));
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        spin(80);
    }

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

    static void choose(NormalTextField *field, const QString &name)
    {
        ASSERT_NE(field, nullptr);
        QComboBox *combo = field->comboBox();
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
        spin(20);
    }

    QWidget window;
    Navigator *navigator = nullptr;
    std::shared_ptr<TaskItemsBloc> items;
    std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
};

TEST(TaskProgressLookTest, FillLabelAndColourFollowThePercentAndTheCompletedStatus)
{
    struct Case
    {
        int percent;
        int status;
        double fraction;
        QRgb fill;
        const char *label;
        bool inFill;
    };
    const Case cases[] = {
        {-1, 1, 0.0, 0xFF4CAF50, "0%", false},   {29, 1, 0.29, 0xFF4CAF50, "29%", false},
        {30, 1, 0.30, 0xFFEDA863, "30%", true},  {30, 5, 0.30, 0xFF4CAF50, "30%", true},
        {49, 1, 0.49, 0xFFEDA863, "49%", true},  {50, 1, 0.50, 0xFFFC774B, "50%", true},
        {79, 1, 0.79, 0xFFFC774B, "79%", true},  {80, 1, 0.80, 0xFFC84425, "80%", true},
        {99, 1, 0.99, 0xFFC84425, "99%", true},  {100, 1, 1.0, 0xFFFF4D4D, "100%", true},
        {120, 1, 1.0, 0xFFFF4D4D, "120%", true}, {90, 5, 0.90, 0xFF4CAF50, "90%", true},
    };
    for (const Case &c : cases) {
        const TaskProgressLook look = TaskProgressLook::of(c.percent, c.status);
        const std::string where = std::to_string(c.percent) + "/" + std::to_string(c.status);
        EXPECT_DOUBLE_EQ(look.fraction, c.fraction) << where;
        EXPECT_EQ(look.fill, c.fill) << where;
        EXPECT_EQ(look.label, QString::fromLatin1(c.label)) << where;
        EXPECT_EQ(look.labelInFill, c.inFill) << where;
    }
    EXPECT_DOUBLE_EQ(TaskProgressLook::of(-7, 1).fraction, 0.0) << "never a negative fill";

    // Below 30 the label sits over the whole track, from 30 inside the fill.
    TaskProgressBar low(29, 1, 16), high(40, 1, 16);
    low.resize(200, 16);
    high.resize(200, 16);
    EXPECT_DOUBLE_EQ(low.labelArea().width(), 200);
    EXPECT_DOUBLE_EQ(high.labelArea().width(), 80);
}

TEST_F(TaskInformationTest, BlocksShowTheTaskAndTheSolutionOnlyWhenThereIsOne)
{
    json value = taskJson(125, 7, 45);
    auto *screen = new TaskInformation(taskOf(value), unitOne(), unitOne(), nullptr, deps());
    open(screen);
    const QStringList texts = screen->texts();
    for (const char *shown :
         {"Sửa máy in", "Đang xử lý", "Content", "Máy in tầng 2 bị kẹt giấy", "Requester", "Owner",
          "Followers", "08:00 17/12/2026", "17:00 18/12/2026"})
        EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(texts.contains(QStringLiteral("Solution")));
    EXPECT_EQ(screen->overtimeBadge(), nullptr);
    EXPECT_EQ(screen->avatars().size(), 4) << "requester, owner and two followers";
    EXPECT_EQ(screen->progressBar()->look().label, QStringLiteral("45%"));
    saveScreenshot(&window, QStringLiteral("task_information"));

    // A tap on a person opens the profile.
    click(screen->avatars().first());
    EXPECT_EQ(shell->profiles, QList<int>{7});

    value["info"]["solution"] = "<b>Đã thay trục cuốn</b>";
    value["info"]["is_overtime"] = true;
    auto *second = new TaskInformation(taskOf(value), unitOne(), unitOne(), nullptr, deps());
    open(second);
    EXPECT_TRUE(second->texts().contains(QStringLiteral("Solution")));
    EXPECT_TRUE(
        second->texts().join(QLatin1Char('|')).contains(QStringLiteral("Đã thay trục cuốn")));
    ASSERT_NE(second->overtimeBadge(), nullptr);
    EXPECT_TRUE(second->overtimeBadge()->styleSheet().contains(QStringLiteral("#138d75")))
        << "framed in the status colour";
}

TEST_F(TaskInformationTest, ChipNeedsTheProcessRightThePencilDoesNot)
{
    auto *screen =
        new TaskInformation(taskOf(taskJson(125, 7, 45)), unitOne(), unitOne(), nullptr, deps());
    open(screen);
    click(screen->statusChip());
    EXPECT_TRUE(shell->processing.isEmpty()) << "without the right the chip does nothing";
    click(screen->pencil());
    ASSERT_EQ(shell->editing.size(), 1);

    shell->mayUpdate = true;
    click(screen->statusChip());
    ASSERT_EQ(shell->processing.size(), 1);
    EXPECT_EQ(shell->processing.first().id, 125);
}

TEST_F(TaskInformationTest, SavedCopyOfTheSameTaskRedrawsAnotherIdChangesNothing)
{
    auto *screen =
        new TaskInformation(taskOf(taskJson(125, 7, 45)), unitOne(), unitOne(), nullptr, deps());
    open(screen);

    shell->send(taskOf(taskJson(126, 5, 100, QStringLiteral("Việc khác"))));
    spin(20);
    EXPECT_EQ(screen->shownTask().info.name, QStringLiteral("Sửa máy in"));
    EXPECT_FALSE(screen->texts().contains(QStringLiteral("Việc khác")));

    shell->send(taskOf(taskJson(125, 5, 100, QStringLiteral("Sửa máy in xong"))));
    spin(20);
    EXPECT_TRUE(screen->texts().contains(QStringLiteral("Sửa máy in xong")));
    EXPECT_EQ(screen->progressBar()->look().label, QStringLiteral("100%"));
    EXPECT_EQ(screen->progressBar()->look().fill, 0xFF4CAF50u) << "completed is green";
    click(screen->pencil());
    ASSERT_EQ(shell->editing.size(), 1);
    EXPECT_EQ(shell->editing.first().info.name, QStringLiteral("Sửa máy in xong"))
        << "the pencil edits the saved copy";
}

TEST_F(TaskInformationTest, ProcessingRefusesMissingOrUnchangedInputAndSendsTheExactBody)
{
    loadItems();
    backend.on("POST", "/apiv2/v2/task/process",
               FakeResponse::json({{"success", true}, {"data", taskJson(125, 5, 100)}}).after(150));

    // No status: the form asks for it and scrolls to the status field.
    auto *noStatus = new TaskUpdating(taskOf(taskJson(125, -1, 0)), unitOne(), unitOne(), deps());
    open(noStatus);
    click(noStatus->updateButton());
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')),
              QStringLiteral("Please completely fill in the required fields!"));
    EXPECT_EQ(noStatus->lastScrollTarget(), noStatus->statusField());
    navigator->pop();
    spin(40);

    // The current status and nothing else: no change, nothing sent.
    auto *form = new TaskUpdating(taskOf(taskJson(125, 7, 45)), unitOne(), unitOne(), deps());
    open(form);
    EXPECT_EQ(form->headerText(), QStringLiteral("Update #125"));
    EXPECT_EQ(form->chosenStatus(), 7) << "the field reports the task's status";
    click(form->updateButton());
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')), QStringLiteral("No change noticed!"));
    saveScreenshot(&window, QStringLiteral("task_updating"));

    // Completed without minutes: scrolls to the duration field.
    EXPECT_TRUE(form->durationField()->input()->isReadOnly()) << "minutes only when completed";
    choose(form->statusField(), QStringLiteral("Completed"));
    EXPECT_FALSE(form->durationField()->input()->isReadOnly());
    click(form->updateButton());
    takeToast();
    EXPECT_EQ(form->lastScrollTarget(), form->durationField());
    EXPECT_EQ(backend.requests().size(), 0);

    keyClicks(form->durationField()->input(), QStringLiteral("90"));
    keyClicks(form->solutionField()->area(), QStringLiteral("Đã thay trục"));
    spin(10);
    // Two taps while the request runs send one request.
    click(form->updateButton());
    click(form->updateButton());
    ASSERT_TRUE(backend.waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] { return !shell->announced.isEmpty(); }));
    EXPECT_EQ(backend.requests().size(), 1);
    const QList<FormPart> parts = formParts(backend.lastRequest());
    EXPECT_EQ(partValue(parts, "id"), "125");
    EXPECT_EQ(partValue(parts, "id_status"), "5");
    EXPECT_EQ(partValue(parts, "content"), QStringLiteral("Đã thay trục").toUtf8());
    EXPECT_EQ(partValue(parts, "duration"), "90");
    for (const QByteArray name :
         {"name", "id_receiver", "id_priority", "id_task_group", "is_overtime"})
        EXPECT_EQ(partValue(parts, name), "") << name.constData();
    EXPECT_EQ(shell->announced.first().info.status.id, 5);
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')),
              QStringLiteral("Task has been updated successfully."));
}

TEST_F(TaskInformationTest, ProcessingFailureKeepsTheFormAndItsInput)
{
    loadItems();
    backend.on("POST", "/apiv2/v2/task/process", FakeResponse::json({{"success", false}}, 500));
    auto *form = new TaskUpdating(taskOf(taskJson(125, 5, 100)), unitOne(), unitOne(), deps());
    open(form);
    // A completed task is sent whenever it carries minutes, even with its status unchanged.
    keyClicks(form->durationField()->input(), QStringLiteral("30"));
    click(form->updateButton());
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')), QStringLiteral("Unachievable!"));
    ASSERT_TRUE(waitUntil([&] { return !form->isBusy(); }));
    EXPECT_TRUE(shell->announced.isEmpty());
    EXPECT_EQ(form->durationField()->text(), QStringLiteral("30"));
    EXPECT_TRUE(form->isVisible()) << "the form stays open";
}

} // namespace
