// The campaign call list as a person sees it, over the real state machines and the fake backend:
// how it opens, pages and searches, the buttons the answer allows, the locked campaign's request,
// the ticks and the transfer with its two outcomes, and what a row shows and starts.
#include "campaign_screens_fixture.h"
#include "campaigns/actions/user_store_bloc.h"
#include "campaigns/call_actions/call_action_bloc.h"
#include "campaigns/call_actions/call_action_repository.h"
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/call_list/save_call_id_bloc.h"
#include "campaigns/history/history_contact_bloc.h"
#include "campaigns/history/history_contact_repository.h"
#include "campaigns/phone_stock/customer_detail_bloc.h"
#include "campaigns/screens/call_list/campaign_bc_item_process.h"
#include "campaigns/screens/call_list/customer_list_screen.h"
#include "campaigns/screens/call_list/transfer_list_store.h"
#include "campaigns/screens/customer_view/customer_view.h"
#include "campaigns/status_filter/filter_call_status_bloc.h"
#include "campaigns/zns/send_zns_repository.h"
#include "platform/store/preferences.h"
#include "support/fake_connectivity_checker.h"
#include "ui/lists/lazy_list_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

// Runs the campaign call list and its rows over real blocs, with the backend, the shell and the
// connectivity check faked. The fixture queues list answers, one for each request, so a test
// writes down beforehand what opening, filtering, paging and refreshing will bring. Tests of the
// list push the whole screen and read the raw queries it sent; tests of a row build that widget
// alone from JSON and click its buttons. Pages stay on the navigator until popped, so tests that
// open several in turn pop one before opening the next.
constexpr qint64 kListCampaign = 42;

// Builds one list row with defaults that extra may override. The encrypted phone ends in 100 plus
// the id, so row 1 has "enc101", which the row test later expects to see as "*101".
json stockRow(qint64 id, json extra = json::object())
{
    json row = {{"id_campaign_phonestock", id},
                {"contact_name", "Khách " + std::to_string(id)},
                {"encrypted_phone", "enc" + std::to_string(100 + id)},
                {"history", "Gọi lại"},
                {"contact_info", {{"phone", "090 " + std::to_string(id)}}}};
    // Replaces whole top-level keys and does not merge inside them: an extra contact_info drops
    // the default phone, which is how a row without a phone is made.
    row.update(extra);
    return row;
}

// Both ends are included, so 64 to 70 gives seven rows.
json stockRows(qint64 from, qint64 to)
{
    json rows = json::array();
    for (qint64 id = from; id <= to; ++id)
        rows.push_back(stockRow(id));
    return rows;
}

// Adds the queued list answers and the call statuses to the common screen fixture, with helpers
// that act on the screen through its widgets.
class CallListTest : public CampaignScreensTest
{
protected:
    void SetUp() override
    {
        CampaignScreensTest::SetUp();
        // Each answer is the next of `answers` (the last one again when they run out).
        backend.on("GET", obPath("get-phonestocks"), [this](const CapturedRequest &) {
            // The queue is read when a request arrives, not when the handler is registered, so a
            // test may assign new answers at any time before the next request. With an empty queue
            // the answer is an empty object.
            const json answer = answers.empty() ? json::object() : answers.front();
            // The last answer is kept, so an extra refresh repeats it instead of running dry.
            if (answers.size() > 1)
                answers.erase(answers.begin());
            return FakeResponse::json(answer);
        });
        // The statuses come as an object keyed by "a" and "b", not as an array. Tests pick them by
        // menu position, where id 7 is at 1 and id 8 at 2.
        backend.on("GET", obPath("get-call-result-status"),
                   FakeResponse::json({{"success", true},
                                       {"data",
                                        {{"a", {{"id", 7}, {"name", "Hẹn gọi lại"}}},
                                         {"b", {{"id", 8}, {"name", "Không nghe máy"}}}}}}));
    }

