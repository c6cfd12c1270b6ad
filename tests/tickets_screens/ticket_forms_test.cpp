// The new-ticket, editing and processing forms and the filter sheet, over the real repository,
// the real option-list state machine and the fake backend.
#include "shared_screens/feature_screens.h"
#include "shared_screens/filter_button.h"
#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "support/multipart_parts.h"
#include "support/screenshots.h"
#include "tickets/screens/ticket_creating.h"
#include "tickets/screens/ticket_detail.h"
#include "tickets/screens/ticket_editing_screen.h"
#include "tickets/screens/ticket_filter.h"
#include "tickets/screens/ticket_screens.h"
#include "tickets/screens/ticket_updating.h"
#include "tickets/ticket_items_bloc.h"
#include "tickets_screens/ticket_screens_fixture.h"
#include "ui/forms/forms_style.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/navigation/route.h"
#include "ui/pickers/date_wheel_sheet.h"
#include "ui/selectors/search_selector.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"
#include "ui/ui_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace zara;
using namespace zara::tickets;
using namespace zara::test;
using json = nlohmann::json;

namespace {

// Runs the ticket forms and the filter sheet end to end in a real window: a test pushes a screen
// on the navigator, works its fields and buttons, then checks the form's values, the toast, the
// calls recorded by the shell and the multipart body the fake backend captured. One
// TicketItemsBloc, loaded before a form opens, feeds the screens through deps. Picking a unit or a
// category can start further requests, so tests call settle() between such steps. The ids in the
// served lists reappear in the expected values, so the two change together. The closing test
// checks the filter's map conversion alone.
const QString kCreate = QStringLiteral("/apiv2/v2/feedback/create");
const QString kProcess = QStringLiteral("/apiv2/v2/feedback/process");
const QString kOwners = QStringLiteral("/apiv2/feedback/get-process-unit-owners");
const QString kRelated = QStringLiteral("/apiv2/feedback/get-related");
const QString kReasons = QStringLiteral("/apiv2/feedback/get-service-reasons");

// Builds the body of a list answer: idNames({{5, "Water"}}) gives {"data": [{"id": 5, "name":
// "Water"}]}. The key is a parameter because types and statuses carry their id as id_type and
// id_status.
json idNames(std::initializer_list<std::pair<int, const char *>> items, const char *key = "id")
{
    // Starting from an array keeps a call without items at "data": []; a default json value would
    // be sent as null.
    json list = json::array();
    for (const auto &[id, name] : items)
        list.push_back({{key, id}, {"name", name}});
    return {{"data", list}};
}

// The order of phones matters to callers: the forms and the filter are expected to take the first
// one, such as 090 out of 090 and 091.
customers::Customer customer(int id, const QString &name, QStringList phones)
{
    customers::Customer c;
    c.id = id;
    c.name = name;
    c.phone = phones;
    c.address = QStringLiteral("12 Lê Lợi");
    return c;
}

// Keeps the order and the repeats of the parts, so comparing the result with a list checks the
// sequence of a body and not just which names it has.
QStringList names(const QList<FormPart> &parts)
{
    QStringList out;
    for (const QByteArray &name : partNames(parts))
        out << QString::fromUtf8(name);
    return out;
}

class TicketFormsTest : public TicketScreensTest
{
protected:
    // Order matters here: the navigator exists before the toast is created on it, the fake answers
    // are in place before the lists are requested, and the request log is emptied last, so that
    // tests count only what their forms ask for.
    void SetUp() override
    {
        AppFonts::load();
        // Transitions are switched off so that the short spins of the tests are enough for a page
        // to arrive or leave. The setting is static, so TearDown puts it back.
        Navigator::setInstantTransitions(true);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options options;
        // This Home page is the bottom of the stack and counts in routes().size(): one pushed
        // screen makes 2, and a sheet above it 3.
        options.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new PlainLabel(QStringLiteral("Home")));
        };
        navigator = new Navigator(options);
        layout->addWidget(navigator);
        window.resize(430, 932);
        window.show();
        // The toast is reached through static calls, so what an earlier test left in it is dropped
        // before it is attached to this test's navigator.
        MyToast::reset();
        MyToast::create(navigator);
        spin(20);

