// The customer view of a phone stock as a person sees it, over the package's real state machines
// and the fake backend: the detail asked by phone or by id, the masked phone, every dial's call
// id, the chat buttons, the floating buttons' rights, the contact notes that close the view with
// the campaign, and the purchase tabs' own wording and money. Pictures of the view and of each
// purchase tab join the run.
#include "campaign_screens_fixture.h"
#include "campaigns/call_actions/call_action_bloc.h"
#include "campaigns/call_actions/call_result_calls.h"
#include "campaigns/call_list/save_call_id_bloc.h"
#include "campaigns/history/history_contact_bloc.h"
#include "campaigns/history/history_contact_repository.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "campaigns/screens/call_result/note_history_contact.h"
#include "campaigns/screens/call_result/result_contact.h"
#include "campaigns/screens/customer_view/customer_view.h"
#include "platform/files/private_file_area.h"
#include "platform/store/preferences.h"
#include "shared_screens/hide_phone_number.h"
#include "support/fake_connectivity_checker.h"
#include "support/screenshots.h"
#include "support/state_recorder.h"
#include "ui/purchases/customer_tab_view.h"
#include "ui/ui_test_support.h"

#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrlQuery>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

// The stock id and the campaign id differ, so a view that closed with the wrong one of the two
// would fail the comparison with kViewCampaign.
constexpr qint64 kViewStock = 7;
constexpr qint64 kViewCampaign = 42;
constexpr const char *kViewPhone = "0912345678";

// An identity scale handed over for both of the view's units: a size of 10 stays 10, so the layout
// here does not follow a screen's measure.
RelativeUnit viewUnit()
{
    return [](double v) { return v; };
}

// Builds the list row the view is opened with. A null contactInfo leaves the key out altogether,
// which is a different input from an object that merely lacks a phone; the look-up test uses both.
// The name holds markup characters, and the card test expects them back unchanged.
json viewRowJson(const json &contactInfo)
{
    json row = {{"id_campaign_phonestock", kViewStock}, {"contact_name", "Trần Thị <b>Lan</b>"}};
    if (!contactInfo.is_null())
        row["contact_info"] = contactInfo;
    return row;
}

// One order line. The amounts are for the whole line, so quantity 2 multiplies nothing: before
// 500000 with discount 50000 gives 450000 after the discount.
json viewOrderItem(int i, qint64 before, qint64 discount)
{
    return {{"gcode", "SP" + std::to_string(i)}, {"name", "Áo sơ mi lụa " + std::to_string(i)},
            {"amount_before_discount", before},  {"quantity", 2},
            {"total_discount", discount},        {"amount_after_discount", before - discount}};
}

// Makes count SKUs that differ in code and name and share the sales figure. Eleven of them exceed
// the ten rows a tab shows at first, while three do not.
json viewSkus(int count)
{
    json list = json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"g_code", "G" + std::to_string(i)},
                        {"item_name", "Sản phẩm " + std::to_string(i)},
                        {"sales", 3}});
    return list;
}

// The answer of a successful detail look-up, with figures chosen to add up: the latest order has
// four lines of 500000, so 2000000 before discounts, and the first line's 50000 off gives the
// total of 1950000. The purchase tab test relies on these sums, so lines and total must change
// together.
json viewDetailJson()
{
    json items = json::array();
    for (int i = 0; i < 4; ++i)
        items.push_back(viewOrderItem(i + 1, 500000, i == 0 ? 50000 : 0));
    // The value is a string with a fraction, unlike the orders' whole numbers. The voucher tabs
    // are expected to show it as 1.234.567, so the .4 has to be parsed and dropped.
    const json voucher = {{"name", "Giảm giá"},
                          {"value", "1234567.4"},
                          {"status", "Active"},
                          {"status_date", "2026-01-01"},
                          {"end_date", "2026-12-31"}};
    // In this JSON library a brace list becomes an object if all its elements are pairs that start
    // with a string, else an array. That is why a single order line or voucher inside its own
    // braces still arrives as a list of one.
    return {{"success", true},
            {"data",
             {{"customer_info",
               {{"name", "Lan"},
                {"address", "12 Lê Lợi, Quận 1"},
                {"card_code", "8930000000013"},
                {"email", "lan@example.test"},
                {"first_purchase_date", "2021-03-04"},
                {"last_purchase_date", "2026-11-30"},
                {"rank", "Gold"}}},
              {"order_info",
               {{"last_three_order",
                 {{{"total_amount", 1950000},
                   {"receipt_id", "HD001"},
                   {"order_date", "2026-11-30"},
                   {"created_by", "Nguyễn Văn A"},
                   {"items", items}},
                  {{"total_amount", 1234567},
                   {"receipt_id", "HD002"},
                   {"order_date", "2026-10-01"},
                   {"created_by", "Lê Thu"},
                   {"items", {viewOrderItem(9, 1234567, 0)}}}}},
                {"top_10_sku_highest_sales", viewSkus(11)},
                {"top_5_sku_highest_purchase", viewSkus(3)},
                {"vouchers", {voucher, voucher}},
                {"vouchers_spa", {voucher}}}}}}};
}