    // Makes one list answer. The flags decide which buttons the screen may offer, and a non-empty
    // next says that another page follows.
    static json page(json rows, bool search = true, bool assign = true, bool more = false)
    {
        return {{"data", rows},
                {"meta", {{"next", more ? "next" : ""}}},
                {"display_button", {{"button_search", search}, {"button_assign", assign}}}};
    }

    // The default opens the campaign with no locked flag and no status.
    QPointer<CustomerListScreen> open(CustomerListScreen::Params params = {kListCampaign})
    {
        auto screen = push(new CustomerListScreen(deps(), std::move(params)));
        // Waits for the first answer of any kind, rows or none, and then gives the layout a moment
        // to build the visible rows.
        waitUntil([&] { return screen->listKind() != "loading"; });
        spin(30);
        return screen;
    }

    // The raw queries in the order they were sent, unparsed, because the tests also check the bare
    // keys and the encoding.
    QList<QByteArray> listQueries() const
    {
        QList<QByteArray> queries;
        for (const CapturedRequest &request : backend.requests())
            if (request.path == obPath("get-phonestocks"))
                queries << request.rawQuery;
        return queries;
    }

    // Ticks the row at index the way a person does.
    void tickRow(CustomerListScreen &screen, int index)
    {
        // A row outside the visible area may have no widget, so a missing one fails the test here
        // instead of crashing on the click.
        CampaignBcItemProcess *row = screen.rowAt(index);
        ASSERT_TRUE(row && row->tickBox()) << index;
        row->tickBox()->click();
        spin(20);
    }

    // Reads the ticks from the row widgets, not from the selection, so a test can compare what is
    // shown with what would be transferred. A row without a widget or a box counts as unticked.
    QList<bool> shownTicks(CustomerListScreen &screen)
    {
        QList<bool> ticks;
        for (int i = 0; i < int(screen.rows().size()); ++i) {
            CampaignBcItemProcess *row = screen.rowAt(i);
            ticks << (row && row->tickBox() && row->tickBox()->isChecked());
        }
        return ticks;
    }

    // One button serves two steps: the first press enters the selection mode, and a press with
    // rows ticked goes on to the transfer.
    void pressSelection(CustomerListScreen &screen)
    {
        screen.selectionButton()->click();
        spin(40);
    }

    // List answers still to be given, the next one at the front.
    std::vector<json> answers;
};

} // namespace

TEST_F(CallListTest, OpeningModesSendTheirEventsAndAScrollAsksForThePageAfter)
{
    // A plain opening asks the first page with the bare keys, a status opening filters by it.
    answers = {page(stockRows(1, 63), true, true, true), page(stockRows(64, 70))};
    auto screen = open();
    // Pages count from 0, and a filter that is not set goes out as its key alone, without an
    // equals sign.
    EXPECT_EQ(listQueries().value(0), "id_campaign=42&page=0&keyword&id_store&compaign_user_id");
    ASSERT_EQ(screen->rows().size(), 63);
    // Rows are built for the visible area only.
    EXPECT_LT(screen->list()->builtRows().size(), 63);

    // Reaching the end of the list is what asks for the next page; no button is involved.
    screen->list()->setScrollOffset(screen->list()->maxScrollOffset());
    // The second page is appended: 63 rows and 7 more make 70.
    ASSERT_TRUE(waitUntil([&] { return screen->rows().size() == 70; }));
    EXPECT_EQ(screen->lastPageAsked(), 7);
    EXPECT_EQ(listQueries().value(1), "id_campaign=42&page=1&keyword&id_store&compaign_user_id");
    popPage();

    answers = {page(stockRows(1, 2))};
    auto filtered = open({kListCampaign, true, 7});
    // The opening status is part of the very first request of this screen, not a filter applied
    // afterwards.
    EXPECT_TRUE(listQueries().last().endsWith("&id_call_result_status=7"));
    // The menu shows its hint until a status is chosen; a refresh repeats the opening status.
    EXPECT_EQ(filtered->statusMenu()->currentIndex(), -1);
    EXPECT_EQ(filtered->statusMenu()->placeholderText(), "Trạng thái");
    // The menu fills from its own request, so the choice has to wait for it. Three entries for two
    // statuses: one more stands ahead of them, and index 2 is therefore id 8.
    ASSERT_TRUE(waitUntil([&] { return filtered->statusMenu()->count() == 3; }));
    filtered->chooseStatus(2);
    ASSERT_TRUE(waitUntil([&] { return listQueries().last().endsWith("status=8"); }));
    EXPECT_EQ(filtered->statusMenu()->currentText(), "Không nghe máy");
    filtered->refresh();
    ASSERT_TRUE(waitUntil([&] { return listQueries().last().endsWith("status=7"); }));
}

