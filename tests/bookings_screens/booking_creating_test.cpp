// The reservation form as a person sees it: the first restaurant and status chosen at once, the
// hall and the tables that follow, the rounded time with its toast, the tables kept for another
// time only where they are free, validation that scrolls to what is missing, one request however
// often Create is pressed, the body it sends, the launcher's sheet; and a screenshot with tables
// chosen.
#include "bookings/screens/booking_creating.h"
#include "bookings/screens/booking_screens.h"
#include "bookings/screens/tables_selector.h"
#include "bookings_screens/booking_screens_fixture.h"
#include "shared_screens/feature_placeholder.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "support/multipart_parts.h"
#include "ui/buttons/box_button.h"
#include "ui/forms/normal_text_field.h"
#include "ui/sheets/modal_sheet_route.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTimeEdit>

using namespace zara;
using namespace zara::bookings;
using namespace zara::test;
using nlohmann::json;

namespace {

// The lists the form asks for are answered here before a test starts, so a test replaces only the
// answer it is about. The halls answer is the same for both restaurants.
class BookingCreatingTest : public BookingScreensTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first: it builds the window, the navigator and the toasts, and
        // stands the clock at 17 December 2026, 14:10, on which the expected dates below rest.
        BookingScreensTest::SetUp();
        backend.on("GET", "/apiv2/v2/booking/get-statuses",
                   FakeResponse::json({{"data", {{{"id", 2}, {"name", "Đã xác nhận"}}}}}));
        backend.on("GET", "/apiv2/v2/booking/get-restaurants",
                   FakeResponse::json({{"data",
                                        {{{"id", "R1"}, {"name", "Sen Vàng"}},
                                         {{"id", "R2"}, {"name", "Biển Xanh"}}}}}));
        backend.on("GET", "/apiv2/v2/booking/get-halls",
                   FakeResponse::json({{"data", {{{"id", 11}, {"name", "Sảnh Hoa Sen"}}}}}));
        setTables({5, 2, 9, 4});
    }

    // Sets what the available-tables route answers from now on. A second call replaces the first
    // answer, but a form on screen sees the change only when it asks again.
    void setTables(const QList<int> &ids)
    {
        json tables = json::array();
        for (int id : ids)
            tables.push_back({{"id", id}, {"name", "Bàn " + std::to_string(id)}});
        backend.on("GET", "/apiv2/v2/booking/get-available-tables",
                   FakeResponse::json({{"data", tables}}));
    }

    // A form opened with the options loaded, as the home page leaves them.
    BookingCreating *openForm()
    {
        // The blocs are made on the first call of deps(), so without this line items would still
        // be null on the next one.
        deps();
        items->add(GetBookingItemsEvent{});
        EXPECT_TRUE(
            waitUntil([&] { return std::holds_alternative<BookingItemsLoaded>(items->state()); }));
        // The test does not delete the form: open() hands it to a page route.
        auto *form = new BookingCreating(deps(), {});
        open(form);
        EXPECT_TRUE(waitUntil([&] { return form->restaurantId().has_value(); }));
        // The halls are asked for only once a restaurant is chosen, so the two waits follow that
        // order. After the second, the halls request has been answered and is still the last one
        // the backend saw.
        EXPECT_TRUE(waitUntil([&] { return !form->hallField()->isHidden(); }));
        return form;
    }

    // Chooses hall 11, the only one the backend offers, and waits until the bloc holds the given
    // number of tables. A failed ASSERT here leaves only this helper, so the calling test still
    // goes on.
    void chooseHallAndWait(BookingCreating *form, int tables)
    {
        form->chooseHall(11);
        ASSERT_TRUE(waitUntil([&] {
            return form->tablesSelector() && bookingItemsOf(items->state()).tables.size() == tables;
        }));
        // The wait above looks at the bloc's state; these extra turns give the form time to follow
        // it.
        spin(20);
    }

    // Replaces the field's text. Inserted in one go, "8x" would be refused as a whole by a digits
    // validator; typed singly, the 8 stays and only the x is dropped.
    void typeInto(NormalTextField *field, const QString &text)
    {
        field->input()->setFocus();
        field->input()->clear();
        // One character at a time, as typed: the field's validator sees each.
        for (const QChar ch : text)
            field->input()->insert(QString(ch));
    }
};

} // namespace

