// The task filter: the criteria map Apply builds (working hours, customer keys, lists, dates),
// reopening with a map giving the same map, the query the list sends, what the rights show, the
// option lists asked again after a failure, the whole round from the list's filter button, and a
// screenshot.
#include "shared_screens/filter_button.h"
#include "support/screenshots.h"
#include "task_screens_fixture.h"
#include "tasks/screens/task_filter.h"
#include "tasks/screens/task_screens.h"
#include "tasks/screens/tasks.h"
#include "tasks/task_items_bloc.h"
#include "ui/forms/normal_text_field.h"
#include "ui/scaffold/pinned_sections.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;

namespace {

// Checks the task filter as a two-way translation between a criteria map and a screen: a map goes
// in, the controls show it, and applying hands a map back through a callback. The fixture stores
// that result in applied, which is emptied whenever a new screen is made, and keeps the screens
// alive until the test ends. Some tests skip the screen and work on TaskFilterValues or the query
// builder directly. The round from the task list runs inside a navigator instead, where applying
// also closes the sheet and reloads the list.
QVariantMap fullMap()
{
    // A work_hour of 0 is a real choice, standard hours, and has to survive the round trip; no
    // choice is expressed by leaving the key out.
    return {{QStringLiteral("id_store"), 4},
            {QStringLiteral("time_filter"), QStringLiteral("THIS_MONTH")},
            {QStringLiteral("ids_status"), QVariantList{1, 7}},
            {QStringLiteral("id_customer"), 31},
            {QStringLiteral("customer_name"), QStringLiteral("Lan Nguyen")},
            {QStringLiteral("customer_phone"), QStringLiteral("0901234567")},
            {QStringLiteral("ids_follower"), QVariantList{8}},
            {QStringLiteral("note"), QStringLiteral("máy in")},
            {QStringLiteral("ids_creator"), QVariantList{3, 8}},
            {QStringLiteral("priority"), QVariantList{2, 3}},
            {QStringLiteral("feedback_related"), 120},
            {QStringLiteral("feedback_related_name"), QStringLiteral("Printer jammed")},
            {QStringLiteral("complete_from_date"), QStringLiteral("2024-05-10")},
            {QStringLiteral("complete_to_date"), QStringLiteral("2024-05-20")},
            {QStringLiteral("export_from_date"), QStringLiteral("2024-04-01")},
            {QStringLiteral("export_to_date"), QStringLiteral("2024-04-02")},
            {QStringLiteral("work_hour"), 0}};
}

class TaskFilterTest : public TaskScreensTest
{
protected:
    // Opens a filter on the given map, outside any navigator. Clearing applied first keeps a
    // result of an earlier screen from passing for this one's. The returned pointer stays owned by
    // screens, so a test may hold several filters at once and must not delete them.
    TaskFilter *make(const QVariantMap &filter)
    {
        applied.reset();
        auto *screen = new TaskFilter(deps, filter, [this](const QVariantMap &m) { applied = m; });
        screens.push_back(std::unique_ptr<TaskFilter>(screen));
        screen->resize(500, 800);
        screen->show();
        spin(60);
        return screen;
    }