TEST_F(CallListTest, TheSearchRowShowsItsFilterAndSelectionButtonsOnlyWithButtonSearch)
{
    // The same three rows are opened twice, differing in button_search alone.
    for (const bool search : {true, false}) {
        answers = {page(stockRows(1, 3), search)};
        auto screen = open();
        EXPECT_EQ(screen->filterButton()->isVisible(), search) << search;
        EXPECT_EQ(screen->selectionButton()->isVisible(), search) << search;
        // The search works either way, and its text goes out encoded.
        screen->searchField()->setText(QStringLiteral("Lê & Trần"));
        screen->tapSearchIcon();
        // The match stops after the first letter because the next one is not ASCII and goes out
        // percent-encoded.
        ASSERT_TRUE(waitUntil([&] { return listQueries().last().contains("keyword=L"); }));
        // An ampersand sent as it is would end the keyword and begin another parameter, cutting
        // the search text short.
        EXPECT_TRUE(listQueries().last().contains("%26")) << listQueries().last().toStdString();
        popPage();
    }
}

TEST_F(CallListTest, ALockedCampaignOffersTheReopenRequestAndToastsItsAnswer)
{
    backend.on("POST", obPath("send-request-create-exception"),
               FakeResponse::json({{"success", true}, {"message", "Đã gửi yêu cầu"}}));
    // The last argument turns button_assign off, which together with the locked flag below closes
    // the selection.
    answers = {page(stockRows(1, 3), true, false)};
    auto screen = open({kListCampaign, true, std::nullopt});

    // Without a connection the press ends in a toast; the reopen dialog is looked for only after
    // the connection is back.
    online->connected = false;
    pressSelection(*screen);
    EXPECT_TRUE(toastTexts().contains("Không có kết nối mạng!"));
    online->connected = true;

    pressSelection(*screen);
    ASSERT_TRUE(dialog("CallListLockedDialog"));
    // The dialog takes the place of the selection mode.
    EXPECT_FALSE(screen->selectionMode());
    ASSERT_TRUE(tapInDialog("CallListLockedDialog", "lockedRequest"));
    // The request leaves after the tap, so its arrival is waited for before the toast and the body
    // are checked.
    ASSERT_TRUE(
        waitUntil([&] { return requestsTo(obPath("send-request-create-exception")) == 1; }));
    EXPECT_TRUE(toastTexts().contains("Đã gửi yêu cầu"));
    for (const CapturedRequest &request : backend.requests())
        if (request.path == obPath("send-request-create-exception"))
            EXPECT_EQ(request.json(), json({{"id_campaign", kListCampaign}}));
    popPage();

    // With button_assign a locked campaign selects as an open one; without a locked flag too.
    for (const std::optional<bool> locked : {std::optional<bool>(true), std::optional<bool>()}) {
        // Covers one condition at a time: the first round is locked with button_assign on, the
        // second has button_assign off but no locked flag. Either is enough to allow the
        // selection.
        answers = {page(stockRows(1, 3), true, locked.has_value())};
        auto open2 = open({kListCampaign, locked, std::nullopt});
        pressSelection(*open2);
        EXPECT_TRUE(open2->selectionMode());
        EXPECT_TRUE(open2->selectAllBox()->isVisible());
        popPage();
    }
}

