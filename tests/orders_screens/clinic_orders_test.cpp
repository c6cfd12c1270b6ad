// The clinic order list and form as a person meets them: rows that open one at a time, the local
// search, paging at 90 % of the list, the status chip's sheet, the form's modes, its phone
// look-up and masking, its sample stores and its inert submit. The list runs over its real state
// machine against the fake backend; the shell's port is the fixture's stand-in.
#include "orders/clinic/order_list_bloc.h"
#include "orders/clinic/order_list_repository.h"
#include "orders/screens/create_order.h"
#include "orders/screens/list_order_screen.h"
#include "orders/screens/order_widgets.h"
#include "orders_screens_fixture.h"
#include "shared_screens/feature_screens.h"
#include "support/screenshots.h"
#include "ui/forms/normal_text_field.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/sizing/active_window_unit.h"
#include "ui/text_fields/search_text_field.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QUrlQuery>

using namespace zara;
using namespace zara::orders;
using namespace zara::test;
using nlohmann::json;

namespace {

// A key pressed and released on widget, as a person types it.
void press(QWidget *widget, Qt::Key key, const QString &text = {})
{
    // sendEvent delivers at once and does not take ownership, so events on the stack are fine.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &up);
}

// Works for digits alone: the key is found by its distance from '0', so '7' gives Key_7. Typing
// one character at a time lets the form react to each length on the way.
void typeText(QWidget *widget, const QString &text)
{
    for (QChar c : text)
        press(widget, Qt::Key(Qt::Key_0 + (c.unicode() - '0')), QString(c));
}

json clinicRow(int id, const std::string &name, const std::string &code)
{
    // The day is id % 9 + 1, which stays between 1 and 9, so the leading zero always gives a valid
    // date: id 1 gives 02, id 8 gives 09 and id 9 gives 01. The creator's name carries tags on
    // purpose, to show that they are kept as text.
    return {{"id_order", id},
            {"customer_name", name},
            {"order_code", code},
            {"customer_phone", "0903123456"},
            {"address", "12 Lê Lợi"},
            {"order_date", "2026-12-0" + std::to_string(id % 9 + 1) + " 09:30:00"},
            {"created_by", {{"full_name", "Trần <b>Tú</b>"}}},
            {"note", "Tái khám sau 2 tuần"}};
}

class ClinicOrdersTest : public OrdersScreensTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that whatever it puts into deps is overridden by the two
        // assignments below and not the other way round.
        OrdersScreensTest::SetUp();
        repository = std::make_shared<OrderListRepositoryImp>(
            http, FeatureBaseUrl([this]() -> std::optional<QString> { return backend.address(); },
                                 FeatureBaseUrl::Form::ServerOnly));
        deps.clinicOrders = std::make_shared<OrderListBloc>(repository, storage);
        // The view test depends on these options: 0903123456 must still start with 090 but not be
        // shown in full.
        deps.masking = [] { return HidePhoneNumberOptions{true, 3, 0}; };
    }

    // Page 1 holds `count` orders and names a next page; later pages are empty and the last.
    void serveOrders(int count)
    {
        // The count is captured by value because the handler answers requests after serveOrders
        // has returned.
        backend.on("GET", QStringLiteral("/zara/order"), [count](const CapturedRequest &request) {
            // A missing or unreadable page gives 0, which is answered like a later page: no orders
            // and no next.
            const int page =
                QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue("page").toInt();
            json data = json::array();
            if (page == 1) {
                const char *names[] = {"Phạm Thu Hà", "Đỗ Minh Quân", "Vũ Hồng Nhung"};
                // Ids start at 1 and the three names repeat, so order 4 is again a Phạm Thu Hà,
                // with 4 after it. Order 2 alone has letters other than PK in its code, which
                // gives the search a single match.
                for (int i = 1; i <= count; ++i)
                    data.push_back(
                        clinicRow(i, names[(i - 1) % 3] + std::string(" ") + std::to_string(i),
                                  i == 2 ? "PK-abc-2" : "PK-" + std::to_string(i)));
            }
            return FakeResponse::json(
                {{"meta", {{"next", page == 1 ? json("2") : json(nullptr)}}}, {"data", data}});
        });
    }

    // The answers are registered before the screen is pushed, so its first load finds them. EXPECT
    // is used because ASSERT cannot stand in a function that returns a value. The count must be
    // more than 0 for the wait to mean anything, since an empty list would match at once.
    ListOrderScreen *openList(int count)
    {
        serveOrders(count);
        auto *screen =
            push(new ListOrderScreen(deps, activeWindowUnit(false), activeWindowUnit(true)));
        EXPECT_TRUE(waitUntil([&] { return screen->shownOrders().size() == count; }, 5000));
        spin(50);
        return screen;
    }

    // Returns without waiting for the lists the form asks for. A test that needs them waits
    // itself, and the tests otherwise end with settle().
    CreateOrder *openForm(std::optional<OrderListModel> order, TypeOrder type)
    {
        return push(new CreateOrder(deps, std::move(order), type, activeWindowUnit(false),
                                    activeWindowUnit(true)));
    }

    // Built through the same JSON reading as a list row, so the form gets an order shaped like one
    // from the backend.
    static OrderListModel sampleOrder()
    {
        return zara::fromJson<OrderListModel>(clinicRow(7, "Lê Thị Cúc", "PK-7"));
    }

    // What the forms asked of the lists on opening is answered before the backend goes.
    void settle()
    {
        // The short spin comes first so that requests still waiting in the event loop are sent;
        // otherwise the backend could look quiet too early.
        spin(50);
        EXPECT_TRUE(backend.waitUntilQuiet());
    }

    int clinicRequests() const
    {
        // Other paths are left out, as forms and lists share one backend. Each comparison adds 0
        // or 1.
        int n = 0;
        for (const CapturedRequest &request : backend.requests())
            n += request.path == QStringLiteral("/zara/order");
        return n;
    }

    std::shared_ptr<OrderListRepositoryImp> repository;
};

} // namespace