        serveLists(2);
        // The owners depend on the unit in the query: unit 4 gives 20 and 21, and anything else, a
        // missing id included since toInt() then gives 0, gives 30 and 21. Id 21, the signed-in
        // user, is in both lists.
        backend.on("GET", kOwners, [](const CapturedRequest &request) {
            const int unit = QUrlQuery(QString::fromUtf8(request.rawQuery))
                                 .queryItemValue(QStringLiteral("id_process_unit"))
                                 .toInt();
            return FakeResponse::json(unit == 4 ? idNames({{20, "Owner A"}, {21, "Me"}})
                                                : idNames({{30, "Field lead"}, {21, "Me"}}));
        });
        // Related categories and reasons have one entry each, whatever was asked, so index 0 is
        // the one valid choice and gives 40 and 50.
        backend.on("GET", kRelated, FakeResponse::json(idNames({{40, "Pipes"}})));
        backend.on("GET", kReasons, FakeResponse::json(idNames({{50, "Leak"}})));
        items = std::make_shared<TicketItemsBloc>(repository);
        // The forms and the test have to share this bloc: settle() and the filter test read its
        // state to learn what the screens did to the lists.
        deps.items = items;
        // The home screen has loaded the lists before any form opens.
        items->add(GetTicketItemsEvent{});
        // A fatal failure in SetUp makes the framework skip the test body, so no form opens over
        // lists that did not load.
        ASSERT_TRUE(
            waitUntil([&] { return std::holds_alternative<TicketItemsLoaded>(items->state()); }));
        backend.clearRequests();
        // User 21 belongs to unit 4 and is listed among its owners. This is where the preset
        // process unit 4 of a new ticket comes from; tests that need another start change it
        // before opening the form.
        shell->me.id = 21;
        shell->me.processUnits = {ProcessUnit{4, QStringLiteral("Support")}};
        shell->rights.createCustomer = true;
        shell->rights.listCustomer = true;
    }

    // Puts back what outlives the fixture: the toast, the transition setting and the registered
    // factories. It also runs after a test stopped at a fatal assertion.
    void TearDown() override
    {
        MyToast::reset();
        Navigator::setInstantTransitions(false);
        // The factories registered by a test hold its fixture.
        for (const char *name : {"TicketList", "TicketCreating", "TicketUpdating",
                                 "TicketEditingScreen", "TicketFilter", "CustomerList"})
            FeatureScreens::unregisterFactory(QString::fromLatin1(name));
    }

    // The base lists; firstType leads the types.
    void serveLists(int firstType)
    {
        // These answers apply from the next request on; lists already in the bloc stay until
        // another GetTicketItemsEvent. Types and statuses are keyed by their own id names, the
        // other lists by plain id.
        backend.on(
            "GET", "/apiv2/feedback/get-types",
            FakeResponse::json(idNames({{firstType, "First type"}, {7, "Other type"}}, "id_type")));
        backend.on("GET", "/apiv2/feedback/get-users",
                   FakeResponse::json(idNames({{11, "An"}, {12, "Binh"}, {13, "Chi"}})));
        backend.on("GET", "/apiv2/feedback/get-service-categories",
                   FakeResponse::json(idNames({{5, "Water"}, {6, "Power"}})));
        backend.on("GET", "/apiv2/feedback/get-stores",
                   FakeResponse::json(idNames({{1, "Main store"}})));
        backend.on("GET", "/apiv2/feedback/get-process-units",
                   FakeResponse::json(idNames({{4, "Support"}, {8, "Field"}})));
        backend.on("GET", "/apiv2/feedback/get-priorities",
                   FakeResponse::json(idNames({{1, "Low"}, {2, "High"}})));
        backend.on("GET", "/apiv2/feedback/get-contact-channels",
                   FakeResponse::json(idNames({{9, "Phone"}})));
        backend.on("GET", "/apiv2/feedback/get-statuses",
                   FakeResponse::json(idNames({{1, "New"}, {2, "Doing"}}, "id_status")));
    }

    void open(QWidget *screen)
    {
        // push() returns a task for the route's result. It is handed to QCoro::connect with an
        // empty callback because no test here waits for that result; the navigator is the context
        // object.
        auto pushing = navigator->push(new PageRoute(screen));
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        spin(80);
    }

    // Until the forms are quiet: every request answered and no new one asked for meanwhile (an
    // answer can lead to the next request, later on a busy machine).
    void settle()
    {
        // Declared outside the loop because the loop condition reads it. The count is taken before
        // waiting and compared after it: had 3 requests led to a fourth during the spin, 4 differs
        // from 3 and another round runs.
        qsizetype asked = 0;
        do {
            asked = backend.requests().size();
            // A fatal assertion in this helper leaves settle() and not the calling test, which
            // goes on to its own checks with the failure recorded.
            ASSERT_TRUE(backend.waitUntilAnswered());
            ASSERT_TRUE(waitUntil(
                [&] { return !std::holds_alternative<TicketItemsLoading>(items->state()); }));
            // Gives the forms time to act on the answers, so that a request caused by one of them
            // is in the log before the counts are compared.
            spin(80);
        } while (backend.requests().size() != asked);
    }

    // The texts of the toast on screen; then none waits any more.
    QStringList takeToast()
    {
        QStringList texts;
        // The result is not checked: if no toast appears in time the list stays empty, and the
        // caller's comparison reports it.
        waitUntil([] { return MyToast::current() != nullptr; }, 2000);
        if (QWidget *card = MyToast::current()) {
            for (auto *label : card->findChildren<QLabel *>())
                if (!label->text().isEmpty())
                    texts << label->text();
        }
        // Dropping and recreating the toast also discards those still queued, so the next call
        // cannot read a message from an earlier step.
        MyToast::reset();
        MyToast::create(navigator);
        return texts;
    }

    // Picks an option of a plain drop-down as a user would. The index counts in the served order,
    // so 1 in the process units is Field, id 8.
    static void choose(NormalTextField *field, int index)
    {
        ASSERT_NE(field, nullptr);
        ASSERT_NE(field->comboBox(), nullptr);
        field->comboBox()->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated, which Qt keeps for choices made by the user,
        // so it is emitted by hand. It also goes out when the index was already current, which
        // lets a test choose the same value again.
        Q_EMIT field->comboBox()->activated(index);
        spin(20);
    }

    // Picks the option at index of a searchable single choice through its selector sheet.
    static void search(NormalTextField *field, int index)
    {
        ASSERT_NE(field, nullptr);
        click(field->input());
        // Filled in by the waiting lambda and used after it. The sheet opens some time after the
        // click, so the route is looked up again on each attempt.
        ModalSheetRoute *route = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            route = field->selectorSheet();
            auto *selector = route ? route->content()->findChild<SearchSelector *>() : nullptr;
            // Waits for options and not just for the sheet, because tap() needs an entry at the
            // index. The index counts among the shown options: 1 for the owners of unit 4 is Me,
            // id 21.
            return selector && !selector->shown().isEmpty();
        }));
        route->content()->findChild<SearchSelector *>()->tap(index);
        spin(40);
    }

    // Types into the multi-line area if the field has one, otherwise into its single-line input.
    // The text is added to what the field holds; nothing is cleared first.
    static void type(NormalTextField *field, const QString &text)
    {
        ASSERT_NE(field, nullptr);
        if (field->area())
            keyClicks(field->area(), text);
        else
            keyClicks(field->input(), text);
        spin(10);
    }

    // Whether the top route shows screen.
    bool onTopOf(QWidget *screen) const
    {
        // The route's view may be the screen itself or a widget wrapped around it, so both count.
        // An empty stack gives false.
        QWidget *view = navigator->topRoute() ? navigator->topRoute()->view() : nullptr;
        return view && (view == screen || view->isAncestorOf(screen));
    }

    // The screen of type T on the top route, or null.
    template <typename T> T *topOf() const
    {
        // Checks the view first, since findChildren() lists descendants only. The cast looks at
        // the real C++ type of each widget and the first match wins.
        QWidget *view = navigator->topRoute() ? navigator->topRoute()->view() : nullptr;
        if (!view)
            return nullptr;
        if (auto *found = dynamic_cast<T *>(view))
            return found;
        for (QWidget *child : view->findChildren<QWidget *>())
            if (auto *found = dynamic_cast<T *>(child))
                return found;
        return nullptr;
    }

    // The layout makes the window the parent of the navigator, so navigator is a plain pointer
    // that must not be deleted here. The members of this class are destroyed before those of the
    // base, so the screens go while the backend still exists.
    QWidget window;
    Navigator *navigator = nullptr;
    std::shared_ptr<TicketItemsBloc> items;
};

