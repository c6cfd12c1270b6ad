// The task creation form as a person uses it, over the real task repository and option lists on
// the fake backend: the starting choices, the ticket section by the user's rights, validation in
// order with its scrolling, the body sent, the pulse with the ticket's id, and a screenshot.
#include "task_forms_fixture.h"
#include "tasks/screens/task_creating.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/forms_style.h"
#include "ui/scaffold/pinned_sections.h"
#include "ui/theme/app_colors.h"

#include <QGraphicsOpacityEffect>
#include <QScrollBar>

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;

namespace {

// Opens the creation form in the fixture's navigator window, works it with clicks and key presses,
// and checks its presets, toasts, scroll targets and field colours. The request body is read back
// from the fake backend, while the recording shell supplies the user's rights and stores the
// ticket callback and the created task. Option lists have to be loaded before the form opens,
// because the form gets the list object that the fixture holds at that moment. Tests that loop
// over cases pop the form at the end of a round, so the next one starts from the home route.
class TaskCreatingTest : public TaskFormsTest
{
protected:
    TaskCreating *openForm(TaskCreating::Options options = {})
    {
        auto *form = new TaskCreating(std::move(options), deps());
        open(form);
        spin(60);
        return form;
    }

    // The values are the ticket's id, its name and its customer's id: 40 comes back as id_feedback
    // and as "Code: #40", 77 as id_customer.
    static TaskTicketRef printerTicket() { return {40, QStringLiteral("Máy in hỏng"), 77}; }
};

TEST_F(TaskCreatingTest, WithoutATicketTheFormAsksForOneAndScrollsToTheTop)
{
    // This goes before openForm: deps() copies the items pointer, and loadItems replaces that
    // pointer with a new object, so a later load would not reach an open form.
    loadItems();
    TaskCreating *form = openForm();
    // No userId is given in the options, so the receiver falls back to the shell's signedInUserId,
    // which is 9.
    EXPECT_EQ(form->receiverId(), 9) << "the signed-in user";
    EXPECT_EQ(form->priorityId(), 1) << "the first priority";
    EXPECT_EQ(form->groupId(), 21) << "the first group";
    EXPECT_EQ(form->headingButton(), nullptr) << "neither right: no way to choose a ticket";

    click(form->createButton());
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')),
              QStringLiteral("Please completely fill in the required fields!"));
    // With no ticket the target is the form itself rather than one of its fields, although name
    // and content are empty too: the ticket is checked first.
    EXPECT_EQ(form->lastScrollTarget(), form);
    EXPECT_TRUE(form->ticketText()->styleSheet().contains(QStringLiteral("244,67,54")))
        << "the ticket message turns red";
    saveScreenshot(&window, QStringLiteral("task_creating"));
    // loadItems cleared its own requests, so an empty list here means the click sent nothing.
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(TaskCreatingTest, TicketHeadingOffersWhatTheRightsAllow)
{
    struct Case
    {
        bool create;
        bool list;
        const char *button; // nullptr: none
        bool band;
    };
    // One right gives a single heading button for that action. Both rights give no heading button
    // but a band with two labels, and no rights give neither.
    const Case cases[] = {{true, false, "TaskHeadingCreateTicket", false},
                          {false, true, "TaskHeadingPickTicket", false},
                          {true, true, nullptr, true},
                          {false, false, nullptr, false}};
    for (const Case &c : cases) {
        // The form reaches this same shell object through deps(), so the flags are set before it
        // is opened.
        shell->mayCreateTicket = c.create;
        shell->mayListTicket = c.list;
        TaskCreating *form = openForm();
        const std::string where = std::to_string(c.create) + "/" + std::to_string(c.list);
        if (c.button) {
            ASSERT_NE(form->headingButton(), nullptr) << where;
            EXPECT_EQ(form->headingButton()->objectName(), QLatin1String(c.button)) << where;
        } else {
            EXPECT_EQ(form->headingButton(), nullptr) << where;
        }
        EXPECT_EQ(form->band()->findChildren<QLabel *>().size(), c.band ? 2 : 0) << where;
        if (c.band) {
            // Scrolling the band away fades its buttons into it, in step.
            window.resize(430, 400);
            // At a height of 400 the form no longer fits, which gives the scroll bar a range; the
            // event loop has to run before the new layout can be measured.
            spin(40);
            QScrollBar *bar = form->sections()->verticalScrollBar();
            const double height = form->band()->height();
            // A scroll bar clamps the value to its maximum, so the offset reached may be smaller
            // than the band's height. The checks below therefore read bar->value() back.
            bar->setValue(int(height));
            spin(10);
            ASSERT_GT(bar->value(), 0) << where;
            for (QLabel *button : form->band()->findChildren<QLabel *>()) {
                auto *fade = qobject_cast<QGraphicsOpacityEffect *>(button->graphicsEffect());
                ASSERT_NE(fade, nullptr);
                // Opacity falls linearly with the part of the band scrolled away: 40 of a 100 high
                // band gives 0.6, and from the full height on it stays at 0.
                EXPECT_NEAR(fade->opacity(), 1.0 - std::min(1.0, bar->value() / height), 0.01);
                EXPECT_LT(fade->opacity(), 1.0);
            }
            // Back to the size from SetUp, so that the next case is not measured in the short
            // window.
            window.resize(430, 932);
        }
        navigator->pop();
        spin(20);
    }

    // A picked ticket is shown by name and code.
    shell->mayListTicket = true;
    // With the list right alone the heading button is the picking one, so the click below ends in
    // pickTicket.
    shell->mayCreateTicket = false;
    TaskCreating *form = openForm();
    click(form->headingButton());
    ASSERT_EQ(shell->ticketAsked, QStringLiteral("pick"));
    // Plays the ticket picker's answer: the shell kept the form's callback instead of opening a
    // screen. The assertion before it makes sure that a callback was stored.
    shell->onTicketChosen(printerTicket());
    EXPECT_EQ(form->ticketText()->text(), QStringLiteral("Name: <b>Máy in hỏng</b><br>Code: #40"));
}

TEST_F(TaskCreatingTest, ValidationScrollsInOrderAndOneRequestCarriesTheTicketsCustomer)
{
    loadItems();
    // The answer is held back for 150 ms so that the second click falls while the first request is
    // still under way.
    backend.on(
        "POST", "/apiv2/v2/task/create",
        FakeResponse::json({{"success", true}, {"data", formTaskJson(300, 1, 0)}}).after(150));
    TaskCreating::Options options;
    options.ticket = printerTicket();
    // A given user wins over the signed-in one, so 12 is expected rather than 9.
    options.userId = 12;
    TaskCreating *form = openForm(options);
    EXPECT_EQ(form->receiverId(), 12) << "the given user";

    keyClicks(form->nameField()->input(), QStringLiteral("Thay mực"));
    click(form->createButton());
    // Takes the refusal toast away; otherwise the last check could read it instead of the success
    // message.
    takeToast();
    EXPECT_EQ(form->lastScrollTarget(), form->contentField()) << "content is next in order";

    keyClicks(form->contentField()->area(), QStringLiteral("Hộp mực đen"));
    click(form->createButton());
    click(form->createButton());
    // The shell hears of the new task after the answer has arrived, so this wait also covers the
    // delay.
    ASSERT_TRUE(waitUntil([&] { return !shell->created.empty(); }));
    EXPECT_EQ(backend.requests().size(), 1) << "a double click sends one request";
    const QList<FormPart> parts = formParts(backend.lastRequest());
    EXPECT_EQ(partValue(parts, "id_customer"), "77");
    EXPECT_EQ(partValue(parts, "id_feedback"), "40");
    EXPECT_EQ(partValue(parts, "name"), QStringLiteral("Thay mực").toUtf8());
    EXPECT_EQ(partValue(parts, "note"), QStringLiteral("Hộp mực đen").toUtf8());
    EXPECT_EQ(partValue(parts, "id_receiver"), "12");
    // Priority and group were not touched: 1 and 21 are the first entries of the served lists.
    EXPECT_EQ(partValue(parts, "id_priority"), "1");
    EXPECT_EQ(partValue(parts, "id_task_group"), "21");
    EXPECT_EQ(partValue(parts, "is_overtime"), "0");
    // The pair joins the ticket the form was opened on, 40, with the id from the served answer,
    // 300.
    EXPECT_EQ(shell->created.front().first, 40);
    EXPECT_EQ(shell->created.front().second.id, 300);
    EXPECT_EQ(takeToast().join(QLatin1Char(' ')),
              QStringLiteral("Task has been created successfully."));
}

// On a ticket, each required value missing on its own: nothing is sent and only the missing one
// is marked.
TEST_F(TaskCreatingTest, OnATicketEachRequiredValueAloneBlocksSavingAndIsMarked)
{
    struct Case
    {
        const char *name;
        bool typeName;
        bool typeContent;
        const char *emptyList; // an option list served empty, so that nothing is preset from it
        // A pointer to the getter lets the table name a field before a form exists; it is called
        // on the form opened for that case.
        NormalTextField *(TaskCreating::*marked)() const;
    };
    const Case cases[] = {
        {"name", false, true, nullptr, &TaskCreating::nameField},
        {"content", true, false, nullptr, &TaskCreating::contentField},
        {"priority", true, true, "/apiv2/task/get-priorities", &TaskCreating::priorityField},
        {"group", true, true, "/apiv2/task/get-groups", &TaskCreating::groupField},
    };
    const QColor invalid = AppColors::of(FormsStyle::invalid);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Serves the full lists again, so the empty list of the priority case does not carry over
        // into the group case.
        loadItems();
        if (c.emptyList) {
            backend.on("GET", QString::fromLatin1(c.emptyList),
                       FakeResponse::json({{"success", true}, {"data", json::array()}}));
            // The object from loadItems already holds full lists, so a new one is loaded from the
            // emptied answer. It has to be in place before openForm copies the pointer.
            items = std::make_shared<TaskItemsBloc>(repository);
            items->add(tasks::GetTaskItemsEvent{});
            ASSERT_TRUE(waitUntil(
                [&] { return std::holds_alternative<tasks::TaskItemsLoaded>(items->state()); }));
            backend.clearRequests();
        }
        TaskCreating::Options options;
        options.ticket = printerTicket();
        options.userId = 12;
        TaskCreating *form = openForm(options);
        if (c.typeName)
            keyClicks(form->nameField()->input(), QStringLiteral("Thay mực"));
        if (c.typeContent)
            keyClicks(form->contentField()->area(), QStringLiteral("Hộp mực đen"));

        click(form->createButton());
        EXPECT_EQ(takeToast().join(QLatin1Char(' ')),
                  QStringLiteral("Please completely fill in the required fields!"));
        // Leaves time for a wrongly sent request to arrive before the list is checked.
        spin(100);
        EXPECT_TRUE(backend.requests().isEmpty());
        EXPECT_EQ(form->lastScrollTarget(), (form->*c.marked)());
        // Compares two booleans per field: the invalid frame must be there exactly when the field
        // is the marked one. The receiver is preset to 12, so it must stay unmarked in these
        // cases.
        for (auto field :
             {&TaskCreating::nameField, &TaskCreating::contentField, &TaskCreating::receiverField,
              &TaskCreating::priorityField, &TaskCreating::groupField}) {
            ASSERT_TRUE((form->*field)());
            EXPECT_EQ((form->*field)()->frameColor() == invalid, field == c.marked)
                << (form->*field)()->titleLabel()->text().toStdString();
        }
        navigator->pop();
        spin(80);
    }
}

} // namespace