TEST_F(ClinicOrdersTest, OneRowOpensAtATimeAndShowsItsDetails)
{
    // Set before the screen is built, because deps is handed to its constructor.
    deps.vietnamese = true;
    auto *screen = openList(3);
    ASSERT_TRUE(screen->row(0));
    // Row 0 holds order 1, whose day is 1 % 9 + 1 = 2, so 2026-12-02 09:30:00 is shown turned
    // round and without its time.
    EXPECT_EQ(screen->row(0)->dateLabel()->text(), "02-12-2026") << "the order date, dd-MM-yyyy";
    // A closed row has no details widget at all, so details() is null until the row is opened.
    EXPECT_FALSE(screen->row(0)->details());

    const auto open = [&](int index) {
        screen->row(index)->toggle();
        spin(50);
    };
    open(0);
    ASSERT_TRUE(screen->row(0)->isExpanded());
    // The texts are gathered from all labels and looked up by content, so the order of the lines
    // is not fixed by this test.
    QStringList lines;
    for (QLabel *label : screen->row(0)->details()->findChildren<QLabel *>())
        lines << label->text();
    EXPECT_TRUE(lines.contains("Mã đơn hàng: 1")) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains("Tạo bởi: Trần <b>Tú</b>"));
    EXPECT_TRUE(lines.contains("Ghi chú: Tái khám sau 2 tuần"));

    open(1);
    EXPECT_EQ(screen->expandedIndex(), 1);
    EXPECT_FALSE(screen->row(0)->isExpanded()) << "the second row closes the first";
    EXPECT_TRUE(screen->row(1)->isExpanded());
    open(1);
    // -1 means that no row is open. Toggling the open row closes it and does not move the opening
    // elsewhere.
    EXPECT_EQ(screen->expandedIndex(), -1);
    EXPECT_FALSE(screen->row(1)->isExpanded());

    // The info button shows the order in the form; the chip opens the ticket sheet.
    open(2);
    screen->row(2)->openOrder();
    // The form is looked up in the window, not below the list, because it is opened as a screen of
    // its own.
    ASSERT_TRUE(waitUntil([&] { return window.findChild<CreateOrder *>() != nullptr; }, 3000));
    auto *form = window.findChild<CreateOrder *>();
    EXPECT_EQ(form->type(), TypeOrder::view);
    EXPECT_FALSE(form->customerEditable());
    settle();
}