// The answer to a successful create or process request. The id in it is what the tests look for
// afterwards, in the ticket handed to onCreated or in the call "updateTicketInfo 7".
json savedTicket(int id)
{
    return {{"success", true}, {"data", {{"id", id}, {"allow_process", true}}}};
}

} // namespace

// Follows one creation from the preset values through a double click to the body sent. The preset
// comes from the first entry of each list for type, category, priority and status, and from the
// signed-in user for the unit.
TEST_F(TicketFormsTest, NewTicketPresetsOnceAndSendsOneCreateBody)
{
    // The reload the form asks for brings another first type: the preset stays.
    serveLists(3);
    std::optional<Ticket> handed;
    TicketCreating::Options options;
    options.customer = customer(7, QStringLiteral("B"), {"090", "091"});
    options.onCreated = [&](const Ticket &t) { handed = t; };
    auto *form = new TicketCreating(deps, options);
    open(form);
    settle();

    const TicketCreatingEntity &v = form->values();
    // SetUp loaded the types with 2 in front and the form's own reload brings 3 in front, so a
    // preset made a second time would show here as 3.
    EXPECT_EQ(v.idType, 2);
    EXPECT_EQ(v.idServiceCategory, 5);
    EXPECT_EQ(v.idPriority, 1);
    EXPECT_EQ(v.idStatus, 1);
    EXPECT_EQ(v.idProcessUnit, 4) << "the signed-in user's first unit";
    // The owner stays empty although the signed-in user is among the owners of the preset unit: a
    // new ticket needs an explicit pick.
    EXPECT_FALSE(v.idOwner);
    EXPECT_EQ(requestsTo(kOwners), 1);
    // requestedPaths() and requests() run in parallel, so the position of the first matching path
    // finds its request. indexOf() gives -1 for a path that was not requested, hence the count
    // just before.
    EXPECT_EQ(backend.requests().at(requestedPaths().indexOf(kOwners)).rawQuery,
              "id_process_unit=4");
    EXPECT_EQ(requestsTo(kRelated), 1);
    EXPECT_TRUE(form->isCustomerExpanded());

    search(form->field(QStringLiteral("Owner")), 1);
    EXPECT_EQ(form->values().idOwner, 21);
    type(form->field(QStringLiteral("Content")), QStringLiteral("No water"));

    // The answer is held back so that the first request is still open when the second click
    // arrives. With an instant answer the test would say nothing about double clicks.
    backend.on("POST", kCreate, FakeResponse::json(savedTicket(41)).after(300));
    click(form->createButton());
    click(form->createButton());
    ASSERT_TRUE(waitUntil([&] { return handed.has_value(); }));
    EXPECT_EQ(requestsTo(kCreate), 1) << "a double click sends one request";
    EXPECT_EQ(handed->id, 41);
    EXPECT_TRUE(shell->calls.contains(QStringLiteral("goToMyCreatedTicket")));
    EXPECT_EQ(takeToast(), QStringList{"Ticket has been created successfully."});

    const QList<FormPart> parts =
        formParts(backend.requests().at(requestedPaths().indexOf(kCreate)));
    // Compares the full sequence of parts. Values the user left out, such as the related category
    // or the contact channel, still have a part, with an empty value.
    EXPECT_EQ(
        names(parts),
        (QStringList{"id_customer", "customer_phone", "customer_name", "customer_address", "name",
                     "id_type", "id_service_category", "id_related", "id_service_reason",
                     "id_process_unit", "id_owner", "date_due", "date_appoint", "content",
                     "id_priority", "id_contact_channel", "id_status", "solution", "is_base64"}));
    // Of the two phones the first, 090, is sent. The address, the name, the appointment and the
    // solution are left out of this table, so for them just the presence of the part is checked.
    const std::pair<const char *, const char *> expected[] = {
        {"id_customer", "7"},       {"customer_phone", "090"},    {"customer_name", "B"},
        {"id_type", "2"},           {"id_service_category", "5"}, {"id_related", ""},
        {"id_service_reason", ""},  {"id_process_unit", "4"},     {"id_owner", "21"},
        {"date_due", ""},           {"content", "No water"},      {"id_priority", "1"},
        {"id_contact_channel", ""}, {"id_status", "1"},           {"is_base64", "0"}};
    for (const auto &[key, value] : expected)
        EXPECT_EQ(partValue(parts, key), QByteArray(value)) << key;
}

TEST_F(TicketFormsTest, NewTicketValidationGoesInOrderAndScrollsToTheFirstMissingField)
{
    // Without a unit of the user nothing presets the process unit, which makes it the missing
    // field that the second half of the test scrolls to.
    shell->me.processUnits.clear();
    auto *form = new TicketCreating(deps, {});
    open(form);
    settle();
    EXPECT_FALSE(form->values().idProcessUnit) << "no unit of the user, none given";

    form->startCreating();
    EXPECT_EQ(takeToast(), QStringList{"Please completely fill in the required fields!"});
    // The section has to be open for the missing name to be seen. It is the first required field,
    // so the form stays at scroll position 0.
    EXPECT_TRUE(form->isCustomerExpanded());
    EXPECT_EQ(form->sections()->verticalScrollBar()->value(), 0);
    spin(50);
    ASSERT_NE(form->field(QStringLiteral("Customer name")), nullptr);
    // The customer code serves as the unmarked neighbour: a different frame colour on the name
    // shows the mark without naming a colour.
    EXPECT_NE(form->field(QStringLiteral("Customer name"))->frameColor(),
              form->field(QStringLiteral("Customer code"))->frameColor())
        << "the missing name is marked";

    // A customer with a phone: the first missing field in the form's order is the process unit.
    form->chooseCustomer(customer(7, QStringLiteral("B"), {"090"}));
    form->startCreating();
    EXPECT_EQ(takeToast(), QStringList{"Please completely fill in the required fields!"});
    // The scroll is animated, so the test first waits for it to start and then gives it time to
    // end before measuring.
    ASSERT_TRUE(waitUntil([&] { return form->sections()->verticalScrollBar()->value() > 0; }));
    spin(400);
    QWidget *unit = form->field(QStringLiteral("Process unit"));
    // The top edge of the field relative to the visible area. It has to lie between 0 and a third
    // of the height, for example 0 to 299 of 900, so a field just visible at the bottom edge does
    // not pass.
    const int top = unit->mapTo(form->sections()->viewport(), QPoint()).y();
    EXPECT_LT(top, form->sections()->viewport()->height() / 3)
        << "scrolled to the unit " << form->sections()->verticalScrollBar()->value() << " of "
        << form->sections()->verticalScrollBar()->maximum();
    EXPECT_GE(top, 0);
    EXPECT_EQ(requestsTo(kCreate), 0);
}