TEST_F(CallListTest, SelectAllTakesTheListedRowsAndTheTicksFollowWhatATransferTakes)
{
    // Consumed in order by the opening, the status filter and the refresh.
    answers = {page(stockRows(1, 4)), page(stockRows(1, 2)), page(stockRows(2, 3))};
    auto screen = open();
    pressSelection(*screen);
    ASSERT_TRUE(screen->selectionMode());
    tickRow(*screen, 3);
    // The fourth row holds id 4, an id that the filtered list will not have.
    EXPECT_EQ(screen->selection(), QList<qint64>({4}));

    // A status filter replaces the list and clears the ticks; select-all then takes its rows.
    screen->chooseStatus(1);
    // The row count falls from four to two, which is enough to tell that the filtered list has
    // arrived.
    ASSERT_TRUE(waitUntil([&] { return screen->rows().size() == 2; }));
    EXPECT_TRUE(screen->selection().isEmpty());
    screen->selectAllBox()->click();
    spin(20);
    EXPECT_EQ(screen->selection(), QList<qint64>({1, 2}));
    EXPECT_EQ(shownTicks(*screen), QList<bool>({true, true}));

    // A reload that brings rows 2 and 3: the kept tick is row 2's, and with select-all on the
    // new row comes ticked, so the ticks shown are the selection.
    screen->refresh();
    // The list has two rows before and after this reload, so the count alone would end the wait
    // too early; the first id must have changed from 1 to 2 as well.
    ASSERT_TRUE(waitUntil([&] {
        return screen->rows().size() == 2 && screen->rows()[0].id_campaign_phonestock == 2;
    }));
    spin(20);
    // Id 1 left with its row, 2 was kept, and 3 was added because select-all was still on.
    EXPECT_EQ(screen->selection(), QList<qint64>({2, 3}));
    EXPECT_EQ(shownTicks(*screen), QList<bool>({true, true}));
    // Unticking one row leaves select-all off and the other row selected.
    tickRow(*screen, 0);
    // Select-all goes off as a state of its own, yet the row that was not touched stays selected.
    EXPECT_FALSE(screen->allTicked());
    EXPECT_EQ(screen->selection(), QList<qint64>({3}));
    EXPECT_EQ(shownTicks(*screen), QList<bool>({false, true}));
}