TEST_F(ClinicOrdersTest, TheSearchFiltersLoadedOrdersAndTheListPagesAt90Percent)
{
    // Thirty rows are meant to be more than the window holds, so that there is something to
    // scroll.
    auto *screen = openList(30);
    // Counted once the first page is in, so any later rise comes from the steps below.
    const int before = clinicRequests();

    const auto submit = [&](const QString &text) {
        screen->searchField()->lineEdit()->setText(text);
        // The Return key submits the text; setting it is not the whole of a search.
        press(screen->searchField()->lineEdit(), Qt::Key_Return, QStringLiteral("\r"));
        spin(50);
    };
    submit(QStringLiteral("ABC"));
    // The match ignores case and reads the order code: ABC finds PK-abc-2, which belongs to order
    // 2.
    ASSERT_EQ(screen->shownOrders().size(), 1);
    EXPECT_EQ(screen->shownOrders()[0].idOrder, 2);
    submit(QStringLiteral("zzz"));
    EXPECT_TRUE(screen->emptyLabel()->isVisible());
    EXPECT_EQ(screen->emptyLabel()->text(), "No data");
    // An empty search brings back all loaded orders, which the paging steps below need for their
    // full scroll length.
    submit(QString());
    EXPECT_EQ(screen->shownOrders().size(), 30);
    EXPECT_EQ(clinicRequests(), before) << "the search asks nothing";

    // Below 90 % of the extent nothing is asked; at 90 % the next page is.
    LazyListView *list = screen->list();
    // Until the list is laid out its extent is 0, and every percentage of it would be the top.
    ASSERT_TRUE(waitUntil([&] { return list->maxScrollOffset() > 0; }));
    list->setScrollOffset(qint64(list->maxScrollOffset() * 0.85));
    // A request that should not come needs time to show up, hence a fixed wait before counting.
    spin(100);
    EXPECT_EQ(clinicRequests(), before);
    // The cast cuts the fraction off, so 1 is added to be sure of reaching the mark: an extent of
    // 1005 gives 904.5, cut to 904, then 905.
    list->setScrollOffset(qint64(list->maxScrollOffset() * 0.9) + 1);
    // Exactly one more request is awaited: the handler names page 2 as the next, and that is the
    // page asked for.
    ASSERT_TRUE(waitUntil([&] { return clinicRequests() == before + 1; }));
    EXPECT_EQ(QUrlQuery(QString::fromUtf8(backend.lastRequest().rawQuery)).queryItemValue("page"),
              "2");
}

TEST_F(ClinicOrdersTest, TheFormLooksTheCustomerUpAtExactlyTenCharacters)
{
    auto *form = openForm(std::nullopt, TypeOrder::create);
    // Opening the form asks the shell for the spa stores once.
    EXPECT_EQ(shell->spaStoreFetches, 1);
    EXPECT_TRUE(form->customerEditable());
    ASSERT_TRUE(form->phoneField());
    // A new order has a phone field to type in, so there is neither a masked label nor a button to
    // start editing.
    EXPECT_FALSE(form->maskedPhone());
    EXPECT_FALSE(form->editButton());

    QLineEdit *phone = form->phoneField()->input();
    ASSERT_TRUE(phone);
    phone->setFocus();
    // Nine digits, one short of a look-up. The tenth fires it, an eleventh does not, and deleting
    // that one fires it again, though the number was looked up before.
    typeText(phone, QStringLiteral("090312345"));
    spin(20);
    EXPECT_TRUE(shell->lookups.isEmpty()) << "9 characters";
    typeText(phone, QStringLiteral("6"));
    spin(20);
    EXPECT_EQ(shell->lookups, QStringList({"0903123456"}));
    typeText(phone, QStringLiteral("7"));
    spin(20);
    EXPECT_EQ(shell->lookups.size(), 1) << "11 characters";
    press(phone, Qt::Key_Backspace);
    spin(20);
    EXPECT_EQ(shell->lookups.size(), 2) << "back to 10";

    // The look-up's steps empty and then fill the customer.
    QLineEdit *name = form->nameField()->input();
    name->setText(QStringLiteral("typed"));
    // setText does not emit textEdited, so the signal is sent by hand to make the name count as
    // typed by a person.
    Q_EMIT name->textEdited(name->text());
    spin(20);
    // The first report, busy and without customers, clears even the typed name. The second, no
    // longer busy, brings the found customer and fills the three fields.
    shell->report({true, {}});
    spin(20);
    EXPECT_EQ(form->nameField()->text(), "");
    customers::Customer found;
    found.name = QStringLiteral("Phạm Thu Hà");
    found.address = QStringLiteral("12 Lê Lợi");
    found.type.name = QStringLiteral("VIP");
    shell->report({false, {found}});
    spin(20);
    EXPECT_EQ(form->nameField()->text(), "Phạm Thu Hà");
    EXPECT_EQ(form->addressField()->text(), "12 Lê Lợi");
    EXPECT_EQ(form->typeField()->text(), "VIP");

    // Three sample stores; the inactive one can be chosen and fills the address.
    QComboBox *stores = form->storePicker();
    ASSERT_EQ(stores->count(), 3);
    EXPECT_TRUE(stores->itemText(2).contains("Chi nhánh B"));
    EXPECT_TRUE(stores->itemText(0).contains("Mã: HCM001 • Giờ mở: 8h - 21h"));
    form->chooseStore(2);
    EXPECT_EQ(form->storeAddressField()->text(), "Chi nhánh B");

    // The discount input shows only for the per-product choice.
    EXPECT_FALSE(form->discountInput()->isVisible());
    form->discountOption(1)->click();
    EXPECT_TRUE(form->discountInput()->isVisible());
    // Going back to the first option must hide the input again, not merely leave it unused.
    form->discountOption(0)->click();
    EXPECT_FALSE(form->discountInput()->isVisible());
    EXPECT_EQ(form->discountChoice(), 0);

    // Submit records nothing.
    backend.clearRequests();
    // The tap goes straight to the button's tap area, so the result does not depend on where the
    // button is scrolled.
    qobject_cast<OrderTapArea *>(form->submitButton())->tap();
    EXPECT_TRUE(backend.waitUntilQuiet());
    EXPECT_TRUE(backend.requests().isEmpty());
    // The route count stays at two, so submitting neither closes the form nor opens another
    // screen.
    EXPECT_EQ(navigator->routes().size(), 2u);
}