// Each required value missing on its own, everything else filled: nothing is sent and only the
// missing one is marked.
TEST_F(TicketFormsTest, NewTicketEachRequiredValueAloneBlocksSavingAndIsMarked)
{
    // One row leaves out one required value: a customer without phones, an owner not picked,
    // content not typed, or a list served empty so that its preset has nothing to take. marked is
    // the title of the field that must turn red.
    struct Case
    {
        const char *name;
        QStringList phones;
        bool pickOwner;
        bool typeContent;
        const char *emptyList; // a base list served empty, so that nothing is preset from it
        QString marked;
    };
    const Case cases[] = {
        {"customer without phone", {}, true, true, nullptr, QStringLiteral("Main phone number")},
        {"owner", {"090"}, false, true, nullptr, QStringLiteral("Owner")},
        {"content", {"090"}, true, false, nullptr, QStringLiteral("Content")},
        {"priority",
         {"090"},
         true,
         true,
         "/apiv2/feedback/get-priorities",
         QStringLiteral("Priority")},
        {"ticket type",
         {"090"},
         true,
         true,
         "/apiv2/feedback/get-types",
         QStringLiteral("Ticket type")},
        {"service category",
         {"090"},
         true,
         true,
         "/apiv2/feedback/get-service-categories",
         QStringLiteral("Service category")},
    };
    const QColor invalid = AppColors::of(FormsStyle::invalid);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The full lists are served again for each row because the row before may have emptied one
        // of them.
        serveLists(2);
        if (c.emptyList)
            backend.on("GET", QString::fromLatin1(c.emptyList), FakeResponse::json(idNames({})));
        // The bloc is reloaded before the form is built; otherwise the form would take its presets
        // from the lists of the previous row.
        items->add(GetTicketItemsEvent{});
        settle();
        TicketCreating::Options options;
        options.customer = customer(7, QStringLiteral("B"), c.phones);
        auto *form = new TicketCreating(deps, options);
        open(form);
        settle();
        if (c.pickOwner)
            search(form->field(QStringLiteral("Owner")), 1);
        if (c.typeContent)
            type(form->field(QStringLiteral("Content")), QStringLiteral("No water"));
        backend.clearRequests();

        click(form->createButton());
        EXPECT_EQ(takeToast(), QStringList{"Please completely fill in the required fields!"});
        spin(100);
        EXPECT_EQ(requestsTo(kCreate), 0);
        for (const QString &title :
             {QStringLiteral("Main phone number"), QStringLiteral("Owner"),
              QStringLiteral("Content"), QStringLiteral("Priority"), QStringLiteral("Ticket type"),
              QStringLiteral("Service category")}) {
            // A field that is not on screen gives null, which is accepted for a value that is
            // filled in but not for the one expected to be marked.
            NormalTextField *field = form->field(title);
            if (!field) {
                EXPECT_NE(title, c.marked) << "the missing value is shown";
                continue;
            }
            // Compares two truth values, so it fails both when the missing field is not red and
            // when a filled one is.
            EXPECT_EQ(field->frameColor() == invalid, title == c.marked) << title.toStdString();
        }
        // Removes this row's form so that the next one opens over the Home page again.
        navigator->pop();
        spin(80);
    }
}

TEST_F(TicketFormsTest, ChangingACategoryOrUnitClearsWhatHangsOnIt)
{
    auto *form = new TicketCreating(deps, {});
    open(form);
    settle();
    // The settle() after this choice lets the options that depend on it arrive before the service
    // reason is picked from them.
    choose(form->field(QStringLiteral("Related service categories")), 0);
    settle();
    choose(form->field(QStringLiteral("Service reason")), 0);
    EXPECT_EQ(form->values().idRelated, 40);
    EXPECT_EQ(form->values().idServiceReason, 50);
    search(form->field(QStringLiteral("Owner")), 0);
    EXPECT_EQ(form->values().idOwner, 20);

    // Index 1 is Power, id 6. The checks follow without settle(), so the two dependent ids have to
    // be dropped by the choice itself and not by the arrival of new lists.
    choose(form->field(QStringLiteral("Service category")), 1);
    EXPECT_EQ(form->values().idServiceCategory, 6);
    EXPECT_FALSE(form->values().idRelated);
    EXPECT_FALSE(form->values().idServiceReason);
    // Index 1 is Field, id 8. Owner 20 is not among the owners served for that unit, so keeping it
    // would send a pair that does not belong together.
    choose(form->field(QStringLiteral("Process unit")), 1);
    EXPECT_EQ(form->values().idProcessUnit, 8);
    EXPECT_FALSE(form->values().idOwner);
}

TEST_F(TicketFormsTest, AFailedCreationKeepsTheFormAndASuccessWithoutCallbackShowsTheTicket)
{
    // onCreated is left unset on purpose: it decides whether the new ticket is handed to a caller
    // or shown by the form itself.
    TicketCreating::Options options;
    options.customer = customer(7, QStringLiteral("B"), {"090"});
    auto *form = new TicketCreating(deps, options);
    open(form);
    settle();
    search(form->field(QStringLiteral("Owner")), 0);
    type(form->field(QStringLiteral("Content")), QStringLiteral("x"));

    backend.on("POST", kCreate, FakeResponse::json({{"code", "ERR"}}, 500));
    form->startCreating();
    EXPECT_EQ(takeToast(), QStringList{"Unachievable!"});
    // The form has to leave its sending state after a refusal, since the same form is sent again
    // below and has kept its owner and content.
    EXPECT_FALSE(form->isSending());
    EXPECT_TRUE(onTopOf(form));
    EXPECT_TRUE(shell->calls.isEmpty());

    // Registering the same path again replaces the failing answer. The ticket page that opens next
    // loads its data too, hence the second answer.
    backend.on("POST", kCreate, FakeResponse::json(savedTicket(41)));
    backend.on("GET", kInfo, FakeResponse::json({{"id", 41}}));
    // A QPointer becomes null when the form is destroyed, which tells a replaced page from one
    // merely covered by another.
    QPointer<TicketCreating> alive(form);
    form->startCreating();
    ASSERT_TRUE(waitUntil([&] { return !alive; }));
    EXPECT_NE(topOf<TicketDetail>(), nullptr) << "the ticket's page took the form's place";
    // Home and the ticket page. Pushing the page on top of the form would make 3.
    EXPECT_EQ(navigator->routes().size(), 2u);
}