// The call actions for the form inside the contact notes. The one option has status 2, which can
// be saved without a photo; status 1 would be refused without one. The survey has a question but
// no answers to choose from.
json viewActionsJson()
{
    return {{"call_actions",
             {{{"id", 1},
               {"name", "Liên hệ được"},
               {"action", "contacted"},
               {"options", {{{"id_status", 2}, {"name", "Phân vân"}}}}}}},
            {"answer_survey", {{"name", "Khách quan tâm?"}, {"options", json::array()}}},
            {"call_note", {{"name", "Ghi chú"}, {"type", "text"}}}};
}

// The texts of the labels inside widget, in order.
QStringList labelTexts(QWidget *widget, const QString &name = QString())
{
    // Qt matches any object name when the given one is null, so leaving name out lists all labels
    // below widget, nested ones included, while a given name narrows the list to labels that carry
    // it.
    QStringList texts;
    for (QLabel *label : widget->findChildren<QLabel *>(name))
        texts << label->text();
    return texts;
}

// Opens the view as a page of the base fixture's navigator and keeps in its fields what the page
// depends on or hands back. Rights and masking are read through callbacks, so a test can change
// them without building new dependencies; answers of the backend are changed by registering the
// same route again.
class CustomerViewTest : public CampaignScreensTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines below use the inherited backend,
        // repositories and storage.
        CampaignScreensTest::SetUp();
        preferences = std::make_unique<Preferences>(folder.filePath("prefs.json"));
        history = std::make_shared<HistoryContactBloc>(
            repositories.read<HistoryContactRepository>(), connectivity, *preferences, storage);
        // Default answers for the routes the view and its notes ask. A test that needs another
        // answer registers the route again, which replaces the one given here.
        backend.on("GET", obPath("get-phonestock"), FakeResponse::json(viewDetailJson()));
        backend.on("GET", obPath("get-call-action"),
                   FakeResponse::json({{"success", true}, {"data", viewActionsJson()}}));
        backend.on("GET", obPath("get-process-call-action"),
                   FakeResponse::json({{"success", true}, {"data", json::array()}}));
        backend.on("POST", obPath("get-number"),
                   FakeResponse::json({{"success", true}, {"message", "ok"}, {"id_parent", 501}}));
        // One create permission is enough for the floating buttons to appear, so tests that need
        // the notes button work without setting any rights themselves.
        rights.createTicket = true;
        masking.enable = true;
        // Three characters stay readable at the front and, by the negative suffix, three at the
        // end: 0912345678 is shown as 091****678, with the four in the middle masked.
        masking.prefix = 3;
        masking.suffix = -3;
    }

    // A history fetch still running would write to the preferences after they went.
    void TearDown() override
    {
        // The outcome of the wait is not checked: after three seconds the teardown goes on even if
        // the fetch is still under way.
        waitUntil([&] { return !std::holds_alternative<HistoryContactLoading>(history->state()); },
                  3000);
        spin(20);
        CampaignScreensTest::TearDown();
    }

    // Wires the view to real repositories over the fake backend. The blocs obtained by read are
    // the ones the tests read too, so a test can put saved ids in before the view opens and look
    // at the state afterwards. The history bloc is the exception: it is the fixture's own, built
    // on the temporary preferences.
    CustomerViewDeps viewDeps()
    {
        CustomerViewDeps made;
        made.notes.result.calls =
            RepositoryCallResultCalls::over(repositories.read<CallActionRepository>());
        made.notes.result.callIds = read<SaveCallIdBloc>();
        made.notes.result.connectivity = connectivity;
        made.notes.result.files = files;
        // Set while the dependencies are built, so a test that wants English switches the flag
        // before it calls openView.
        made.notes.result.vietnamese = vietnamese;
        made.notes.detail = read<CustomerDetailBloc>();
        made.notes.history = history;
        made.notes.callActions = read<CallActionBloc>();
        made.actions =
            RepositoryCampaignActionCalls::over(repositories.read<UserStoreRepository>());
        made.shell = shell;
        // The callbacks capture the fixture and read its fields when they are called, so the
        // fixture has to outlive the view that holds them.
        made.permissions = [this] { return rights; };
        made.masking = [this] { return masking; };
        return made;
    }

    // The view on a page of its own, once it shows; result holds what it was closed with.
    QPointer<CustomerView> openView(const json &rowJson, std::optional<qint64> id = kViewStock)
    {
        // A null JSON gives a view without any row, as when it is opened by id alone. Null must
        // not reach fromJson, hence the optional that stays empty.
        std::optional<CustomerDataList> row;
        if (!rowJson.is_null())
            row = zara::fromJson<CustomerDataList>(rowJson);
        auto *view = new CustomerView(viewDeps(), row, kViewCampaign, id, viewUnit(), viewUnit());
        // Looked up straight after construction, before the event loop has run again, so no answer
        // can have arrived yet and replaced the progress indicator.
        loadingAtStart =
            view->findChild<QWidget *>(QStringLiteral("customerViewLoading")) != nullptr;
        // Cleared before the page is pushed, so that a value left by an earlier page of the same
        // test is not taken for this one's.
        result = QVariant();
        auto pushing = navigator->push(new PageRoute(view));
        // The push finishes when the page closes, and the callback then stores what it was closed
        // with. Plain going back leaves an invalid QVariant, so isValid() tells a saved result
        // from a return.
        QCoro::connect(std::move(pushing), navigator,
                       [this](const QVariant &value) { result = value; });
        // The wait is for visibility alone, since the card may come later. Tests call shown()
        // before they touch it. The QPointer returned turns null if the page is deleted, which a
        // raw pointer could not tell.
        waitUntil([&] { return view->isVisible(); }, 2000);
        return view;
    }

    // Waits for the card, the sign that the detail look-up has ended.
    static bool shown(const QPointer<CustomerView> &view)
    {
        // The pointer is tested first because the view may have been deleted while waiting; card()
        // is null as long as the look-up runs.
        return waitUntil([&] { return view && view->card() != nullptr; }, 3000);
    }

    // Contact information with all three ways to reach the customer. The social ids are strings of
    // digits that the view turns into numbers. Facebook has no social_type, which the chat test
    // expects to be looked up as 0.
    static json withPhone()
    {
        return {{"phone", kViewPhone},
                {"zalo", {{"social_id", "123456789"}, {"social_type", 1}}},
                {"facebook", {{"social_id", "987654321"}}}};
    }

    // The order of these three fields matters: members are destroyed in reverse, so the fixture
    // lets go of the history bloc before the preferences it was given, and of the preferences
    // before the folder with their file.
    QTemporaryDir folder;
    std::unique_ptr<Preferences> preferences;
    std::shared_ptr<HistoryContactBloc> history;
    std::shared_ptr<FakeConnectivityChecker> connectivity =
        std::make_shared<FakeConnectivityChecker>(true);
    std::shared_ptr<PrivateFileArea> files = std::make_shared<PrivateFileArea>();
    PermissionsChecker rights;
    HidePhoneNumberOptions masking;
    // What the last page was closed with; openView clears it and the push callback fills it.
    QVariant result;
    bool loadingAtStart = false;
};