TEST_F(ClinicOrdersTest, ProductLinesKeepTheirOwnQuantitiesAndComeOnlyWithACategory)
{
    // The answers are in place before the form opens, because it loads its lists on opening. The
    // second category has an empty name for the last part of the test.
    backend.on("GET", QStringLiteral("/apiv2/order/get-payments"),
               FakeResponse::json({{"data", {{{"id", 3}, {"name", "Tiền mặt"}}}}}));
    backend.on("GET", QStringLiteral("/apiv2/order/get-stores"),
               FakeResponse::json({{"data", {{{"id", 2}, {"name", "Cửa hàng 1"}}}}}));
    backend.on(
        "GET", QStringLiteral("/apiv2/order/get-categories"),
        FakeResponse::json({{"data", {{{"id", 4}, {"name", "Khám"}}, {{"id", 5}, {"name", ""}}}}}));
    backend.on("GET", QString::fromLatin1(kProductsPath),
               FakeResponse::json(cataloguePage(1, 2, 1, 1)));
    auto *form = openForm(std::nullopt, TypeOrder::create);
    // Two categories plus the leading entry for all of them make 3, so index 1 is the named
    // category and index 2 the nameless one.
    ASSERT_TRUE(waitUntil([&] { return form->categoryPicker()->count() == 3; }, 3000));
    EXPECT_EQ(form->categoryPicker()->itemText(0), "Tất cả");
    EXPECT_FALSE(form->productPicker()->isEnabled()) << "no category yet";
    // The call bypasses the disabled picker, so it is the form itself that must refuse the
    // product.
    form->chooseProduct(0);
    EXPECT_TRUE(form->lines().isEmpty());

    form->chooseCategory(1);
    ASSERT_TRUE(waitUntil([&] { return form->productPicker()->count() == 2; }, 3000));
    EXPECT_TRUE(form->productPicker()->isEnabled());
    form->chooseProduct(0);
    form->chooseProduct(0);
    ASSERT_EQ(form->lines().size(), 2) << "the same product twice gives two lines";
    form->stepQuantity(0, -1);
    EXPECT_EQ(form->lines()[0].quantity, 1) << "never below 1";
    form->stepQuantity(1, 1);
    form->stepQuantity(1, 1);
    form->removeLine(0);
    ASSERT_EQ(form->lines().size(), 1);
    EXPECT_EQ(form->lines()[0].quantity, 3) << "the other line keeps its quantity";

    // A category without a name lets the picker open but adds nothing.
    form->chooseCategory(2);
    // The picker may still hold the two products of the earlier category, so the count alone does
    // not prove a fresh load. The extra spin gives it time to arrive.
    ASSERT_TRUE(waitUntil([&] { return form->productPicker()->count() == 2; }, 3000));
    spin(50);
    // Product 1 was not added before, so the unchanged count cannot come from skipping a repeat.
    form->chooseProduct(1);
    EXPECT_EQ(form->lines().size(), 1);
    settle();
}