TEST_F(CallListTest, ATransferPostsTheTickedRowsAndReportsARefusalOrReloadsAfterClose)
{
    // A single store, so the transfer screen has one entry to open.
    backend.on("GET", obPath("get-store-list"),
               FakeResponse::json({{"data", {{{"id_store", 5}, {"store_name", "Quận 1"}}}}}));
    backend.on(
        "GET", obPath("get-user-by-store"),
        FakeResponse::json({{"data",
                             {{{"user_id", 14}, {"user_name", "An"}, {"user_code", "NV14"}},
                              {{"user_id", 15}, {"user_name", "Bình"}, {"user_code", "NV15"}}}}}));
    // The refusal runs first. Both rounds build their own screens and differ in the success flag,
    // while the server's message is the same.
    for (const bool accepted : {false, true}) {
        SCOPED_TRACE(accepted);
        backend.on("POST", obPath("transfer-agent"),
                   FakeResponse::json({{"success", accepted}, {"message", "Đã chuyển"}}));
        answers = {page(stockRows(11, 14))};
        auto screen = open();
        pressSelection(*screen);
        // The rows hold ids 11 to 14, so these positions are 11, 13 and 14; the gap at 12 shows
        // that the request follows the ticks and not a range.
        for (int index : {0, 2, 3})
            tickRow(*screen, index);
        // The button tells through this property that its next press starts the transfer.
        EXPECT_TRUE(screen->selectionButton()->property("transfer").toBool());
        pressSelection(*screen);
        // Guarded, because an accepted transfer closes this screen and may delete it while the
        // test still looks at it.
        QPointer<TransferListStore> transfer;
        ASSERT_TRUE(waitUntil([&] {
            transfer = window.findChild<TransferListStore *>();
            return transfer && transfer->isVisible() && transfer->entries().size() == 1;
        }));
        EmployeeDropdown *store = transfer->entries().first();
        // The employees of a store appear once its header is clicked.
        store->header()->click();
        ASSERT_TRUE(waitUntil([&] {
            return store->employeeList()->findChildren<QWidget *>("transferEmployee").size() == 2;
        }));
        // The second employee, user 15 in the request below.
        store->tapEmployee(1);
        QWidget *note = dialog("TransferNoteDialog");
        ASSERT_TRUE(note);
        note->findChild<QPlainTextEdit *>("transferNoteField")->setPlainText("n");
        // Forgets the list request of the opening, so a query found later in this round can only
        // come from a reload after the transfer.
        backend.clearRequests();
        ASSERT_TRUE(tapInDialog("TransferNoteDialog", "transferNoteSave"));
        QWidget *result = dialog(accepted ? "TransferSuccessDialog" : "TransferFailedDialog");
        ASSERT_TRUE(result);
        for (const CapturedRequest &request : backend.requests())
            if (request.path == obPath("transfer-agent"))
                EXPECT_EQ(request.json(), json({{"id_campaign", kListCampaign},
                                                {"ids_campaign_phonestock", {11, 13, 14}},
                                                {"user_id", 15},
                                                {"note_transfer", "n"}}));
        const QString shown = result->findChild<QLabel *>("transferResultText")->text();
        // A refusal shows a fixed text instead of the server's message, does not reload the list
        // and keeps the transfer screen.
        if (!accepted) {
            EXPECT_EQ(shown, "Chuyển khách hàng không thành công");
            spin(50);
            EXPECT_EQ(int(listQueries().size()), 0);
            // Its close picture leaves the transfer screen open for another try.
            ASSERT_TRUE(tapInDialog("TransferFailedDialog", "transferResultClose"));
            EXPECT_TRUE(transfer && transfer->isVisible());
            // Two pages are still open, the transfer screen and the list under it.
            popPage();
            popPage();
            continue;
        }
        EXPECT_EQ(shown, "Đã chuyển");
        // The reload and the cleared selection are checked after this dialog is closed, as closing
        // it is what ends the transfer screen.
        ASSERT_TRUE(tapInDialog("TransferSuccessDialog", "transferResultDone"));
        ASSERT_TRUE(waitUntil([&] { return !transfer || !transfer->isVisible(); }));
        ASSERT_TRUE(waitUntil([&] { return listQueries().size() >= 1; }));
        EXPECT_TRUE(screen->selection().isEmpty());
        EXPECT_FALSE(screen->selectionMode());
        // One page is left here, since the transfer screen closed by itself.
        popPage();
    }
}