// Runs four openings one after the other over the same saved ids. In each, the last request must
// carry exactly one query item: the phone where the row has one, else the stock id, and 0 where
// neither is known.
TEST_F(CustomerViewTest, AsksTheDetailByTheRowsPhoneElseByIdAndLoadsItsOwnSavedIds)
{
    auto callIds = read<SaveCallIdBloc>();
    // Stock 9 gets an entry before the view's own stock does. A view that loaded all entries would
    // count 2 instead of 1, and one that did not filter by its own id would not match the last
    // case's 0.
    callIds->add(AddSaveCallId{9, 900, QStringLiteral("ok"), true});
    callIds->add(AddSaveCallId{kViewStock, 700, QStringLiteral("ok"), true});
    const struct
    {
        const char *name;
        json row;
        std::optional<qint64> id;
        const char *key;
        const char *value;
        int savedOfStock;
    } cases[] = {
        {"a phone", viewRowJson(withPhone()), kViewStock, "phone", kViewPhone, 1},
        {"no contact information", viewRowJson(nullptr), kViewStock, "id_campaign_phonestock", "7",
         1},
        {"contact information without a phone", viewRowJson({{"zalo", {{"social_id", "1"}}}}),
         kViewStock, "id_campaign_phonestock", "7", 1},
        {"no row and no id", nullptr, std::nullopt, "id_campaign_phonestock", "0", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<CustomerView> view = openView(c.row, c.id);
        EXPECT_TRUE(loadingAtStart) << "a progress indicator until the look-up ends";
        ASSERT_TRUE(shown(view));
        // Taken as soon as the card is there. A further request by the view before that point
        // would become the last one and fail the path check.
        const CapturedRequest request = backend.lastRequest();
        EXPECT_EQ(request.path, obPath("get-phonestock"));
        const QUrlQuery query(QString::fromUtf8(request.rawQuery));
        EXPECT_EQ(query.queryItems().size(), 1);
        EXPECT_EQ(query.queryItemValue(QLatin1String(c.key)), QLatin1String(c.value));
        const SaveCallIdState state = callIds->state();
        ASSERT_TRUE(std::holds_alternative<FilterCallIdLoaded>(state));
        EXPECT_EQ(std::get<FilterCallIdLoaded>(state).ofPhoneStock.size(), c.savedOfStock);
        // The order of the conditions counts: reading a missing key of a constant JSON object is
        // undefined behaviour, so contact_info is indexed after contains has confirmed it.
        const bool phone = c.row.is_object() && c.row.contains("contact_info") &&
                           c.row["contact_info"].contains("phone");
        EXPECT_EQ(view->findChild<QWidget *>(QStringLiteral("callButton")) != nullptr, phone);
        EXPECT_EQ(view->findChild<QWidget *>(QStringLiteral("maskedPhone")) != nullptr, phone);
        // Closes the page before the next case opens its own, so the views do not pile up in the
        // navigator.
        popPage();
        EXPECT_FALSE(result.isValid()) << "going back hands nothing back";
    }
}

// Checks the card twice, with a full answer and with a failed look-up, to separate what comes from
// the row (name and phone) from what comes from the detail (the remaining lines).
TEST_F(CustomerViewTest, TheCardShowsTheRowsNameAndMaskedPhoneAndTheDetailsValues)
{
    QPointer<CustomerView> view = openView(viewRowJson(withPhone()));
    ASSERT_TRUE(shown(view));
    auto *card = view->card();
    EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("contactName"))->text(),
              "Trần Thị <b>Lan</b>");
    auto *phone = card->findChild<Hidephonenumber *>(QStringLiteral("maskedPhone"));
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->text(), "091****678");
    // Seven labels stand against six values below: the phone line's content is the masked phone
    // widget, which is not named lineValue.
    EXPECT_EQ(labelTexts(card, QStringLiteral("lineLabel")),
              (QStringList{"Số điện thoại", "Địa chỉ", "Mã thẻ 13", "Thư điện tử",
                           "Ngày mua đầu tiên", "Ngày mua gần nhất", "Hạng thành viên"}));
    EXPECT_EQ(labelTexts(card, QStringLiteral("lineValue")),
              (QStringList{"12 Lê Lợi, Quận 1", "8930000000013", "lan@example.test", "2021-03-04",
                           "2026-11-30", "Gold"}));
    // Checked before the second view opens, since that view's card may add a fetch of its own.
    EXPECT_EQ(shell->organizationFetches, 1) << "the card asks for the organisations";
    popPage();

    // A failed look-up still shows the row, with empty customer values and no order data.
    backend.on("GET", obPath("get-phonestock"), FakeResponse::empty(500));
    view = openView(viewRowJson(withPhone()));
    ASSERT_TRUE(shown(view));
    EXPECT_EQ(view->card()->findChild<QLabel *>(QStringLiteral("contactName"))->text(),
              "Trần Thị <b>Lan</b>");
    EXPECT_TRUE(view->card()->findChild<QWidget *>(QStringLiteral("callButton")));
    for (const QString &value : labelTexts(view->card(), QStringLiteral("lineValue")))
        EXPECT_TRUE(value.isEmpty()) << value.toStdString();
    EXPECT_TRUE(labelTexts(view->latestOrder()).contains(QStringLiteral("Không có dữ liệu")));
}