TEST_F(ClinicOrdersTest, AShownOrderIsReadOnlyWithAMaskedPhoneAndOpensForEditing)
{
    auto *view = openForm(sampleOrder(), TypeOrder::view);
    EXPECT_FALSE(view->customerEditable());
    // A shown order has the masked label in place of the phone field, so the full number is not
    // held in an input.
    EXPECT_FALSE(view->phoneField());
    ASSERT_TRUE(view->maskedPhone());
    EXPECT_TRUE(view->maskedPhone()->text().startsWith("090"));
    EXPECT_NE(view->maskedPhone()->text(), "0903123456");
    EXPECT_EQ(view->nameField()->text(), "Lê Thị Cúc");
    EXPECT_EQ(view->addressField()->text(), "12 Lê Lợi");
    EXPECT_EQ(view->typeField()->text(), "") << "never prefilled";
    // Passes when the name has no input at all, or has one that is disabled or read-only; any of
    // these keeps it from being edited.
    EXPECT_FALSE(view->nameField()->input() && view->nameField()->input()->isEnabled() &&
                 !view->nameField()->input()->isReadOnly());
    // The order's phone has ten characters, yet showing it must not start a look-up, as that could
    // overwrite the saved customer.
    EXPECT_TRUE(shell->lookups.isEmpty());

    ASSERT_TRUE(view->editButton());
    view->edit();
    // Editing opens a second form while the first stays in the window, so two are expected.
    ASSERT_TRUE(waitUntil([&] { return window.findChildren<CreateOrder *>().size() == 2; }, 3000));
    CreateOrder *edit = nullptr;
    // The new form is picked by its type, as both are in the window and their order in the search
    // result says nothing safe to build on.
    for (CreateOrder *form : window.findChildren<CreateOrder *>())
        if (form->type() == TypeOrder::edit)
            edit = form;
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->customerEditable());
    ASSERT_TRUE(edit->phoneField());
    // The edit form gets the full number, not the masked text, so saving or looking up works on
    // real digits.
    EXPECT_EQ(edit->phoneField()->text(), "0903123456");
    settle();
}

TEST_F(ClinicOrdersTest, TheHomeEntriesOpenTheseScreensByName)
{
    // Created by name with no arguments and never pushed, so no screen stack owns the result and
    // the test deletes it itself.
    QWidget *list = FeatureScreens::create(QStringLiteral("ListOrderScreen"), {});
    EXPECT_TRUE(qobject_cast<ListOrderScreen *>(list));
    delete list;
    FeatureScreenArgs args;
    // Each argument is wrapped with its own type, since the values travel as QVariant and are read
    // back by key.
    args.values.insert(QStringLiteral("type"), QVariant::fromValue(TypeOrder::view));
    args.values.insert(QStringLiteral("order"), QVariant::fromValue(sampleOrder()));
    QWidget *form = FeatureScreens::create(QStringLiteral("CreateOrder"), args);
    auto *clinicForm = qobject_cast<CreateOrder *>(form);
    ASSERT_TRUE(clinicForm);
    EXPECT_EQ(clinicForm->type(), TypeOrder::view);
    delete form;
    auto *blank =
        qobject_cast<CreateOrder *>(FeatureScreens::create(QStringLiteral("CreateOrder"), {}));
    ASSERT_TRUE(blank);
    // Without arguments the form falls back to a new order.
    EXPECT_EQ(blank->type(), TypeOrder::create);
    delete blank;
    settle();
}

TEST_F(ClinicOrdersTest, Screenshots)
{
    deps.vietnamese = true;
    auto *screen = openList(6);
    // One row is opened so that the picture shows both states, and the longer wait lets it finish
    // opening first.
    screen->row(1)->toggle();
    spin(400);
    // The creator's name in these rows carries <b> tags, so a view that took its text for markup
    // would swallow them.
    expectPlainTextViews(screen, QStringLiteral("ListOrderScreen"));
    saveScreenshot(&window, QStringLiteral("orders_clinic_list"), 100);

    auto *view = openForm(sampleOrder(), TypeOrder::view);
    expectPlainTextViews(view, QStringLiteral("CreateOrder"));
    saveScreenshot(&window, QStringLiteral("orders_clinic_form_view"), 200);

    // This form is pushed over the viewed one, so the last picture shows the blank form on top.
    openForm(std::nullopt, TypeOrder::create);
    saveScreenshot(&window, QStringLiteral("orders_clinic_form_create"), 200);
    settle();
}
