// A task's information sheet and its processing form as a person uses them, over the real task
// repository and option lists on the fake backend and a shell that records what it is asked:
// the progress bar's looks, the blocks, the rights of the chip and the pencil, the bus updates,
// the processing checks and the exact body sent, and screenshots.
#include "task_forms_fixture.h"
#include "tasks/screens/task_information.h"
#include "tasks/screens/task_progress.h"
#include "tasks/screens/task_updating.h"
#include "ui/buttons/box_button.h"
#include "ui/html/my_html_widget.h"

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;

namespace {

// Beyond the table, two resized bars show how the look becomes a label position.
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
    // Neighbouring rows sit on both sides of each colour change (29 and 30, 49 and 50, 79 and 80,
    // 99 and 100), so a threshold moved by one fails a row. Status 5 replaces the colour only: at
    // 90 the bar is green, yet its fraction and label still follow the percent. Out of range, -1
    // reads "0%", while 120 fills just the whole bar and keeps "120%" as its label.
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
        // Printed as "30/5", this names the failing row, because an EXPECT lets the loop run on.
        const std::string where = std::to_string(c.percent) + "/" + std::to_string(c.status);
        EXPECT_DOUBLE_EQ(look.fraction, c.fraction) << where;
        EXPECT_EQ(look.fill, c.fill) << where;
        EXPECT_EQ(look.label, QString::fromLatin1(c.label)) << where;
        EXPECT_EQ(look.labelInFill, c.inFill) << where;
    }
    // The table has only -1 below zero; a second negative shows that the clamp is not tied to that
    // value.
    EXPECT_DOUBLE_EQ(TaskProgressLook::of(-7, 1).fraction, 0.0) << "never a negative fill";

    // Below 30 the label sits over the whole track, from 30 inside the fill.
    TaskProgressBar low(29, 1, 16), high(40, 1, 16);
    // The label area is measured in widget pixels, so the bars need a size first. At 200 px, 29
    // percent leaves the whole 200 to the label, and 40 percent gives 0.40 * 200 = 80.
    low.resize(200, 16);
    high.resize(200, 16);
    EXPECT_DOUBLE_EQ(low.labelArea().width(), 200);
    EXPECT_DOUBLE_EQ(high.labelArea().width(), 80);
}