TEST_F(CallListTest, RowsShowTheMaskedPhoneTheirColoursAndTheZnsBadgeState)
{
    // The cases reach the badge states by these rules: 5 sent of 5 is at the limit, and so is a
    // customer without counts; 2 of 5 is ready when show is true and faded when it is false. A
    // Zalo contact, or a row without a customer, has no badge. The phones end in 901 to 905 while
    // the labels end in 101 to 105, so the label is taken from the encrypted phone.
    const struct
    {
        const char *name;
        json row;
        QString phone;
        bool red;
        CampaignBcItemProcess::ZnsBadge badge;
    } cases[] = {
        {"limit",
         stockRow(1, {{"contact_info", {{"phone", "0901"}, {"customer", {{"id_customer", 9}}}}},
                      {"checkZnsConnect", {{"show", true}, {"current_sent", 5}, {"max_sent", 5}}}}),
         "*101", false, CampaignBcItemProcess::ZnsBadge::atLimit},
        {"no counts",
         stockRow(2, {{"contact_info", {{"phone", "0902"}, {"customer", {{"id_customer", 9}}}}}}),
         "*102", false, CampaignBcItemProcess::ZnsBadge::atLimit},
        {"ready",
         stockRow(3, {{"set_color", true},
                      {"contact_info", {{"phone", "0903"}, {"customer", {{"id_customer", 9}}}}},
                      {"checkZnsConnect", {{"show", true}, {"current_sent", 2}, {"max_sent", 5}}}}),
         "*103", true, CampaignBcItemProcess::ZnsBadge::ready},
        {"faded",
         stockRow(4,
                  {{"contact_info", {{"phone", "0904"}, {"customer", {{"id_customer", 9}}}}},
                   {"checkZnsConnect", {{"show", false}, {"current_sent", 2}, {"max_sent", 5}}}}),
         "*104", false, CampaignBcItemProcess::ZnsBadge::faded},
        {"zalo instead",
         stockRow(5, {{"contact_info",
                       {{"phone", "0905"},
                        {"customer", {{"id_customer", 9}}},
                        {"zalo", {{"social_id", "77"}}}}}}),
         "*105", false, CampaignBcItemProcess::ZnsBadge::none},
        {"no phone", stockRow(6, {{"contact_info", json::object()}}), "", false,
         CampaignBcItemProcess::ZnsBadge::none},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CampaignBcItemProcess::Inputs inputs;
        inputs.campaignId = kListCampaign;
        inputs.row = fromJson<CustomerDataList>(c.row);
        inputs.expanded = true;
        CampaignBcItemProcess row(deps(), inputs);
        EXPECT_EQ(row.phoneLabel()->text(), c.phone);
        // QColor built from a plain number ignores the alpha part, so both values stand for opaque
        // colours.
        EXPECT_EQ(row.nameColour(), QColor(c.red ? 0xD32F2F : 0x000000));
        // A row with no phone to show offers no dial button.
        EXPECT_EQ(row.dialButton() != nullptr, !c.phone.isEmpty());
        EXPECT_EQ(CampaignBcItemProcess::znsBadgeOf(inputs.row), c.badge);
        EXPECT_EQ(row.znsPicture() != nullptr, c.badge == CampaignBcItemProcess::ZnsBadge::atLimit);
        // The Zalo button and the badge exclude each other: it is there exactly when the badge
        // state is none, even for the row that has no contact data.
        EXPECT_EQ(row.zaloButton() != nullptr, c.badge == CampaignBcItemProcess::ZnsBadge::none);
        if (row.znsButton()) {
            auto *effect =
                qobject_cast<QGraphicsOpacityEffect *>(row.znsButton()->graphicsEffect());
            // A button without an opacity effect counts as fully opaque, so the ready state may
            // have either no effect or one set to 1.
            EXPECT_EQ(effect ? effect->opacity() : 1.0,
                      c.badge == CampaignBcItemProcess::ZnsBadge::faded ? 0.5 : 1.0);
        }
    }
    // Keeps the digits, the plus sign, the star and the hash, and drops the blanks, brackets,
    // hyphen and letter.
    EXPECT_EQ(CampaignBcItemProcess::dialNumber("+84 (90) 123-45*6#x"), "+849012345*6#");
}

TEST_F(CallListTest, ADialGoesThroughTheShellAndSavesTheParentIdOfGetNumber)
{
    backend.on("POST", obPath("get-number"),
               FakeResponse::json({{"success", true}, {"message", "ok"}, {"id_parent", 9001}}));
    CampaignBcItemProcess::Inputs inputs;
    inputs.campaignId = kListCampaign;
    // The separators in the phone prove that the number is reduced to its dialable characters
    // before it reaches the shell.
    inputs.row =
        fromJson<CustomerDataList>(stockRow(31, {{"contact_info", {{"phone", "090-111 22"}}}}));
    inputs.expanded = true;
    CampaignBcItemProcess row(deps(), inputs);
    row.dialButton()->click();
    // Checked without a wait: the shell has the number by the time the click returns, while the
    // parent id comes later from the backend.
    EXPECT_EQ(shell->dialled, QStringList({"09011122"}));
    auto callIds = read<SaveCallIdBloc>();
    // The state is a variant whose alternatives all hold the list named all, so one generic
    // visitor reads it whatever the current state is.
    ASSERT_TRUE(waitUntil([&] {
        return std::visit([](const auto &s) { return !s.all.isEmpty(); }, callIds->state());
    }));
    const QList<SaveCallIdModel> saved =
        std::visit([](const auto &s) { return s.all; }, callIds->state());
    EXPECT_EQ(saved.first().id_campaign_phonestock, 31);
    // Parent ids are kept as a list under the row's id; the first call of row 31 gives a list of
    // one.
    EXPECT_EQ(saved.first().id_parent, QList<qint64>({9001}));
    for (const CapturedRequest &request : backend.requests())
        if (request.path == obPath("get-number"))
            EXPECT_EQ(request.json(), json({{"id_campaign_phonestock", 31}}));
}

