// The task editing page as a person uses it, over the real task repository and option lists on
// the fake backend: the no-change test (followers as a set), a refused empty name, the body of
// a save and the saved task on the bus, a refused save, and a screenshot.
#include "task_forms_fixture.h"
#include "tasks/screens/task_edit.h"
#include "tasks/screens/task_overtime_switch.h"
#include "ui/buttons/box_button.h"
#include "ui/selectors/search_selector.h"
#include "ui/sheets/modal_sheet_route.h"

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;

namespace {

class TaskEditTest : public TaskFormsTest
{
protected:
    TaskEdit *openEdit()
    {
        auto *page = new TaskEdit(formTaskOf(formTaskJson(125, 7, 45)), deps());
        open(page);
        spin(60);
        return page;
    }

    // Toggles the owners at these rows of the followers' selector, then closes it.
    void toggleFollowers(TaskEdit *page, std::initializer_list<int> rows)
    {
        click(page->followersField()->typeButton());
        SearchSelector *selector = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                ModalSheetRoute *route = page->followersField()->selectorSheet();
                selector = route ? route->content()->findChild<SearchSelector *>() : nullptr;
                return selector && !selector->shown().isEmpty();
            },
            5000));
        for (int row : rows)
            selector->tap(row);
        click(selector->cancelButton());
        spin(40);
    }
};

TEST_F(TaskEditTest, FollowersCompareAsASetAndAnUntouchedFormSendsNothing)
{
    loadItems();
    TaskEdit *page = openEdit();
    ASSERT_NE(page->updateButton(), nullptr);
    saveScreenshot(&window, QStringLiteral("task_edit"));
    EXPECT_EQ(page->nameField()->text(), QStringLiteral("Sửa máy in"));
    EXPECT_TRUE(page->contentField()->text().isEmpty()) << "the old content is not loaded";

    click(page->updateButton());
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')), QStringLiteral("No change noticed!"));

    // Owners are sorted by name: Lê Văn An, Ngô Chi, Phạm Dũng, Trần Bình. Dropping Ngô Chi and
    // picking her again puts her last: the same people.
    toggleFollowers(page, {1, 1});
    EXPECT_EQ(page->followerIds(), (QList<int>{12, 11}));
    click(page->updateButton());
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')), QStringLiteral("No change noticed!"));
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(TaskEditTest, EmptyNameIsRefusedAndASaveSendsTheEditWithTheTaskStatus)
{
    loadItems();
    backend.on(
        "POST", "/apiv2/v2/task/process",
        FakeResponse::json({{"success", true}, {"data", formTaskJson(125, 7, 45)}}).after(150));
    TaskEdit *page = openEdit();
    page->nameField()->clearText();
    spin(10);
    click(page->updateButton());
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')),
              QStringLiteral("Please completely fill in the required fields!"));
    EXPECT_TRUE(page->isSubmitted());
    EXPECT_EQ(page->nameField()->frameColor(), page->groupField()->frameColor())
        << "the untouched group shows the error look as well";

    keyClicks(page->nameField()->input(), QStringLiteral("Thay máy in"));
    toggleFollowers(page, {2});
    page->overtimeSwitch()->toggle();
    click(page->updateButton());
    click(page->updateButton());
    ASSERT_TRUE(waitUntil([&] { return !shell->announced.isEmpty(); }));
    EXPECT_EQ(backend.requests().size(), 1) << "a double click sends one request";
    const QList<FormPart> parts = formParts(backend.lastRequest());
    EXPECT_EQ(partValue(parts, "id"), "125");
    EXPECT_EQ(partValue(parts, "id_status"), "7") << "the status is kept";
    EXPECT_EQ(partValue(parts, "name"), QStringLiteral("Thay máy in").toUtf8());
    EXPECT_EQ(partValue(parts, "content"), "");
    EXPECT_EQ(partValue(parts, "id_receiver"), "9");
    EXPECT_EQ(partValue(parts, "id_priority"), "3");
    EXPECT_EQ(partValue(parts, "id_task_group"), "") << "an untouched group is not changed";
    EXPECT_EQ(partValue(parts, "is_overtime"), "1");
    QList<QByteArray> followers;
    for (const FormPart &part : parts) {
        if (part.name == "id_followers[]")
            followers << part.body;
    }
    EXPECT_EQ(followers, (QList<QByteArray>{"11"}));
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')),
              QStringLiteral("Task has been updated successfully."));
}

// A refused save frees the page for another try and announces nothing.
TEST_F(TaskEditTest, ARefusedSaveFreesThePageForAnotherTry)
{
    loadItems();
    backend.on("POST", "/apiv2/v2/task/process", FakeResponse::json({{"success", false}}, 500));
    TaskEdit *page = openEdit();
    QPointer<TaskEdit> alive(page);
    keyClicks(page->nameField()->input(), QStringLiteral(" 2"));
    click(page->updateButton());
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')), QStringLiteral("Unachievable!"));
    ASSERT_TRUE(alive);
    EXPECT_FALSE(page->isBusy());
    EXPECT_FALSE(page->updateButton()->options().loading);
    EXPECT_TRUE(shell->announced.isEmpty());
    click(page->updateButton());
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 2; }));
}

} // namespace