TEST_F(TicketFormsTest, AProcessingStepIsSentOnlyWhenSomethingChanged)
{
    // The last two arguments are the status and the priority, here 1 and 2. Status 1 is index 0 of
    // the served statuses, which the test uses to choose the ticket's own status.
    Ticket t = ticket(7, -1, 1, 2);
    t.processUnit.id = 4;
    t.idOwner = 20;
    auto *form = new TicketUpdating(deps, t);
    open(form);
    settle();

    form->startUpdating();
    EXPECT_EQ(takeToast(), QStringList{"No change noticed!"});
    // The choice is signalled although the value stays 1, so the form has to compare values with
    // the ticket and not merely note that a field was touched.
    choose(form->field(QStringLiteral("Status")), 0);
    form->startUpdating();
    EXPECT_EQ(takeToast(), QStringList{"No change noticed!"}) << "the ticket's own status again";
    EXPECT_EQ(requestsTo(kProcess), 0);

    backend.on("POST", kProcess, FakeResponse::json(savedTicket(7)).after(300));
    // Index 1 is Doing, id 2, the single difference from the ticket. The body still carries the
    // untouched unit 4, owner 20 and priority 2 along with it.
    choose(form->field(QStringLiteral("Status")), 1);
    click(form->updateButton());
    click(form->updateButton());
    ASSERT_TRUE(waitUntil([&] { return !shell->calls.isEmpty(); }));
    EXPECT_EQ(requestsTo(kProcess), 1) << "a double click sends one request";
    EXPECT_EQ(shell->calls, QStringList{"updateTicketInfo 7"});
    const QList<FormPart> parts =
        formParts(backend.requests().at(requestedPaths().indexOf(kProcess)));
    // An update names the ticket by id_feedback and has no customer parts and no service reason,
    // unlike the body of a creation.
    EXPECT_EQ(names(parts), (QStringList{"id_feedback", "id_process_unit", "id_owner", "id_status",
                                         "id_priority", "date_appoint", "date_due", "solution",
                                         "content", "id_type", "id_service_category", "id_related",
                                         "name", "id_contact_channel", "is_base64"}));
    const std::pair<const char *, const char *> expected[] = {
        {"id_feedback", "7"}, {"id_process_unit", "4"}, {"id_owner", "20"}, {"id_status", "2"},
        {"id_priority", "2"}, {"date_due", ""},         {"solution", ""},   {"content", ""},
        {"id_related", ""},   {"is_base64", "0"}};
    for (const auto &[key, value] : expected)
        EXPECT_EQ(partValue(parts, key), QByteArray(value)) << key;
}