TEST_F(TaskFormsTest, BlocksShowTheTaskAndTheSolutionOnlyWhenThereIsOne)
{
    // The numbers are the task's id, status and percent. The json is kept in a variable because
    // the second half of the test edits it and builds another sheet from it.
    json value = formTaskJson(125, 7, 45);
    auto *screen = new TaskInformation(formTaskOf(value), formUnit(), formUnit(), nullptr, deps());
    open(screen);
    const QStringList texts = screen->texts();
    // Joining the texts lets a fragment match inside a longer label. The check for "Solution"
    // below asks the list itself, which matches whole entries only.
    for (const char *shown :
         {"Sửa máy in", "Đang xử lý", "Content", "Máy in tầng 2 bị kẹt giấy", "Requester", "Owner",
          "Followers", "08:00 17/12/2026", "17:00 18/12/2026"})
        EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QString::fromUtf8(shown))) << shown;
    EXPECT_FALSE(texts.contains(QStringLiteral("Solution")));
    EXPECT_EQ(screen->overtimeBadge(), nullptr);
    EXPECT_EQ(screen->avatars().size(), 4) << "requester, owner and two followers";
    EXPECT_EQ(screen->progressBar()->look().label, QStringLiteral("45%"));
    saveScreenshot(&window, QStringLiteral("task_information"));

    // Links in the content open only for the web.
    auto *content = screen->findChild<MyHtmlWidget *>();
    ASSERT_NE(content, nullptr);
    for (const char *link : {"javascript:alert(1)", "file:///etc/passwd", "tel:0901234567"})
        EXPECT_FALSE(content->tapUrl(QUrl(QString::fromLatin1(link)))) << link;

    // A tap on a person opens the profile.
    click(screen->avatars().first());
    // Comparing the whole list also shows that one tap asks for one profile.
    EXPECT_EQ(shell->profiles, QList<int>{7});

    // With QLabel's default AutoText a name like this would be taken for rich text, which is why
    // the label's format is checked and not just its words.
    value["info"]["name"] = "<img src=\"https://example.com/x.png\">Sửa";
    value["info"]["solution"] = "<b>Đã thay trục cuốn</b>";
    value["info"]["is_overtime"] = true;
    // The open sheet was built from a task parsed before these edits, so a new one is needed to
    // show them.
    auto *second = new TaskInformation(formTaskOf(value), formUnit(), formUnit(), nullptr, deps());
    open(second);
    EXPECT_TRUE(second->texts().contains(QStringLiteral("Solution")));
    auto *name = second->findChild<QLabel *>(QStringLiteral("TaskName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->textFormat(), Qt::PlainText) << "a name is never markup";
    EXPECT_TRUE(
        second->texts().join(QLatin1Char('|')).contains(QStringLiteral("Đã thay trục cuốn")));
    ASSERT_NE(second->overtimeBadge(), nullptr);
    EXPECT_TRUE(second->overtimeBadge()->styleSheet().contains(QStringLiteral("#138d75")))
        << "framed in the status colour";
}

// The right is switched on while the same sheet stays open, so the chip has to look it up at the
// tap and not when the sheet is built.
TEST_F(TaskFormsTest, ChipNeedsTheProcessRightThePencilDoesNot)
{
    auto *screen = new TaskInformation(formTaskOf(formTaskJson(125, 7, 45)), formUnit(), formUnit(),
                                       nullptr, deps());
    open(screen);
    click(screen->statusChip());
    EXPECT_TRUE(shell->processing.isEmpty()) << "without the right the chip does nothing";
    click(screen->pencil());
    ASSERT_EQ(shell->editing.size(), 1);

    shell->mayUpdate = true;
    click(screen->statusChip());
    // An ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(shell->processing.size(), 1);
    EXPECT_EQ(shell->processing.first().id, 125);
}

// The foreign task goes first: once the sheet has redrawn for its own id, a wrong redraw would be
// harder to tell apart.
TEST_F(TaskFormsTest, SavedCopyOfTheSameTaskRedrawsAnotherIdChangesNothing)
{
    auto *screen = new TaskInformation(formTaskOf(formTaskJson(125, 7, 45)), formUnit(), formUnit(),
                                       nullptr, deps());
    open(screen);

    shell->send(formTaskOf(formTaskJson(126, 5, 100, QStringLiteral("Việc khác"))));
    // The event loop gets time to run, so that "nothing changed" is not just a check made too
    // early.
    spin(20);
    EXPECT_EQ(screen->shownTask().info.name, QStringLiteral("Sửa máy in"));
    EXPECT_FALSE(screen->texts().contains(QStringLiteral("Việc khác")));

    shell->send(formTaskOf(formTaskJson(125, 5, 100, QStringLiteral("Sửa máy in xong"))));
    spin(20);
    EXPECT_TRUE(screen->texts().contains(QStringLiteral("Sửa máy in xong")));
    EXPECT_EQ(screen->progressBar()->look().label, QStringLiteral("100%"));
    // By percent alone 100 would be red, as in the table above; green shows that the new status
    // reached the bar together with the new percent.
    EXPECT_EQ(screen->progressBar()->look().fill, 0xFF4CAF50u) << "completed is green";
    click(screen->pencil());
    ASSERT_EQ(shell->editing.size(), 1);
    EXPECT_EQ(shell->editing.first().info.name, QStringLiteral("Sửa máy in xong"))
        << "the pencil edits the saved copy";
}

TEST_F(TaskFormsTest, ProcessingRefusesMissingOrUnchangedInputAndSendsTheExactBody)
{
    loadItems();
    // The 150 ms delay keeps the request running long enough for the second tap below to land
    // during it.
    backend.on(
        "POST", "/apiv2/v2/task/process",
        FakeResponse::json({{"success", true}, {"data", formTaskJson(125, 5, 100)}}).after(150));

    // No status: the form asks for it and scrolls to the status field.
    auto *noStatus =
        new TaskUpdating(formTaskOf(formTaskJson(125, -1, 0)), formUnit(), formUnit(), deps());
    open(noStatus);
    // The task's status of -1 counts as no choice.
    click(noStatus->updateButton());
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')),
              QStringLiteral("Please completely fill in the required fields!"));
    EXPECT_EQ(noStatus->lastScrollTarget(), noStatus->statusField());
    navigator->pop();
    spin(40);

    // The current status and nothing else: no change, nothing sent.
    auto *form =
        new TaskUpdating(formTaskOf(formTaskJson(125, 7, 45)), formUnit(), formUnit(), deps());
    open(form);
    EXPECT_EQ(form->headerText(), QStringLiteral("Update #125"));
    EXPECT_EQ(form->chosenStatus(), 7) << "the field reports the task's status";
    click(form->updateButton());
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')), QStringLiteral("No change noticed!"));
    saveScreenshot(&window, QStringLiteral("task_updating"));

    // Completed without minutes: scrolls to the duration field.
    EXPECT_TRUE(form->durationField()->input()->isReadOnly()) << "minutes only when completed";
    // The status decides whether the minutes can be typed, so this choice has to come before the
    // key clicks below; a read-only field would ignore them.
    choose(form->statusField(), QStringLiteral("Completed"));
    EXPECT_FALSE(form->durationField()->input()->isReadOnly());
    click(form->updateButton());
    takeToast();
    EXPECT_EQ(form->lastScrollTarget(), form->durationField());
    // The count covers all three refused taps: no status, no change, and completed without
    // minutes.
    EXPECT_EQ(backend.requests().size(), 0);

    keyClicks(form->durationField()->input(), QStringLiteral("90"));
    keyClicks(form->solutionField()->area(), QStringLiteral("Đã thay trục"));
    spin(10);
    // Moving away from the completed status keeps the minutes, read-only, and still sends them.
    choose(form->statusField(), QStringLiteral("Processing"));
    EXPECT_TRUE(form->durationField()->input()->isReadOnly());
    EXPECT_EQ(form->durationField()->text(), QStringLiteral("90"));
    // Two taps while the request runs send one request.
    click(form->updateButton());
    click(form->updateButton());
    ASSERT_TRUE(backend.waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] { return !shell->announced.isEmpty(); }));
    // Counted only after the answer has been announced, so a second request would have had time to
    // show up.
    EXPECT_EQ(backend.requests().size(), 1);
    const QList<FormPart> parts = formParts(backend.lastRequest());
    // The list comparison fixes the order of the parts as well as their names.
    EXPECT_EQ(partNames(parts),
              (QList<QByteArray>{"id", "id_status", "content", "duration", "name", "id_receiver",
                                 "id_priority", "id_task_group", "is_overtime"}));
    EXPECT_EQ(partValue(parts, "id"), "125");
    EXPECT_EQ(partValue(parts, "id_status"), "7");
    EXPECT_EQ(partValue(parts, "content"), QStringLiteral("Đã thay trục").toUtf8());
    EXPECT_EQ(partValue(parts, "duration"), "90");
    // The fields that this form does not edit are still part of the body, with empty values.
    for (const QByteArray name :
         {"name", "id_receiver", "id_priority", "id_task_group", "is_overtime"})
        EXPECT_EQ(partValue(parts, name), "") << name.constData();
    // The form sent status 7 and the backend answered with 5, so what is announced is the server's
    // copy of the task and not the form's input.
    EXPECT_EQ(shell->announced.first().info.status.id, 5);
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')),
              QStringLiteral("Task has been updated successfully."));
}

// The server's refusal must leave the user able to try again with the typed minutes.
TEST_F(TaskFormsTest, ProcessingFailureKeepsTheFormAndItsInput)
{
    loadItems();
    backend.on("POST", "/apiv2/v2/task/process", FakeResponse::json({{"success", false}}, 500));
    auto *form =
        new TaskUpdating(formTaskOf(formTaskJson(125, 5, 100)), formUnit(), formUnit(), deps());
    open(form);
    // A completed task is sent whenever it carries minutes, even with its status unchanged.
    keyClicks(form->durationField()->input(), QStringLiteral("30"));
    click(form->updateButton());
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')), QStringLiteral("Unachievable!"));
    // The form has to leave its busy state after a failure too.
    ASSERT_TRUE(waitUntil([&] { return !form->isBusy(); }));
    // Open sheets redraw from announced tasks, so announcing here would show them a change that
    // the server refused.
    EXPECT_TRUE(shell->announced.isEmpty());
    EXPECT_EQ(form->durationField()->text(), QStringLiteral("30"));
    EXPECT_TRUE(form->isVisible()) << "the form stays open";
}

} // namespace