// The four answers run through one view and one bloc, so the expected ids build up from case to
// case: 501, still 501 after a refusal without an id, then 501 and 502, unchanged by the failure.
// Changing the order of the cases changes the expected lists.
TEST_F(CustomerViewTest, EveryDialAsksForACallIdAndRecordsWhateverComesBack)
{
    const QString path = obPath("get-number");
    const struct
    {
        const char *name;
        FakeResponse answer;
        QList<qint64> ids; // this stock's saved ids afterwards (a missing id adds none)
        bool recorded;     // the answer went to the saved ids, then they were loaded again
    } cases[] = {
        {"an id",
         FakeResponse::json({{"success", true}, {"message", "ok"}, {"id_parent", 501}}),
         {501},
         true},
        {"refused, no id", FakeResponse::json({{"success", false}}), {501}, true},
        {"another id",
         FakeResponse::json({{"success", true}, {"id_parent", 502}}),
         {501, 502},
         true},
        {"a failure", FakeResponse::empty(500), {501, 502}, false},
    };
    QPointer<CustomerView> view = openView(viewRowJson(withPhone()));
    ASSERT_TRUE(shown(view));
    auto callIds = read<SaveCallIdBloc>();
    int dials = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("POST", path, c.answer);
        // Created before the click, so neither of the two states that follow an answer can slip
        // past it.
        StateRecorder<SaveCallIdBloc> recorder(*callIds);
        // The shell's dial asks its own question about an ongoing call; the view does not wait
        // for it, so a declined question still costs a call id.
        click(view->card()->findChild<QWidget *>(QStringLiteral("callButton")));
        ++dials;
        // Compared before the wait for the request below: the dial goes out without the call id.
        // Both counts grow over the cases, so the third dial expects three of each.
        EXPECT_EQ(shell->dialled.size(), dials);
        EXPECT_EQ(shell->dialled.last(), kViewPhone);
        ASSERT_TRUE(waitUntil([&] { return requestsTo(path) == dials; }, 3000));
        EXPECT_EQ(backend.lastRequest().json(), json({{"id_campaign_phonestock", kViewStock}}));
        if (c.recorded) {
            // A recorded answer gives two states in this order: first the saved entry, then the
            // entries filtered for this stock after loading again. The checks after the branch
            // need the filtered kind.
            ASSERT_TRUE(recorder.waitFor(2));
            EXPECT_TRUE(std::holds_alternative<SaveCallIdLoaded>(recorder.states[0]));
            ASSERT_TRUE(std::holds_alternative<FilterCallIdLoaded>(recorder.states[1]));
        } else {
            // Nothing can be awaited when no state is expected, so a fixed pause gives a late one
            // the time to show up.
            spin(200);
            EXPECT_TRUE(recorder.states.empty());
        }
        // A pointer into the bloc's current state, so it is fetched anew after each dial and not
        // kept across the next change.
        const auto *loaded = std::get_if<FilterCallIdLoaded>(&callIds->state());
        ASSERT_TRUE(loaded);
        // Further call ids join the stock's existing entry and do not make a second one, so the
        // size stays 1 while id_parent grows.
        ASSERT_EQ(loaded->ofPhoneStock.size(), 1);
        EXPECT_EQ(loaded->ofPhoneStock[0].id_parent, c.ids);
        EXPECT_EQ(loaded->ofPhoneStock[0].message, "ok") << "the first answer's message stays";
    }
}