TEST_F(BookingCreatingTest, OpensAtTomorrowRoundedWithTheFirstOptionsChosen)
{
    struct Case
    {
        QTime now;
        QDateTime shown;
    };
    // Tomorrow is counted from 17 December and then rounded to the half hour: 14:10 goes down to
    // 14:00 and 14:20 up to 14:30. 23:50 goes up past midnight, which moves the date from the 18th
    // to the 19th.
    const Case cases[] = {
        {QTime(14, 10), QDateTime(QDate(2026, 12, 18), QTime(14, 0))},
        {QTime(14, 20), QDateTime(QDate(2026, 12, 18), QTime(14, 30))},
        {QTime(23, 50), QDateTime(QDate(2026, 12, 19), QTime(0, 0))},
    };
    for (const Case &c : cases) {
        // The clock is set before the form is built, because the form already has its date when
        // the constructor returns.
        clock.moment = QDateTime(QDate(2026, 12, 17), c.now);
        BookingCreating form(deps(), {});
        EXPECT_EQ(form.bookingDate(), c.shown) << c.now.toString().toStdString();
    }
    // The loop left the clock at 23:50; the label checked below needs 14:10 again.
    clock.moment = QDateTime(QDate(2026, 12, 17), QTime(14, 10));
    BookingCreating *form = openForm();
    EXPECT_EQ(form->dateLabel()->text(), "18/12/2026 - 14:00");
    EXPECT_EQ(*form->restaurantId(), "R1");
    EXPECT_EQ(form->idBookingStatus(), 2);
    EXPECT_EQ(backend.lastRequest().rawQuery, "id=R1") << "the first restaurant's halls at once";
    EXPECT_TRUE(form->tablesBlock()->isHidden()) << "no hall chosen yet";
}

TEST_F(BookingCreatingTest, PickedTimesAreRoundedToTheHalfHourWithATellingToast)
{
    struct Case
    {
        QDate date;
        QTime time;
        QDateTime stored;
        QString toast; // empty: none
    };
    // The cases stand on the edges of the rounding. Minutes 7 and 44 fall back to 10:00 and 10:30,
    // while 15 and 45 go up to 10:30 and 11:00. 23:50 on 31 December carries over into the next
    // day, month and year. A time already on the half-hour grid stays as it is and raises no
    // toast.
    const Case cases[] = {
        {QDate(2026, 12, 20), QTime(10, 7), QDateTime(QDate(2026, 12, 20), QTime(10, 0)),
         "Thời gian đã được làm tròn thành 10:00."},
        {QDate(2026, 12, 20), QTime(10, 15), QDateTime(QDate(2026, 12, 20), QTime(10, 30)),
         "Thời gian đã được làm tròn thành 10:30."},
        {QDate(2026, 12, 20), QTime(10, 44), QDateTime(QDate(2026, 12, 20), QTime(10, 30)),
         "Thời gian đã được làm tròn thành 10:30."},
        {QDate(2026, 12, 20), QTime(10, 45), QDateTime(QDate(2026, 12, 20), QTime(11, 0)),
         "Thời gian đã được làm tròn thành 11:00."},
        {QDate(2026, 12, 31), QTime(23, 50), QDateTime(QDate(2027, 1, 1), QTime(0, 0)),
         "Thời gian đã được làm tròn thành 00:00."},
        {QDate(2026, 12, 20), QTime(10, 0), QDateTime(QDate(2026, 12, 20), QTime(10, 0)), ""},
    };
    BookingCreating *form = openForm();
    // A hall has to be chosen first: the request for tables, which the loop waits for after each
    // new time, belongs to a hall.
    chooseHallAndWait(form, 4);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.time.toString().toStdString());
        // Picking runs through two dialogs, the date and then the time, and openDialog() gives
        // whichever is showing. It is therefore asked again at each step rather than kept in a
        // variable.
        form->pickTime();
        ASSERT_TRUE(form->openDialog());
        auto *calendar = form->openDialog()->findChild<QCalendarWidget *>();
        ASSERT_TRUE(calendar);
        EXPECT_EQ(calendar->minimumDate(), QDate(2026, 12, 17)) << "from today";
        EXPECT_EQ(calendar->maximumDate(), QDate(2028, 1, 1)) << "to 1 January after next";
        calendar->setSelectedDate(c.date);
        form->openDialog()->accept();
        // The time dialog comes up in a later turn of the event loop. Looking for its QTimeEdit
        // tells it apart from the calendar dialog that was just accepted.
        ASSERT_TRUE(waitUntil(
            [&] { return form->openDialog() && form->openDialog()->findChild<QTimeEdit *>(); }));
        form->openDialog()->findChild<QTimeEdit *>()->setTime(c.time);
        // Counted before the accept, since the request may go out during it; a count taken
        // afterwards could include it already, and the wait below would run out.
        const int before = backend.requests().size();
        form->openDialog()->accept();
        EXPECT_EQ(form->bookingDate(), c.stored);
        // takeToast() also clears the toast it has read. The last case, which expects none, would
        // otherwise find the one left by the case before it.
        if (c.toast.isEmpty())
            EXPECT_EQ(MyToast::current(), nullptr);
        else
            EXPECT_TRUE(takeToast().contains(c.toast));
        ASSERT_TRUE(waitUntil([&] { return backend.requests().size() > before; }))
            << "the tables of the new time are asked for";
        // The query is compared in its encoded form, with a plus between date and time and %3A for
        // the colon. The quotes keep both literal in the Qt format, so the first case gives
        // 2026-12-20+10%3A00.
        const QByteArray when = c.stored.toString("yyyy-MM-dd'+'HH'%3A'mm").toLatin1();
        EXPECT_TRUE(backend.lastRequest().rawQuery.endsWith("datetime=" + when))
            << backend.lastRequest().rawQuery.constData();
    }
}