TEST_F(CallListTest, TheChannelIconsOpenTheContactsConversationOnTheChatTab)
{
    // Social ids arrive as strings. The Zalo one converts to a number, the Facebook one does not.
    const json contact = {{"phone", "0901"},
                          {"zalo", {{"social_id", "8841"}, {"social_type", 1}}},
                          {"facebook", {{"social_id", "not a number"}}}};
    CampaignBcItemProcess::Inputs inputs;
    inputs.campaignId = kListCampaign;
    inputs.row = fromJson<CustomerDataList>(stockRow(40, {{"contact_info", contact}}));
    inputs.expanded = true;
    CampaignBcItemProcess row(deps(), inputs);
    // The conversation that the fake shell gives back for a lookup.
    shell->conversation = 555;
    row.zaloButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !shell->openedChats.isEmpty(); }));
    // The lookup carries the social id as a number together with its type.
    EXPECT_EQ(shell->lookups, (QList<QPair<qint64, qint64>>{{8841, 1}}));
    EXPECT_EQ(shell->openedChats, (QList<QPair<qint64, bool>>{{555, true}}));
    // A social id that is no number looks nothing up; a contact without a conversation opens none.
    row.facebookButton()->click();
    // Takes the conversation away, so the second Zalo click still looks up but has nothing to
    // open.
    shell->conversation.reset();
    row.zaloButton()->click();
    spin(60);
    // Both lookups are from the Zalo button; the Facebook click added none. One chat was opened in
    // all.
    EXPECT_EQ(shell->lookups.size(), 2);
    EXPECT_EQ(shell->openedChats.size(), 1);
}

TEST_F(CallListTest, TheInformationIconOpensTheCustomerViewAndASavedResultReloadsTheList)
{
    QTemporaryDir folder;
    Preferences preferences(folder.filePath("prefs.json"));
    // A copy of the dependencies gets a history bloc of its own, whose preferences live in a
    // temporary folder that is removed when the test ends.
    CampaignScreensDeps made = deps();
    made.history = std::make_shared<HistoryContactBloc>(
        repositories.read<HistoryContactRepository>(), online, preferences, storage);
    CampaignBcItemProcess::Inputs inputs;
    inputs.campaignId = kListCampaign;
    inputs.row = fromJson<CustomerDataList>(stockRow(50));
    inputs.expanded = true;
    // Created on the heap and pushed as a page, unlike the rows of the tests above, because the
    // customer view has to open over it and return its result to it.
    auto *row = new CampaignBcItemProcess(made, inputs);
    push(row);
    row->infoButton()->click();
    QPointer<CustomerView> view;
    // The view is searched for in the window on each try, as it does not exist until the click has
    // been handled.
    ASSERT_TRUE(waitUntil([&] {
        view = window.findChild<CustomerView *>();
        return view && view->isVisible();
    }));
    // The page answers the campaign of a saved result: the list reloads that campaign's first page.
    navigator->pop(qint64(77));
    // The popped value is 77 while the row belongs to campaign 42, so the query shows that the
    // reload follows the result. No list screen was opened in this test, so the first query can
    // only come from this.
    ASSERT_TRUE(waitUntil([&] { return !listQueries().isEmpty(); }));
    EXPECT_TRUE(listQueries().last().startsWith("id_campaign=77&page=0"));
    // Lets the history request finish before the page and the local objects go away, for at most
    // three seconds.
    waitUntil([&] { return !std::holds_alternative<HistoryContactLoading>(made.history->state()); },
              3000);
    popPage();
}