    // No value means that the callback has not run; an empty map means that it ran with no
    // criteria. Tests rely on this difference.
    std::optional<QVariantMap> applied;
    // Declared after applied and therefore destroyed before it, so the callbacks' target outlives
    // the screens. Both go before the base fixture's members.
    std::vector<std::unique_ptr<TaskFilter>> screens;
};

TEST_F(TaskFilterTest, WorkingHoursBoxesGiveOneKindAndUntickingRemovesTheKey)
{
    TaskFilter *filter = make({});
    struct Step
    {
        QCheckBox *box;
        std::optional<int> workHour;
        bool overtimeTicked;
        bool standardTicked;
    };
    // The steps build on each other on one screen: ticking standard unticks overtime, ticking
    // overtime again swaps them back, and a second click on the ticked box leaves neither.
    const Step steps[] = {
        {filter->overtimeBox(), 1, true, false},
        {filter->standardBox(), 0, false, true},
        {filter->overtimeBox(), 1, true, false},
        {filter->overtimeBox(), std::nullopt, false, false},
    };
    for (const Step &step : steps) {
        // click() toggles the box and emits its signals as a user's click would, which setChecked
        // alone would not fully do.
        step.box->click();
        const QVariantMap map = filter->values().toMap();
        // The key's presence is checked apart from its value: a missing key would read as 0
        // through toInt, and 0 is the value for standard hours.
        EXPECT_EQ(map.contains(QStringLiteral("work_hour")), step.workHour.has_value());
        if (step.workHour)
            EXPECT_EQ(map.value(QStringLiteral("work_hour")), QVariant(*step.workHour));
        EXPECT_EQ(filter->overtimeBox()->isChecked(), step.overtimeTicked);
        EXPECT_EQ(filter->standardBox()->isChecked(), step.standardTicked);
    }
}

TEST_F(TaskFilterTest, CustomerKeysFollowWhatTheCustomerCarries)
{
    struct Case
    {
        int id;
        QStringList phones;
        QStringList keys;
    };
    // An id of -1 gives no id_customer key, and a customer without phones gives no customer_phone
    // key. The expected keys are in alphabetical order because QVariantMap::keys() returns them
    // sorted.
    const Case cases[] = {
        {-1,
         {QStringLiteral("1")},
         {QStringLiteral("customer_name"), QStringLiteral("customer_phone")}},
        {31, {}, {QStringLiteral("customer_name"), QStringLiteral("id_customer")}},
        {31,
         {QStringLiteral("0901"), QStringLiteral("0902")},
         {QStringLiteral("customer_name"), QStringLiteral("customer_phone"),
          QStringLiteral("id_customer")}},
    };
    for (const Case &c : cases) {
        TaskFilterValues values;
        customers::Customer customer;
        customer.id = c.id;
        customer.name = QStringLiteral("X");
        customer.phone = c.phones;
        values.customer = customer;
        // No screen is needed here, as toMap works on the values alone. Of the phones 0901 and
        // 0902 only the first goes into the map.
        const QVariantMap map = values.toMap();
        EXPECT_EQ(map.keys(), c.keys) << c.id;
        EXPECT_EQ(map.value(QStringLiteral("customer_name")), QStringLiteral("X"));
        if (!c.phones.isEmpty())
            EXPECT_EQ(map.value(QStringLiteral("customer_phone")), c.phones.first());
    }
    // Cleared lists and untouched values give no key at all.
    TaskFilterValues cleared;
    // An emptied list counts as no criterion, so toMap must drop it rather than write an empty
    // ids_status.
    cleared.statusIds = QList<int>{};
    EXPECT_TRUE(cleared.toMap().isEmpty());
}

TEST_F(TaskFilterTest, ReopeningWithAMapShowsItAndApplyingGivesTheSameMap)
{
    TaskFilter *filter = make(fullMap());
    EXPECT_EQ(filter->customerText()->text(), QStringLiteral("Name: Lan Nguyen"));
    ASSERT_NE(filter->customerPhone(), nullptr);
    // The text joins two keys: the name comes from feedback_related_name and the code from
    // feedback_related.
    EXPECT_EQ(filter->ticketText()->text(), QStringLiteral("Name: Printer jammed\nCode: #120"));
    EXPECT_TRUE(filter->standardBox()->isChecked());
    EXPECT_FALSE(filter->overtimeBox()->isChecked());
    const QList<NormalTextField *> fields = filter->fields();
    // The checks below address the fields by position, so a new or moved field shifts them: 5 is
    // the priority, 6 the note, 7 and 8 the start and end of the completion dates.
    ASSERT_EQ(fields.size(), 11);
    EXPECT_EQ(fields.at(6)->text(), QStringLiteral("máy in"));
    // The field shows day/month/year, while the map keeps 2024-05-10.
    EXPECT_EQ(fields.at(7)->text(), QStringLiteral("10/05/2024"));
    EXPECT_EQ(fields.at(8)->text(), QStringLiteral("20/05/2024"));
    // The callback has run by the time this returns, so applied can be read without spinning.
    filter->startApplying();
    ASSERT_TRUE(applied.has_value());
    // Whole maps are compared, so a key that was lost or added on the way through the screen fails
    // the test.
    EXPECT_EQ(*applied, fullMap());

    // The trash buttons remove the customer and the ticket; Reset hands out an empty map.
    TaskFilter *again = make(fullMap());
    // The trash buttons are clicked through their QAbstractButton base, which needs no mouse
    // events or coordinates.
    static_cast<QAbstractButton *>(again->customerTrash())->click();
    static_cast<QAbstractButton *>(again->ticketTrash())->click();
    spin(20);
    again->startApplying();
    for (const char *gone : {"id_customer", "customer_name", "customer_phone", "feedback_related",
                             "feedback_related_name"})
        EXPECT_FALSE(applied->contains(QString::fromLatin1(gone))) << gone;
    // The customer takes three keys with it and the ticket two, so 12 of the 17 remain; the count
    // shows that no other criterion was lost.
    EXPECT_EQ(applied->size(), fullMap().size() - 5);
    // Reset goes through the same callback as Apply. Since make emptied applied, the comparison
    // below would fail if the callback had not run.
    make(fullMap())->resetFilters();
    EXPECT_EQ(applied, QVariantMap{});
    make({})->startApplying();
    EXPECT_EQ(applied, QVariantMap{}) << "an untouched empty filter applies nothing";
}

TEST_F(TaskFilterTest, DatesAreReadByPositionAndTheQueryRepeatsListKeys)
{
    EXPECT_EQ(TaskFilterValues::dateOf(QStringLiteral("2024-05-10")), QDate(2024, 5, 10));
    // The samples are an empty text, parts without leading zeros, a month and day out of range,
    // and letters in the places of digits. They must give no date at all.
    for (const char *bad : {"", "2024-5-1", "2024-13-40", "abcd-ef-gh"})
        EXPECT_FALSE(TaskFilterValues::dateOf(QString::fromLatin1(bad)).has_value()) << bad;
    // The query has an order of its own, beginning with id_store, whereas the map sorts by key. A
    // list gives one pair per element, so ids_status {1, 7} becomes ids_status=1&ids_status=7.
    // Spaces turn into plus signs and other letters into percent-encoded UTF-8.
    EXPECT_EQ(taskFilterQuery(fullMap()).encode(),
              QStringLiteral("id_store=4&time_filter=THIS_MONTH&ids_status=1&ids_status=7"
                             "&id_customer=31&customer_name=Lan+Nguyen"
                             "&customer_phone=0901234567&ids_follower=8&note=m%C3%A1y+in"
                             "&ids_creator=3&ids_creator=8&priority=2&priority=3"
                             "&feedback_related=120&feedback_related_name=Printer+jammed"
                             "&complete_from_date=2024-05-10&complete_to_date=2024-05-20"
                             "&export_from_date=2024-04-01&export_to_date=2024-04-02"
                             "&work_hour=0"));
    // A picked date is kept as "yyyy-MM-dd".
    TaskFilter *filter = make({});
    // The first argument picks the pair of dates and the second its end: 0 and 1 together set
    // complete_to_date, which is field 8.
    filter->setDate(0, 1, QDate(2024, 5, 10));
    EXPECT_EQ(filter->values().toMap(),
              (QVariantMap{{QStringLiteral("complete_to_date"), QStringLiteral("2024-05-10")}}));
    // The row is built again once the picker has returned.
    EXPECT_TRUE(waitUntil(
        [filter] { return filter->fields().at(8)->text() == QStringLiteral("10/05/2024"); }));
}

TEST_F(TaskFilterTest, CustomerActionsFollowTheRights)
{
    struct Case
    {
        bool create;
        bool list;
        bool barButtons;
        bool titleIcon;
    };
    // Both rights put the customer actions into the bar, a single right moves its action to an
    // icon beside the title, and without rights there is neither.
    const Case cases[] = {
        {true, true, true, false},
        {false, true, false, true},
        {true, false, false, true},
        {false, false, false, false},
    };
    for (const Case &c : cases) {
        shell->rights.createCustomer = c.create;
        shell->rights.listCustomer = c.list;
        // The map carries a customer, so the trash button is expected in every case: removing a
        // customer does not depend on the rights.
        TaskFilter *filter = make(fullMap());
        EXPECT_EQ(!filter->actionButtons().isEmpty(), c.barButtons) << c.create << c.list;
        EXPECT_EQ(filter->customerTitleIcon() != nullptr, c.titleIcon) << c.create << c.list;
        EXPECT_NE(filter->customerTrash(), nullptr) << "a customer that came in can be removed";
    }
    // Takes the rights back, so the empty texts are checked for a user who can neither create nor
    // list customers.
    shell->rights = {};
    TaskFilter *empty = make({});
    EXPECT_EQ(empty->customerText()->text(),
              QStringLiteral("No customer information yet. Please select or create a new "
                             "customer."));
    EXPECT_EQ(empty->ticketText()->text(),
              QStringLiteral("There is no ticket information yet. Please select the relevant "
                             "ticket."));
    EXPECT_EQ(empty->customerTrash(), nullptr);
    EXPECT_FALSE(empty->overtimeBox()->isChecked());
    EXPECT_FALSE(empty->standardBox()->isChecked());
}

TEST_F(TaskFilterTest, FailedOptionListsAreAskedForOnceWhenTheFilterOpens)
{
    const nlohmann::json none = {{"success", true}, {"data", nlohmann::json::array()}};
    // These lists succeed with no entries, which leaves the priorities as the single cause of the
    // failure.
    for (const char *path :
         {"/apiv2/task/get-statuses", "/apiv2/task/get-groups", "/apiv2/feedback/get-owners"})
        backend.on("GET", QString::fromLatin1(path), FakeResponse::json(none));
    const QString priorities = QStringLiteral("/apiv2/task/get-priorities");
    backend.on("GET", priorities, FakeResponse::empty(500));
    auto items = std::make_shared<TaskItemsBloc>(repository);
    // Set before the filter is made, because the filter receives deps when it is constructed.
    deps.taskItems = items;
    items->add(GetTaskItemsEvent{});
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<TaskItemsError>(items->state()); }));
    // Forgets the requests of the first load, so that those counted below come from opening the
    // filter.
    backend.clearRequests();
    make({});
    // The bloc still holds the error of the first load, so waiting for the error state alone could
    // end before anything was asked again. A request is awaited first.
    ASSERT_TRUE(backend.waitForRequests(1));
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<TaskItemsError>(items->state()); }));
    backend.waitUntilAnswered();
    // The repeated load fails as well, and the count must stay at one: a second failure does not
    // start another attempt.
    EXPECT_EQ(requestedPaths().count(priorities), 1) << "the lists are asked for once more";

    // Loaded lists are not asked for again, and the fields offer them.
    backend.on(
        "GET", priorities,
        FakeResponse::json({{"success", true}, {"data", {{{"id", 2}, {"name", "Trung bình"}}}}}));
    // The same bloc is asked again and now loads, so the next filter opens on lists that are
    // ready.
    items->add(GetTaskItemsEvent{});
    ASSERT_TRUE(waitUntil([&] { return std::holds_alternative<TaskItemsLoaded>(items->state()); }));
    backend.clearRequests();
    TaskFilter *filter = make({{QStringLiteral("priority"), QVariantList{2}}});
    // Gives an unwanted reload time to show up before the requests are checked.
    spin(60);
    EXPECT_TRUE(backend.requests().isEmpty());
    // The map holds just the id 2; the name shown is looked up in the loaded priorities.
    EXPECT_EQ(filter->fields().at(5)->text(), QStringLiteral("Trung bình"));
}