TEST_F(BookingCreatingTest, TablesChosenForAnotherTimeStayOnlyWhereTheyAreFree)
{
    BookingCreating *form = openForm();
    chooseHallAndWait(form, 4);
    // The tables carry only an id, with an empty name and hall, which is enough because the form
    // keeps the choice as ids.
    for (int id : {5, 2, 9})
        form->tablesSelector()->pickTable(Table{id, QString(), Hall{}});
    EXPECT_EQ(form->tableIds(), (QList<int>{5, 2, 9}));
    saveScreenshot(form, QStringLiteral("booking_form_tables"));

    // Table 2 is no longer free and the rest come in another order. From the choice 5, 2, 9 the
    // form must keep 5, 9: the order of choosing, not the backend's 9, 4, 5.
    setTables({9, 4, 5});
    form->pickTime();
    // Cancelling the date does not end the pick; the time dialog still follows.
    form->openDialog()->reject();
    ASSERT_TRUE(waitUntil(
        [&] { return form->openDialog() && form->openDialog()->findChild<QTimeEdit *>(); }));
    form->openDialog()->reject();
    EXPECT_EQ(MyToast::current(), nullptr) << "a cancelled pick rounds nothing";
    // The tables are asked for again although both dialogs were cancelled and the time is
    // unchanged. A size of three marks the new answer, as the first one had four.
    ASSERT_TRUE(waitUntil([&] { return bookingItemsOf(items->state()).tables.size() == 3; }));
    // A selector takes over the earlier ids after its first frame, so its chosenIds() could still
    // be empty without these turns.
    spin(20);
    EXPECT_EQ(form->tableIds(), (QList<int>{5, 9}));
    ASSERT_TRUE(form->tablesSelector());
    EXPECT_EQ(form->tablesSelector()->chosenIds(), (QList<int>{5, 9}));

    // Another hall, or another restaurant, starts the tables over.
    form->chooseHall(11);
    // Choosing hall 11 a second time counts as a new choice too, and it empties the tables at
    // once, before any answer comes.
    EXPECT_TRUE(form->tableIds().isEmpty());
    form->tablesSelector();
    form->chooseRestaurant(QStringLiteral("R2"));
    // The hall goes along with the restaurant, and the tables go along with the hall.
    EXPECT_FALSE(form->hallId().has_value());
    EXPECT_TRUE(form->tableIds().isEmpty());
}