// Tries a conversation that exists, one that does not, and an unusable id. The fake shell records
// look-ups and openings separately, which lets the test tell a look-up without a result from no
// look-up at all.
TEST_F(CustomerViewTest, ChatButtonsLookTheConversationUpAndOpenItWithoutTurningTheTab)
{
    QPointer<CustomerView> view = openView(viewRowJson(withPhone()));
    ASSERT_TRUE(shown(view));
    QWidget *zalo = view->card()->findChild<QWidget *>(QStringLiteral("zaloButton"));
    QWidget *facebook = view->card()->findChild<QWidget *>(QStringLiteral("facebookButton"));
    ASSERT_TRUE(zalo && facebook);
    // Both positions are mapped to the view because each button's own x is relative to its parent,
    // and the parents may differ.
    EXPECT_LT(zalo->mapTo(view, QPoint()).x(), facebook->mapTo(view, QPoint()).x()) << "Zalo first";
    shell->conversation = 88;
    click(zalo);
    ASSERT_TRUE(waitUntil([&] { return !shell->openedChats.isEmpty(); }, 2000));
    // The pair is the social id as a number and the social type: 123456789 and 1 as in the row.
    EXPECT_EQ(shell->lookups.last(), (QPair<qint64, qint64>(123456789, 1)));
    EXPECT_EQ(shell->openedChats, (QList<QPair<qint64, bool>>{{88, false}}));

    // With the conversation emptied the shell's look-up finds none, while the click itself stays
    // the same as before.
    shell->conversation.reset();
    click(facebook);
    ASSERT_TRUE(waitUntil([&] { return shell->lookups.size() == 2; }, 2000));
    // An opening would follow the look-up, so the pause comes after the look-up has been seen;
    // without it the count of opened chats would be read too early.
    spin(50);
    EXPECT_EQ(shell->lookups.last(), (QPair<qint64, qint64>(987654321, 0)));
    EXPECT_EQ(shell->openedChats.size(), 1) << "no conversation, nothing opens";

    // An id that is no whole number asks nothing.
    view->openChat(QStringLiteral("12ab"), 1);
    spin(50);
    EXPECT_EQ(shell->lookups.size(), 2);
}