TEST_F(TaskFilterTest, TheListsFilterButtonOpensTheSheetAndAppliesItsMap)
{
    backend.on("GET", kIndex, FakeResponse::json(page({task(1), task(2)}, 1)));
    navigatorWindow();
    // The installed function captures this fixture and returns its deps when called. The uninstall
    // at the end of the test is its counterpart.
    TaskScreens::install([this] { return deps; });
    auto *list = new Tasks(deps, {});
    open(list);
    // Waiting for the end of loading, too, keeps the first page's request from being mixed up with
    // the reload after Apply.
    ASSERT_TRUE(waitUntil([list] { return list->items().size() == 2 && !list->isLoading(); }));
    FilterButton *button = list->filterButton();
    ASSERT_NE(button, nullptr);
    // The number of open routes is the measure for the sheet: one more while it is open, the same
    // number again once it has closed.
    const size_t routes = navigator->routes().size();

    // A press without a release is enough to open the sheet.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    spin(80);
    ASSERT_EQ(navigator->routes().size(), routes + 1);
    auto *filter = static_cast<TaskFilter *>(topScreen("TaskFilter"));
    ASSERT_NE(filter, nullptr);
    filter->overtimeBox()->click();
    filter->startApplying();
    // Applying closes the sheet by itself; the test pops nothing here.
    ASSERT_TRUE(waitUntil([&] { return navigator->routes().size() == routes; }));
    EXPECT_EQ(button->bubbleText(), QStringLiteral("1"));
    EXPECT_EQ(list->filter(), (QVariantMap{{QStringLiteral("work_hour"), 1}}));
    // The first request loaded the list and the second is the reload with the filter, whose
    // criteria follow the list's own parameters in the query.
    ASSERT_TRUE(backend.waitForRequests(2));
    EXPECT_TRUE(QString::fromUtf8(backend.lastRequest().rawQuery).endsWith("&work_hour=1"));

    // Reopened, the sheet shows the map; closed without Apply, nothing changes.
    QApplication::sendEvent(button, &press);
    spin(80);
    filter = static_cast<TaskFilter *>(topScreen("TaskFilter"));
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->overtimeBox()->isChecked());
    // Remembers the count, so that leaving the sheet without applying can be shown to cause no
    // reload.
    const int requests = int(backend.requests().size());
    navigator->pop();
    spin(60);
    EXPECT_EQ(list->filter(), (QVariantMap{{QStringLiteral("work_hour"), 1}}));
    EXPECT_EQ(int(backend.requests().size()), requests);
    TaskScreens::uninstall();
}

TEST_F(TaskFilterTest, Screenshot)
{
    // Both rights are on, so the picture includes the customer actions in the bar.
    shell->rights.createCustomer = true;
    shell->rights.listCustomer = true;
    shell->rule.enable = true;
    shell->rule.prefix = 3;
    shell->rule.suffix = 3;
    deps.vietnamese = true;
    TaskFilter *filter = make(fullMap());
    filter->resize(500, 900);
    saveScreenshot(filter, QStringLiteral("task_filter"), 200);
    // The sheet is taller than the window, so a second picture is taken further down.
    filter->sections()->verticalScrollBar()->setValue(500);
    saveScreenshot(filter, QStringLiteral("task_filter_scrolled"), 200);
}

} // namespace