// Both update forms: a refused update frees the form and keeps it open; a saved one closes it,
// tells the shell and says so.
TEST_F(TicketFormsTest, AnUpdateFreesTheFormOnFailureAndClosesItOnceSaved)
{
    Ticket t = ticket(7, -1, 1, 2);
    t.processUnit.id = 4;
    t.idOwner = 20;
    // The editing row sends without typing anything, so the ticket itself has to bring its
    // content.
    t.info.content = QStringLiteral("Leak");
    // The rows run the same steps on two unrelated form classes. The casts hold because send and
    // sending are given just the widget that make of the same row built; make captures t by
    // reference, so t has to outlive the table.
    const struct
    {
        const char *name;
        std::function<QWidget *()> make;
        std::function<void(QWidget *)> send;
        std::function<bool(QWidget *)> sending;
    } cases[] = {
        {"processing", [&] { return new TicketUpdating(deps, t); },
         [](QWidget *w) {
             auto *form = static_cast<TicketUpdating *>(w);
             // The processing form refuses to send an unchanged ticket, so something is typed
             // first. The editing form has no such step and sends the ticket as it is.
             type(form->field(QStringLiteral("Solution")), QStringLiteral("done"));
             form->startUpdating();
         },
         [](QWidget *w) { return static_cast<TicketUpdating *>(w)->isSending(); }},
        {"editing", [&] { return new TicketEditingScreen(deps, t); },
         [](QWidget *w) { static_cast<TicketEditingScreen *>(w)->updateTicket(); },
         [](QWidget *w) { return static_cast<TicketEditingScreen *>(w)->isSending(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        shell->calls.clear();
        QWidget *form = c.make();
        open(form);
        settle();
        // Set again for each row, because the row before ended with the successful answer in
        // place.
        backend.on("POST", kProcess, FakeResponse::json({{"code", "ERR"}}, 500));
        c.send(form);
        EXPECT_EQ(takeToast(), QStringList{"Unachievable!"});
        EXPECT_FALSE(c.sending(form));
        for (auto *b : form->findChildren<BoxButton *>())
            EXPECT_FALSE(b->options().loading) << "a button still spins after the failure";
        EXPECT_TRUE(onTopOf(form));
        EXPECT_TRUE(shell->calls.isEmpty());

        backend.on("POST", kProcess, FakeResponse::json(savedTicket(7)));
        QPointer<QWidget> alive(form);
        c.send(form);
        EXPECT_EQ(takeToast(), QStringList{"Ticket has been updated successfully."});
        // Closed means destroyed or no longer on the top route. The pointer is tested first, so
        // onTopOf() does not receive a form that is gone.
        ASSERT_TRUE(waitUntil([&] { return !alive || !onTopOf(alive); }));
        EXPECT_EQ(shell->calls, QStringList{"updateTicketInfo 7"});
    }
}

TEST_F(TicketFormsTest, TheBlankTicketOfTheOrderListNeverReachesTheServer)
{
    auto *form = new TicketUpdating(deps, Ticket{});
    open(form);
    settle();
    form->startUpdating();
    EXPECT_EQ(takeToast(), QStringList{"No change noticed!"});
    // One blank counts as a change, so the attempt gets past the "No change noticed!" check and is
    // stopped by the one for required fields instead.
    type(form->field(QStringLiteral("Solution")), QStringLiteral(" "));
    form->startUpdating();
    EXPECT_EQ(takeToast(), QStringList{"Please completely fill in the required fields!"});
    EXPECT_EQ(requestsTo(kProcess), 0);
}

TEST_F(TicketFormsTest, EditingSendsTheTicketsOwnValues)
{
    Ticket t = ticket(9, -1, 2, 1);
    // A type id of 0 is sent as -1, as the expected values below show.
    t.type.id = 0;
    t.serviceCategory.id = 6; // not the list's first
    t.processUnit.id = 4;
    t.idOwner = 20;
    t.info.content = QStringLiteral("<p>Leak</p>");
    // Stored times have seconds and the body does not: 14:30:00 leaves as 14:30.
    t.time.deadline = QStringLiteral("2024-03-05 14:30:00");
    t.time.appointedAt = QStringLiteral("2024-03-01 08:00:00");
    User a;
    a.id = 11;
    User b;
    b.id = 13;
    // The related users become the followers of the body, one id_followers[] part each.
    t.users.related = {a, b};
    auto *page = new TicketEditingScreen(deps, t);
    open(page);
    settle();
    EXPECT_EQ(requestsTo(kOwners), 1);

    backend.on("POST", kProcess, FakeResponse::json(savedTicket(9)));
    page->updateTicket();
    ASSERT_TRUE(waitUntil([&] { return !shell->calls.isEmpty(); }));
    EXPECT_EQ(shell->calls, QStringList{"updateTicketInfo 9"});
    const QList<FormPart> parts =
        formParts(backend.requests().at(requestedPaths().indexOf(kProcess)));
    // Status 2 and priority 1 come from the ticket, the markup in the content passes unchanged,
    // and the related category and contact channel, which this test does not set, go as 0 where a
    // creation sends an empty value.
    const std::pair<const char *, const char *> expected[] = {{"id_feedback", "9"},
                                                              {"id_process_unit", "4"},
                                                              {"id_owner", "20"},
                                                              {"id_status", "2"},
                                                              {"id_priority", "1"},
                                                              {"date_appoint", "2024-03-01 08:00"},
                                                              {"date_due", "2024-03-05 14:30"},
                                                              {"content", "<p>Leak</p>"},
                                                              {"id_type", "-1"},
                                                              {"id_service_category", "6"},
                                                              {"id_related", "0"},
                                                              {"name", "Ticket 9"},
                                                              {"id_contact_channel", "0"},
                                                              {"is_base64", "0"}};
    for (const auto &[key, value] : expected)
        EXPECT_EQ(partValue(parts, key), QByteArray(value)) << key;
    // The name repeats, once for user 11 and once for user 13, so the parts are counted; the table
    // above looks up one value per name.
    EXPECT_EQ(partNames(parts).count("id_followers[]"), 2);
}

TEST_F(TicketFormsTest, EditingMarksMissingValuesWithoutScrolling)
{
    Ticket t = ticket(9, -1, 0, 1);
    t.processUnit.id = 4;
    t.idOwner = 20;
    auto *page = new TicketEditingScreen(deps, t);
    open(page);
    settle();
    choose(page->field(QStringLiteral("Process unit")), 1);
    // In this form an empty owner is -1, while the creation form holds an optional without a
    // value.
    EXPECT_EQ(page->values().idOwner, -1) << "another unit empties the owner";

    page->updateTicket();
    EXPECT_EQ(takeToast(), QStringList{"Please completely fill in the required fields!"});
    EXPECT_TRUE(page->isValidating());
    // Unlike the creation form, this one marks the fields and stays where it is, so the scroll
    // position must still be 0.
    EXPECT_EQ(page->sections()->verticalScrollBar()->value(), 0);
    EXPECT_EQ(requestsTo(kProcess), 0);

    // A date in the stored layout loses its seconds. Another layout, like 05/03/2024, gives an
    // empty text and not a guessed date, and so does an empty one.
    const std::pair<const char *, const char *> dates[] = {
        {"2024-03-05 14:30:00", "2024-03-05 14:30"}, {"05/03/2024", ""}, {"", ""}};
    for (const auto &[given, held] : dates)
        EXPECT_EQ(TicketEditingScreen::parseDate(QString::fromLatin1(given)), held) << given;
}

TEST_F(TicketFormsTest, TheFilterHandsBackWhatItRestoresAndDismissalChangesNothing)
{
    // The button opens its sheet through the registered screens, so the factories have to be in
    // place before the first click.
    TicketScreens::registerFeatureScreens([this](QWidget *) { return deps; });
    QVariantMap applied;
    auto *button = new FilterButton([](double v) { return v; }, FilterButtonType::ticket,
                                    [&](const QVariantMap &map) { applied = map; });
    open(button);
    // Clicks the button and returns the sheet on top, or null if none opened. The pointer is good
    // until that sheet closes, so each round fetches its own.
    const auto openSheet = [&]() -> TicketFilter * {
        click(button);
        spin(80);
        return topOf<TicketFilter>();
    };

    TicketFilter *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->chooseCustomer(customer(7, QStringLiteral("B"), {"090", "091"}));
    click(sheet->applyButton());
    spin(80);
    // Choosing a customer fills three keys, with the first phone taken from the two, and the
    // bubble counts those keys: 3.
    const QVariantMap expected{{"id_customer", 7}, {"customer_name", "B"}, {"phone", "090"}};
    EXPECT_EQ(applied, expected);
    EXPECT_EQ(button->filter(), expected);
    EXPECT_EQ(button->bubbleText(), "3");
    EXPECT_EQ(topOf<TicketFilter>(), nullptr) << "Apply closes the sheet";

    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(showsText(sheet->customerBody(), QStringLiteral("Name: B")));
    // Emptied so that the comparison below can succeed only through a new callback, not through
    // the map left from the first Apply.
    applied.clear();
    click(sheet->applyButton());
    spin(80);
    EXPECT_EQ(applied, expected) << "reopened and applied, the same map";

    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // Changes the open sheet and then leaves it without Apply. The map is emptied after the click,
    // so any callback made on closing would show.
    click(sheet->trashButton());
    applied.clear();
    Navigator::closeRoute(navigator->topRoute());
    spin(80);
    EXPECT_TRUE(applied.isEmpty());
    EXPECT_EQ(button->filter(), expected) << "a dismissed sheet changes nothing";

    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // Reset needs no Apply after it: the button's filter is already empty when the sheet has been
    // reset.
    click(sheet->resetButton());
    spin(80);
    EXPECT_TRUE(button->filter().isEmpty());
}

TEST_F(TicketFormsTest, TheFilterBoundsItsDaysAndFollowsItsProcessUnit)
{
    QVariantMap applied;
    // The incoming filter sets a unit with its owner and just the end of the due range, leaving
    // the start to be bounded by it.
    const QVariantMap incoming{{"id_process_unit", 4},
                               {"id_owner", 20},
                               {"date_due_to", "2026-05-10"},
                               {"ids_type", QVariantList{2, 7}}};
    auto *sheet = new TicketFilter(deps, incoming, [&](const QVariantMap &m) { applied = m; });
    open(sheet);
    settle();
    EXPECT_EQ(requestsTo(kOwners), 1) << "the incoming unit asks for its owners";
    EXPECT_EQ(sheet->values().owner, 20);
    // The filter holds the id 20 alone; the name shown comes from the owners requested for unit 4.
    EXPECT_EQ(sheet->field(QStringLiteral("Owner"))->text(), "Owner A");

    // The start of a range stays before its finish.
    NormalTextField *start = sheet->rangeField(TicketFilterValues::deadline, false);
    start->pickDate();
    spin(80);
    ASSERT_NE(start->openSheet(), nullptr);
    // With 10 May as the finish the sheet opens on 9 May, the day before. The day is taken over as
    // soon as the sheet opens, which is why the values are checked while it is still up.
    EXPECT_EQ(start->openSheet()->shownDate().date(), QDate(2026, 5, 9));
    EXPECT_EQ(sheet->values().ranges[0].fromText, "2026-05-09");
    // The field shows day/month/year while the filter holds year-month-day, the form that goes
    // into the map.
    EXPECT_EQ(start->text(), "09/05/2026");
    Navigator::closeRoute(navigator->topRoute());
    spin(80);

    // Another unit: its owners, and the signed-in member when they belong to it; back at the
    // incoming unit, its owner again.
    choose(sheet->field(QStringLiteral("Process unit")), 1);
    settle();
    // Owner 20 does not belong to unit 8 and the user is not yet a member of it, so no owner is
    // left.
    EXPECT_EQ(sheet->values().owner, -1);
    // Added while the sheet is open: the membership is looked up at the next choice of a unit, not
    // remembered from the opening.
    shell->me.processUnits << ProcessUnit{8, QStringLiteral("Field")};
    choose(sheet->field(QStringLiteral("Process unit")), 0);
    settle();
    // The user, 21, is a member of unit 4 as well, but the owner that came in with that unit goes
    // first.
    EXPECT_EQ(sheet->values().owner, 20);
    choose(sheet->field(QStringLiteral("Process unit")), 1);
    settle();
    EXPECT_EQ(sheet->values().owner, 21) << "the signed-in member of unit 8";

    QPointer<TicketFilter> alive(sheet);
    sheet->apply();
    spin(40);
    // Runs the pending deleteLater() calls now, so that the sheet is really gone, together with
    // what it does on closing, before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(alive) << "Apply closes the sheet";
    spin(40);
    // The unit and owner are those chosen last, the start of the range is new, and the types pass
    // through untouched.
    const QVariantMap expected{{"id_process_unit", 8},
                               {"id_owner", 21},
                               {"date_due_from", "2026-05-09"},
                               {"date_due_to", "2026-05-10"},
                               {"ids_type", QVariantList{2, 7}}};
    EXPECT_EQ(applied, expected);
    // The lists live in the bloc that other forms share, so owners left behind by the filter could
    // turn up in the next form opened.
    EXPECT_TRUE(ticketItemsOf(items->state()).processUnitOwners.isEmpty())
        << "closing empties the lists that hang on a choice";
}

TEST_F(TicketFormsTest, ScreenshotsOfTheFormsAndTheFilter)
{
    // Set before the forms are built, since they receive deps in their constructors.
    deps.vietnamese = true;
    shell->me.hidePhone = HidePhoneNumberOptions{false, 0, 0};
    // Clears any toast first so that a message from an earlier step does not end up in the
    // picture.
    const auto shoot = [&](const char *name) {
        MyToast::reset();
        MyToast::create(navigator);
        saveScreenshot(&window, QString::fromLatin1(name), 80);
    };
    TicketCreating::Options creating;
    creating.customer = customer(7, QStringLiteral("Lan Nguyen"), {"0901234567"});
    auto *form = new TicketCreating(deps, creating);
    open(form);
    settle();
    shoot("tickets_creating");
    form->startCreating();
    spin(500);
    // Saved directly and not through shoot(), which would remove the toast that the refused
    // attempt has just raised.
    saveScreenshot(&window, QStringLiteral("tickets_creating_missing"), 80);

    Ticket t = ticket(31, -1, 2, 2);
    t.processUnit.id = 4;
    t.idOwner = 20;
    t.serviceCategory.id = 6;
    t.time.deadline = QStringLiteral("2026-12-20 17:00:00");
    t.time.appointedAt = QStringLiteral("2026-12-18 09:00:00");
    open(new TicketEditingScreen(deps, t));
    settle();
    shoot("tickets_editing");

    // The processing form and the filter as they open, in their sheets.
    TicketScreens::registerFeatureScreens([this](QWidget *) { return deps; });
    // A fresh page covers the two forms opened before, so the sheets are pictured over a plain
    // background. It is also the widget they are opened from.
    auto *home = new PlainLabel(QStringLiteral("Home"));
    open(home);
    MyDashboardBottomSheet::showTicketUpdating(home, QVariant::fromValue(t));
    spin(80);
    settle();
    shoot("tickets_updating");
    // The processing sheet is closed before the filter opens, or it would stand behind it in the
    // last picture.
    Navigator::closeRoute(navigator->topRoute());
    spin(80);

    const QVariantMap filter{{"id_customer", 7},
                             {"customer_name", "Lan Nguyen"},
                             {"phone", "0901234567"},
                             {"id_process_unit", 4},
                             {"id_owner", 20},
                             {"id_status", QVariantList{1, 2}},
                             {"date_due_from", "2026-12-01"},
                             {"date_due_to", "2026-12-31"}};
    MyDashboardBottomSheet::showDashboardFilter(home, filter, {}, FilterButtonType::ticket);
    spin(80);
    settle();
    shoot("tickets_filter");
}

TEST_F(TicketFormsTest, TheFormsOpenByNameAndACustomerPickedInTheSheetFillsTheForm)
{
    TicketScreens::registerFeatureScreens([this](QWidget *) { return deps; });
    std::function<void(const QVariant &)> hand;
    // Stands in for the customer list: it keeps the result callback so that the test can play the
    // user's choice by calling it. The lambda refers to a local variable, so it must not stay
    // registered after the test.
    FeatureScreens::registerFactory(QStringLiteral("CustomerList"),
                                    [&](const FeatureScreenArgs &args) {
                                        hand = args.onResult;
                                        return new PlainLabel(QStringLiteral("Customers"));
                                    });
    FeatureScreenArgs args;
    args.values.insert(QStringLiteral("ticket"), QVariant::fromValue(ticket(3)));
    // The screen is created without a route or a parent, so the test deletes it itself. The ticket
    // travels under the key "ticket", and its id 3 has to reach the form's values.
    auto *editing = dynamic_cast<TicketEditingScreen *>(
        FeatureScreens::create(QStringLiteral("TicketEditingScreen"), args));
    ASSERT_NE(editing, nullptr);
    EXPECT_EQ(editing->values().idFeedback, 3);
    delete editing;
    auto *updating = dynamic_cast<TicketUpdating *>(
        FeatureScreens::create(QStringLiteral("TicketUpdating"), args));
    ASSERT_NE(updating, nullptr);
    EXPECT_EQ(updating->values().idFeedback, 3);
    delete updating;

    FeatureScreenArgs forCustomer;
    forCustomer.values.insert(QStringLiteral("user_id"), 20);
    auto *form = dynamic_cast<TicketCreating *>(
        FeatureScreens::create(QStringLiteral("TicketCreating"), forCustomer));
    ASSERT_NE(form, nullptr);
    open(form);
    settle();
    form->showCustomerList();
    spin(80);
    ASSERT_TRUE(hand);
    // Home, the form and the sheet of the customer list. The count shows that the picker opened
    // above the form and did not replace it.
    EXPECT_EQ(navigator->routes().size(), 3u);
    hand(QVariant::fromValue(customer(7, QStringLiteral("B"), {"090"})));
    spin(80);
    EXPECT_EQ(form->customer()->id, 7);
    EXPECT_TRUE(onTopOf(form)) << "the picker's sheet is closed";
    EXPECT_TRUE(showsText(form->customerBody(), QStringLiteral("Name: B")));
    // The arrow is found by its object name. Opening the section brings up the phone field used at
    // the end of the test.
    click(form->customerBody()->findChild<QWidget *>(QStringLiteral("TicketCustomerArrow")));
    spin(400);
    EXPECT_TRUE(form->isCustomerExpanded());
    ASSERT_NE(form->field(QStringLiteral("Main phone number")), nullptr);
    // The sheet of a staff profile: that member's unit comes preset.
    MyDashboardBottomSheet::showTicketCreating(
        form, [](const QVariant &) {}, QVariant::fromValue(ProcessUnit{8, QStringLiteral("Field")}),
        30);
    spin(80);
    settle();
    // Two creation forms exist now, the page and the one in the sheet. topOf() looks at the top
    // route alone, so it must find the second.
    auto *inSheet = topOf<TicketCreating>();
    ASSERT_NE(inSheet, nullptr);
    EXPECT_NE(inSheet, form);
    // The unit passed to the sheet, 8, wins over the signed-in user's own unit 4.
    EXPECT_EQ(inSheet->values().idProcessUnit, 8);
    Navigator::closeRoute(navigator->topRoute());
    spin(80);
    // The customer has 090, but the field must show some text without it. An empty field would not
    // count as masked.
    const QString shown = form->field(QStringLiteral("Main phone number"))->text();
    EXPECT_TRUE(!shown.isEmpty() && !shown.contains(QStringLiteral("090")))
        << "masked by the signed-in member's rule: " << shown.toStdString();
}

// Needs no window or backend: it converts maps to filter values and back, and the result has to
// equal what went in.
TEST(TicketFilterValues, EveryAppliedKeyComesBackAndEmptyValuesStayOut)
{
    // Gives a value to every key checked for the round trip. The content is three blanks on
    // purpose: it has to come back as given, neither trimmed nor dropped as empty.
    const QVariantMap full{{"id_process_unit", 4},
                           {"id_owner", 20},
                           {"id_store", 1},
                           {"time_filter", "7_DAYS_AGO"},
                           {"id_status", QVariantList{1, 2}},
                           {"id_customer", 7},
                           {"customer_name", "B"},
                           {"ids_type", QVariantList{3, 7}},
                           {"ids_follower", QVariantList{11}},
                           {"content", "   "},
                           {"phone", "090"},
                           {"ids_creator", QVariantList{12}},
                           {"service_category_ids", QVariantList{5}},
                           {"priority", QVariantList{2}},
                           {"created_at_from", "2026-01-01"},
                           {"created_at_to", "2026-01-31"},
                           {"date_due_from", "2026-02-01"},
                           {"date_due_to", "2026-02-28"},
                           {"appoint_date_from", "2026-03-01"},
                           {"appoint_date_to", "2026-03-31"},
                           {"updated_at_from", "2026-04-01"},
                           {"updated_at_to", "2026-04-30"}};
    EXPECT_EQ(TicketFilterValues::fromMap(full).toMap(), full);
    // Equal maps could hide a date kept as mere text, so one end of a range is also checked as a
    // parsed day.
    EXPECT_EQ(TicketFilterValues::fromMap(full).ranges[TicketFilterValues::updated].to,
              QDate(2026, 4, 30));

    // A customer restored from its name alone has no id; from its id alone, an empty name.
    const std::pair<QVariantMap, QVariantMap> partial[] = {
        {{{"customer_name", "B"}}, {{"customer_name", "B"}}},
        {{{"id_customer", 7}}, {{"id_customer", 7}, {"customer_name", ""}}},
    };
    for (const auto &[given, applied] : partial)
        EXPECT_EQ(TicketFilterValues::fromMap(given).toMap(), applied)
            << given.firstKey().toStdString();

    // An empty list is a value that was set, as when the last entry is deselected, and differs
    // from a list that was not touched. Both have to stay out of the map.
    TicketFilterValues emptied;
    emptied.statuses = QList<int>{};
    emptied.types = QList<int>{};
    EXPECT_TRUE(emptied.toMap().isEmpty()) << "deselected lists are not sent";
}