// Takes no permission at all and then each of the three alone, which shows that any single one
// brings both floating buttons.
TEST_F(CustomerViewTest, FloatingButtonsFollowTheThreeCreatePermissions)
{
    const struct
    {
        bool campaign, customer, ticket;
    } cases[] = {
        {false, false, false}, {true, false, false}, {false, true, false}, {false, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.campaign << c.customer << c.ticket);
        // Starts from a fresh object so the ticket right granted in SetUp does not leak into the
        // cases without it.
        rights = PermissionsChecker{};
        rights.createCampaign = c.campaign;
        rights.createCustomer = c.customer;
        rights.createTicket = c.ticket;
        QPointer<CustomerView> view = openView(viewRowJson(withPhone()));
        ASSERT_TRUE(shown(view));
        const bool any = c.campaign || c.customer || c.ticket;
        EXPECT_EQ(view->cartButton() != nullptr, any);
        EXPECT_EQ(view->notesButton() != nullptr, any);
        EXPECT_TRUE(view->card()->findChild<QWidget *>(QStringLiteral("historyPicture")))
            << "the card's picture is there for everyone";
        if (any) {
            EXPECT_TRUE(view->cartButton()->isVisible());
            EXPECT_LT(view->notesButton()->mapTo(view, QPoint()).y(),
                      view->cartButton()->mapTo(view, QPoint()).y())
                << "the contact history stands above the cart";
            click(view->cartButton());
            EXPECT_EQ(shell->purchases.last(), kViewPhone);
        }
        popPage();
    }
    // Three of the four cases have a cart button to click, and the case without rights adds no
    // purchase.
    EXPECT_EQ(shell->purchases.size(), 3);
}