TEST_F(BookingCreatingTest, ValidationScrollsToTheFirstMissingFieldAndCreateSendsOnce)
{
    BookingCreating *form = openForm();
    form->startCreating();
    EXPECT_TRUE(takeToast().contains("Vui lòng điền đầy đủ vào các mục bắt buộc!"));
    EXPECT_TRUE(form->isValidated());
    EXPECT_TRUE(form->isCustomerExpanded()) << "no customer: its details open";

    customers::Customer guest;
    guest.id = 57;
    guest.name = QStringLiteral("Nguyễn Ngọc Anh");
    guest.phone = {QStringLiteral("0903456789")};
    form->chooseCustomer(guest);
    auto *arrow = form->findChild<QLabel *>(QStringLiteral("BookingCustomerArrow"));
    ASSERT_TRUE(arrow);
    // A tap on the arrow folds the customer's details away and leaves the summary, where the phone
    // label is looked up next.
    bookingTap(arrow);
    EXPECT_FALSE(form->isCustomerExpanded());
    // The fixture masks with 3 and -3, which leaves the first three and the last three digits of
    // 0903456789 and puts four stars between them. Only the label is masked: the request at the
    // end of this test carries the full number.
    auto *phone = form->findChild<QLabel *>(QStringLiteral("BookingCustomerPhone"));
    ASSERT_TRUE(phone) << "the summary shows the phone";
    EXPECT_EQ(phone->text(), "090****789") << "masked by the account's rule";
    // One press of Create with something still missing. The target is a function so that the
    // widget is looked up after the press and not while the list of steps is being built.
    struct Step
    {
        const char *name;
        std::function<void()> fill; // what the person fills before pressing Create
        std::function<QWidget *()> target;
    };
    // The order matters, since each step builds on what the earlier ones filled in, and the scroll
    // target moves down the form with them. The first step fills nothing and stops at the hall;
    // the last one completes the guests with "8x", of which only the 8 stays, and so stops at the
    // hours.
    const Step steps[] = {
        {"the hall", [] {}, [&] { return static_cast<QWidget *>(form->hallField()); }},
        {"the tables", [&] { chooseHallAndWait(form, 4); }, [&] { return form->tablesBlock(); }},
        {"the guests",
         [&] {
             form->tablesSelector()->pickTable(Table{5, QString(), Hall{}});
         },
         [&] { return static_cast<QWidget *>(form->guestNumberField()); }},
        {"emptied guests count as missing",
         [&] {
             typeInto(form->guestNumberField(), QStringLiteral("8"));
             // The field held a valid 8 a moment ago. The form must go by the text as it is now,
             // not by the last number it was given.
             form->guestNumberField()->input()->backspace();
         },
         [&] { return static_cast<QWidget *>(form->guestNumberField()); }},
        {"the hours", [&] { typeInto(form->guestNumberField(), QStringLiteral("8x")); },
         [&] { return static_cast<QWidget *>(form->lastHourField()); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.fill();
        form->startCreating();
        // takeToast() clears the toast, so each step has to raise its own.
        EXPECT_TRUE(takeToast().contains("Vui lòng điền đầy đủ vào các mục bắt buộc!"));
        EXPECT_EQ(form->lastScrollTarget(), step.target());
    }
    EXPECT_EQ(form->guestNumberField()->input()->text(), "8") << "digits only";

    // The hours were the last thing missing, so from here on Create goes through.
    typeInto(form->lastHourField(), QStringLiteral("2"));
    backend.on("POST", "/apiv2/v2/booking/create",
               FakeResponse::json({{"data", fullBookingJson(601)}}));
    // Counts the POSTs of the whole test. The single one expected below therefore also shows that
    // the presses refused by validation sent nothing.
    const auto posts = [&] {
        int n = 0;
        for (const CapturedRequest &r : backend.requests())
            n += r.method == "POST";
        return n;
    };
    // Three presses follow one another with no turn of the event loop between them, so the second
    // and third come before the first has its answer.
    bookingTap(form->createButton());
    form->startCreating();
    bookingTap(form->createButton());
    // Waiting for this toast means the answer has arrived, so the count and the last request read
    // below are settled. The 601 comes from the booking the backend returned.
    EXPECT_TRUE(takeToast().contains("Đã tạo lịch đặt trước với mã #BK601."));
    EXPECT_EQ(posts(), 1) << "a double press sends one request";
    // The body is read from the last request, so this also needs nothing to have been sent after
    // the POST.
    const QList<FormPart> parts = formParts(backend.lastRequest());
    EXPECT_EQ(partValue(parts, "guest_number"), "8");
    EXPECT_EQ(partValue(parts, "waiting_time"), "2");
    EXPECT_EQ(partValue(parts, "customer_phone"), "0903456789");
    EXPECT_EQ(partValue(parts, "table_id[]"), "5");
    EXPECT_EQ(partValue(parts, "id_booking_status"), "2");
    // Nothing in this test touches the event choice, so this is the form's own default, sent as 0
    // rather than left out.
    EXPECT_EQ(partValue(parts, "is_event"), "0");
}

TEST_F(BookingCreatingTest, TheLauncherSheetShowsTheForm)
{
    deps();
    // showBookingCreating() takes only the page, so what the form needs reaches it through this
    // installed function.
    BookingScreens::install([this](QWidget *) { return deps(); });
    auto *page = new PlainLabel(QStringLiteral("Danh sách"));
    open(page);
    ModalSheetRoute *route = MyDashboardBottomSheet::showBookingCreating(page);
    ASSERT_TRUE(route);
    // The sheet's content may come after the route itself, so both the content and the form inside
    // it are waited for.
    ASSERT_TRUE(waitUntil([&] {
        return route->content() && route->content()->findChild<BookingCreating *>() != nullptr;
    }));
    for (QWidget *child : route->content()->findChildren<QWidget *>())
        EXPECT_EQ(dynamic_cast<FeaturePlaceholder *>(child), nullptr) << "no placeholder";
    navigator->pop();
    // Two routes are left once the sheet is gone: the home page and the list page opened above.
    ASSERT_TRUE(waitUntil([&] { return navigator->routes().size() == 2; }));
    // The installed function holds a pointer to this fixture, so it is taken out before the
    // fixture is destroyed.
    BookingScreens::uninstall();
}