// Goes through the notes twice on the same view: once back without saving, once with a saved
// result. The campaign id has to travel through two pages, from the form to the notes and from
// there to the view.
TEST_F(CustomerViewTest, ASavedResultInItsContactNotesClosesTheViewWithTheCampaign)
{
    backend.on("POST", obPath("submit-call-action"),
               FakeResponse::json({{"success", true}, {"message", "ok"}}));
    QPointer<CustomerView> view = openView(viewRowJson(withPhone()));
    ASSERT_TRUE(shown(view));
    // The notes are a page of their own in the navigator and not a child of the view, and they
    // come up some time after the click, so the search is repeated until one is visible.
    const auto openNotes = [&]() -> NoteHistoryContact * {
        NoteHistoryContact *notes = nullptr;
        waitUntil(
            [&] {
                notes = navigator->findChild<NoteHistoryContact *>();
                return notes && notes->isVisible();
            },
            3000);
        return notes;
    };

    // Back from the notes: the view stays.
    click(view->notesButton());
    QPointer<NoteHistoryContact> notes = openNotes();
    ASSERT_TRUE(notes);
    popPage();
    // The first notes must be gone before the second opening: openNotes takes the first match in
    // the navigator and could otherwise return the old page.
    EXPECT_TRUE(waitUntil([&] { return notes.isNull(); }, 2000));
    EXPECT_TRUE(view && view->isVisible());
    EXPECT_FALSE(result.isValid());

    // Saved from the notes opened by the card's picture: both close, handing back the campaign.
    // The notes' own look-up made the view wait again: its card comes back once it has ended.
    ASSERT_TRUE(shown(view));
    click(view->card()->findChild<QWidget *>(QStringLiteral("historyPicture")));
    notes = openNotes();
    ASSERT_TRUE(notes);
    // The notes ask the detail again and make their tabs anew once it has come, and the tabs ask
    // for the call actions: the form to use is the one that stays.
    QPointer<ResultContact> form;
    // Accepts a form once two successive rounds find the same one and both blocs are loaded. If
    // the tabs are made anew in between, the old form is deleted, the QPointer turns null and the
    // new form has to last another round. Tapping a form too early would lose the choice with it.
    ASSERT_TRUE(waitUntil(
        [&] {
            ResultContact *now = notes && notes->tabs() ? notes->tabs()->form() : nullptr;
            const bool settled =
                now && now == form &&
                std::holds_alternative<CustomerDetailLoaded>(read<CustomerDetailBloc>()->state()) &&
                std::holds_alternative<CallActionLoaded>(read<CallActionBloc>()->state());
            form = now;
            if (!settled)
                spin(100);
            return settled;
        },
        5000));
    // Options are tapped by status id, so no call action has to be opened first.
    form->tapOptionRow(2);
    bool ended = false;
    // Connected before save() so the signal cannot be missed. The form is the context object too,
    // so the connection goes when the form does.
    QObject::connect(form, &ResultContact::saveFinished, form, [&] { ended = true; });
    form->save();
    ASSERT_TRUE(waitUntil([&] { return result.isValid(); }, 5000));
    EXPECT_EQ(result.toLongLong(), kViewCampaign);
    EXPECT_TRUE(waitUntil([&] { return ended; }, 2000));
    // Either outcome counts as closed: the page deleted already, or hidden and still waiting for
    // its deletion.
    EXPECT_TRUE(waitUntil([&] { return view.isNull() || !view->isVisible(); }, 2000));
}

// Walks through the tabs of one view in a fixed order: later checks rely on the arrow clicked on
// tab 1 and on the row opened on tab 3.
TEST_F(CustomerViewTest, PurchaseTabsFollowTheViewsWordingAndMoney)
{
    QPointer<CustomerView> view = openView(viewRowJson(withPhone()));
    ASSERT_TRUE(shown(view));
    CustomerTabView *tabs = view->tabs();
    QStringList labels;
    for (CustomTab *chip : tabs->chips())
        labels << chip->label();
    EXPECT_EQ(labels, (QStringList{"3 đơn hàng gần nhất", "Top SKU theo qty", "Top SKU theo sales",
                                   "Vouchers", "Vouchers SPA"}));
    // The labels are looked up at each call, so the same helper reads the new cells after
    // setOrderInfo has changed the data.
    const auto cells = [&](int tab) { return labelTexts(tabs->body(tab), QStringLiteral("cell")); };
    // 1234567 comes from the second order here and from the voucher's 1234567.4 on tab 3. Tab 4
    // writes the same amount without the space before the currency sign, and the last of these
    // checks keeps the two forms apart.
    EXPECT_TRUE(cells(0).contains(QStringLiteral("1.234.567 đ")));
    EXPECT_TRUE(cells(0).contains(QStringLiteral("Tổng tiền"))) << "the header has no colon";
    EXPECT_TRUE(cells(3).contains(QStringLiteral("1.234.567 đ")));
    EXPECT_TRUE(cells(4).contains(QStringLiteral("1.234.567đ")));
    EXPECT_FALSE(cells(4).contains(QStringLiteral("1.234.567 đ")));

    // Eleven SKUs: ten rows and the arrow, then all of them.
    const auto rows = [&](int tab) {
        return tabs->body(tab)->findChildren<QWidget *>(QStringLiteral("row")).size();
    };
    const auto arrow = [&](int tab) {
        return tabs->body(tab)->findChild<QToolButton *>(QStringLiteral("moreArrow"));
    };
    tabs->selectTab(1);
    // Tab 1 is filled from the list of eleven and tab 2 from the list of three, so the arrow is
    // tried on the longer one.
    EXPECT_EQ(rows(1), 10);
    ASSERT_TRUE(arrow(1));
    EXPECT_TRUE(arrow(1)->isVisible());
    arrow(1)->click();
    spin(20);
    EXPECT_EQ(rows(1), 11);
    EXPECT_FALSE(arrow(2)->isVisibleTo(tabs)) << "three SKUs need no arrow";

    // The latest order: the items' sum struck through before the total, and the discount.
    const QString summary =
        labelTexts(view->latestOrder(), QStringLiteral("summaryLine")).join(u'|');
    // The struck amount is the sum before discounts, 4 times 500000. The total beside it is that
    // sum less 50000.
    const qsizetype struck = summary.indexOf(QStringLiteral("2.000.000đ"));
    const qsizetype total = summary.indexOf(QStringLiteral("1.950.000đ"));
    // The presence check is needed beside the comparison: a missing amount gives -1, which would
    // also be less than the total's position.
    EXPECT_NE(struck, -1) << summary.toStdString();
    EXPECT_LT(struck, total) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("line-through")));
    EXPECT_TRUE(summary.contains(QStringLiteral("50.000đ")));
    EXPECT_TRUE(
        labelTexts(view->latestOrder()).contains(QStringLiteral("Chi tiết đơn hàng gần nhất")));

    // A new order part while the tabs stay keeps the shown tab, the open row and the flags.
    tabs->selectTab(3);
    tabs->tapRow(1);
    // Has vouchers and no other part. Two of them are needed, because the open row is index 1 and
    // must still exist for the view to keep it open.
    OrderInfo fewer;
    Voucher added;
    added.name = QStringLiteral("Mới");
    fewer.vouchers = QList<Voucher>{Voucher{}, added};
    tabs->setOrderInfo(fewer);
    EXPECT_EQ(tabs->currentTab(), 3);
    EXPECT_EQ(tabs->expandedRow(), 1);
    // The flag set by the arrow on tab 1 survives although that tab's list has just become empty.
    EXPECT_TRUE(tabs->showsAll(1));
    EXPECT_TRUE(cells(3).contains(QStringLiteral("Mới")));
    EXPECT_EQ(tabs->body(3)->findChildren<QWidget *>(QStringLiteral("expandedRow")).size(), 1);
    EXPECT_TRUE(cells(1).isEmpty()) << "the SKU lists are gone";
    popPage();

    // In English the two top-SKU labels stay as written.
    vietnamese = false;
    view = openView(viewRowJson(withPhone()));
    ASSERT_TRUE(shown(view));
    labels.clear();
    for (CustomTab *chip : view->tabs()->chips())
        labels << chip->label();
    // Compares positions 1 and 2 alone, the two labels that name the SKU lists.
    EXPECT_EQ(labels.mid(1, 2), (QStringList{"Top SKUs by sales", "Top SKUs by quantity"}));
}

TEST_F(CustomerViewTest, Screenshots)
{
    QPointer<CustomerView> view = openView(viewRowJson(withPhone()));
    ASSERT_TRUE(shown(view));
    saveScreenshot(&window, QStringLiteral("campaigns_customer_view"), 120);
    CustomerTabView *tabs = view->tabs();
    auto *area = view->findChild<QScrollArea *>(QStringLiteral("customerViewScroll"));
    for (int tab = 0; tab < 5; ++tab) {
        tabs->selectTab(tab);
        if (tab == 0)
            tabs->tapRow(1); // the open row is shared: tab 3 shows its second voucher open
        spin(30);
        // Scrolled again for each tab, after the pause has let the new body take its height, as a
        // taller or shorter body moves what is in sight.
        area->ensureWidgetVisible(tabs, 0, 0);
        saveScreenshot(&window, QStringLiteral("campaigns_customer_tab_%1").arg(tab), 80);
    }
}

} // namespace
