// Pictures of the campaign screens for a person to look at: the reopen approval in each mode,
// the exception requests with the rejection and message dialogs, and the older list with its
// counts, the ZNS customers in list and select mode, and the call list with its filter panel, an
// open row and the transfer.
#include "campaign_screens_fixture.h"
#include "campaigns/call_list/customer_list_bloc.h"
#include "campaigns/screens/call_list/campaign_bc_item_process.h"
#include "campaigns/screens/call_list/customer_list_screen.h"
#include "campaigns/screens/call_list/transfer_list_store.h"
#include "campaigns/screens/campaign_info_card.h"
#include "campaigns/screens/campaign_list.h"
#include "campaigns/screens/confirm_reopen_campaign_list.h"
#include "campaigns/screens/confirm_transfer_request_list.h"
#include "campaigns/screens/zns/zns_customer_item.h"
#include "campaigns/screens/zns/zns_customer_screen.h"
#include "campaigns/zns/zns_customer_bloc.h"
#include "campaigns/zns/zns_send_calls.h"
#include "support/screenshots.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Screenshots : public CampaignScreensTest
{
};

// Every person gets the same id 1, so only the name tells them apart in the picture.
json staff(const char *name)
{
    return {{"id_user", 1}, {"full_name", name}};
}

} // namespace

TEST_F(Screenshots, CampaignReopenApprovalInEachMode)
{
    // The stores carry three people, one person and no store_users key at all, so one picture
    // shows a full, a short and an absent staff list.
    backend.on("GET", obPath("get-store-list"),
               FakeResponse::json(
                   {{"data",
                     {{{"id_store", 31},
                       {"store_name", "Cửa hàng Quận 1"},
                       {"store_users", {staff("Nguyễn Văn An"), staff("Trần Bình"), staff("Chi")}}},
                      {{"id_store", 32},
                       {"store_name", "Cửa hàng Quận 3"},
                       {"store_users", {staff("Lê Thị Dung")}}},
                      {{"id_store", 33}, {"store_name", "Cửa hàng Thủ Đức"}}}}}));
    struct Mode
    {
        // Exactly one flag is true in each entry below, and name is the file name of that mode's
        // picture.
        bool manager, storeManager, supervisor;
        const char *name;
    };
    for (const Mode &mode : {Mode{true, false, false, "campaigns_reopen_manager"},
                             Mode{false, true, false, "campaigns_reopen_store_manager"},
                             Mode{false, false, true, "campaigns_reopen_supervisor"}}) {
        auto screen = push(new ConfirmReopenCampaignList(
            deps(), {QStringLiteral("Chăm sóc khách hàng Tết 2025"), 21, mode.manager,
                     mode.storeManager, mode.supervisor}));
        ASSERT_TRUE(waitUntil([&] { return screen->storeNames().size() == 3; }));
        // Ticks the first store in store manager mode and the third in the others. A mode that
        // shows no boxes skips the click, but one that does needs at least three, or index 2 runs
        // past the end.
        if (!screen->storeBoxes().isEmpty())
            screen->storeBoxes()[mode.storeManager ? 0 : 2]->click();
        saveScreenshot(&window, QString::fromLatin1(mode.name), 80);
        // Removes this mode's screen, so the next one is pushed over the home page and not over
        // this one.
        popPage();
    }
}

TEST_F(Screenshots, CampaignExceptionRequests)
{
    // The first note is far longer than the other two, so the picture has both a long text and
    // short ones.
    backend.on(
        "GET", obPath("get-request-exception-campaign"),
        FakeResponse::json(
            {{"data",
              {{{"id_exception", 7},
                {"id_campaign", 21},
                {"request_note", "Khách hẹn gọi lại sau Tết, xin mở lại chiến dịch để tiếp tục "
                                 "chăm sóc và chốt đơn hàng cho khách trong tuần này"}},
               {{"id_exception", 5}, {"id_campaign", 21}, {"request_note", "Xin thêm số"}},
               {{"id_exception", 9}, {"id_campaign", 21}, {"request_note", "Nhầm cửa hàng"}}}}}));
    auto requests = read<GetConfirmUserBloc>();
    // The list is loaded before the screen exists. The screen gets this bloc through deps(), so
    // its boxes can be indexed straight after push() with no further wait.
    requests->add(FetchConfirmUserList{});
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<GetConfirmUserLoaded>(requests->state()); }));
    auto screen = push(new ConfirmTransferRequestList(deps(), 21));
    // Ticks the first and third requests and leaves the middle one clear, so both states are in
    // the picture.
    screen->requestBoxes()[0]->click();
    screen->requestBoxes()[2]->click();
    saveScreenshot(&window, QStringLiteral("campaigns_exception_requests"), 80);
    screen->rejectButton()->click();
    QWidget *reason = dialog("CampaignReasonDialog");
    ASSERT_TRUE(reason);
    reason->findChild<QPlainTextEdit *>("campaignReasonField")->setPlainText("Đã hết hạn");
    saveScreenshot(&window, QStringLiteral("campaigns_exception_rejection"), 200);
    // Answering No leaves the dialog, so the steps below work on the list again.
    ASSERT_TRUE(tapInDialog("CampaignReasonDialog", "campaignDialogNo"));

    // Nothing ticked: the message dialog.
    screen->selectAllBox()->click();
    // Two of the three requests were ticked, so the first click ticks them all and this second one
    // clears them all.
    screen->selectAllBox()->click();
    screen->approveButton()->click();
    // The confirmation still comes up with nothing ticked; the message dialog follows only after
    // Yes.
    ASSERT_TRUE(tapInDialog("CampaignConfirmDialog", "campaignDialogYes"));
    ASSERT_TRUE(dialog("CampaignMessageDialog"));
    saveScreenshot(&window, QStringLiteral("campaigns_exception_nothing_ticked"), 200);
}

TEST_F(Screenshots, CampaignOlderList)
{
    // Builds one campaign as the list reply gives it. Its success and total are the list's own
    // counts, apart from those of the separate count request scripted below.
    const auto campaign = [](int id, const char *name, int status, const char *statusName,
                             int success, int total) {
        return json{{"id", id},
                    {"name", name},
                    {"type", {{"name", "Gọi ra"}}},
                    {"status", {{"id", status}, {"name", statusName}}},
                    {"template", {{"name", "Chăm sóc khách VIP"}, {"type", "Kịch bản"}}},
                    {"count", {{"success", success}, {"total", total}}},
                    {"created_at", 1709630000},
                    {"created_by", {{"id", 70}, {"full_name", "Trần Tú"}}},
                    {"processed_at", 1709830000},
                    {"processed_by", {{"id", 71}, {"full_name", "Lê Hà"}}}};
    };
    backend.on("GET", "/apiv2/campaign",
               FakeResponse::json({{"meta", {{"totalPage", 1}}},
                                   {"data",
                                    {campaign(12, "Tri ân khách hàng", 8, "Đã duyệt", 0, 0),
                                     campaign(11, "Khuyến mãi hè", 2, "Chờ duyệt", 3, 10),
                                     campaign(10, "Thu hồi công nợ", 4, "Hoàn thành", 0, 0)}}}));
    // Only campaign 10 gets numbers, 42 of 50. Any other id gets an empty 500 reply, so a count
    // request that fails has to settle as well for the wait below to end.
    backend.on("GET", "/apiv2/campaign/count", [](const CapturedRequest &request) {
        if (request.rawQuery == "id=10")
            return FakeResponse::json({{"data", {{"success", 42}, {"total", 50}}}});
        return FakeResponse::empty(500);
    });
    auto screen = push(new CampaignList(deps()));
    ASSERT_TRUE(waitUntil([&] {
        const QList<CampaignInfoCard *> cards = screen->cards();
        // The size is checked first because all_of is true for an empty list, which would end the
        // wait before any card had arrived.
        return cards.size() == 3 &&
               std::all_of(cards.begin(), cards.end(),
                           [](CampaignInfoCard *card) { return card->countSettled(); });
    }));
    saveScreenshot(&window, QStringLiteral("campaigns_older_list"), 80);
}

TEST_F(Screenshots, ZnsCustomersInListAndSelectMode)
{
    // Builds one customer row. A null customer leaves contact_info out altogether, as for row 4,
    // instead of sending a null id.
    const auto row = [](int stock, const char *name, const char *phone, json customer, json check) {
        json made = {{"id_campaign_phonestock", stock},
                     {"contact_name", name},
                     {"encrypted_phone", phone},
                     {"campaign_name", "Tri ân khách hàng Tết"},
                     {"checkZnsConnect", check}};
        if (!customer.is_null())
            made["contact_info"] = {{"customer", {{"id_customer", customer}}}};
        return made;
    };
    const auto check = [](bool show, int current, int max, json errors) {
        return json{{"show", show},
                    {"current_sent", current},
                    {"max_sent", max},
                    {"error", errors},
                    {"sender", {{"full_name", "Phạm Thu Hà"}}}};
    };
    // The four rows differ on purpose: 1 of 5 messages sent, a refusal with its error text, the
    // limit reached at 5 of 5, and a contact with no customer.
    backend.on(
        "GET", "/apiv2/v3/customer/get-customer-zns-connect-list",
        FakeResponse::json(
            {{"meta", {{"total", 4}}},
             {"data",
              {row(1, "Nguyễn Thị Lan", "0912345678", 11, check(true, 1, 5, json::array())),
               row(2, "Trần Văn Bình", "0987654321", 12,
                   check(false, 2, 5, {"\"Khách hàng\" đã từ chối nhận tin"})),
               row(3, "Lê Chi", "0900000003", 13, check(true, 5, 5, json::array())),
               row(4, "Phạm Dung", "0900000004", nullptr, check(true, 0, 5, json::array()))}}}));
    ZnsScreensDeps made;
    made.zns = read<ZnsCustomerBloc>();
    made.customerList = read<CustomerListBloc>();
    made.send = RepositoryZnsSendCalls::over(repositories.read<SendZnsRepository>());
    made.shell = shell;
    // Empty arguments open the list mode; the second screen below gets an id, a name and true,
    // which puts it in select mode.
    auto list = push(new ZnsCustomerScreen(made, {}));
    ASSERT_TRUE(waitUntil([&] { return list->rows().size() == 4; }));
    // Index 1 is the customer whose check carries an error, so the opened dropdown belongs to that
    // row.
    list->rows()[1]->toggleDropdown();
    saveScreenshot(&window, QStringLiteral("campaigns_zns_list"), 80);
    popPage();
    auto select = push(new ZnsCustomerScreen(made, {77, QStringLiteral("Zalo Hà"), true}));
    ASSERT_TRUE(waitUntil([&] { return select->rows().size() == 4; }));
    saveScreenshot(&window, QStringLiteral("campaigns_zns_select"), 80);
    // In select mode a tap on the name asks whether to link the customer. The question is left
    // unanswered, since only its picture is wanted.
    select->rows()[0]->nameArea()->click();
    ASSERT_TRUE(dialog("ZnsLinkDialog"));
    saveScreenshot(&window, QStringLiteral("campaigns_zns_link_question"), 80);
}

TEST_F(Screenshots, CampaignCallListFilterRowAndTransfer)
{
    json rows = json::array();
    const char *names[] = {"Nguyễn Thị Mai", "Trần Văn Hùng", "Lê Hoàng Nam", "Phạm Thu Hà",
                           "Võ Minh Khang",  "Đặng Ngọc Lan", "Bùi Quốc Bảo", "Hồ Thanh Tâm"};
    // The index varies the rows: 0, 3 and 6 have the "Hẹn gọi lại" history, 0 and 1 have
    // set_color, and 2 has its ZNS check hidden. Ids run from 100 to 107 for the rows and from 900
    // to 907 for the customers.
    for (int i = 0; i < 8; ++i) {
        json row = {{"id_campaign_phonestock", 100 + i},
                    {"contact_name", names[i]},
                    {"encrypted_phone", "x9f" + std::to_string(400 + i * 37)},
                    {"history", i % 3 == 0 ? "Hẹn gọi lại" : "Chưa liên hệ"},
                    {"name_bc", "Phạm Văn Đức"},
                    {"compaign_user_id", 3},
                    {"nearest_store", "Cửa hàng Quận 1"},
                    {"set_color", i < 2},
                    {"contact_info",
                     {{"phone", "0901234" + std::to_string(500 + i)},
                      {"customer", {{"id_customer", 900 + i}}},
                      {"facebook", {{"social_id", "12345"}, {"social_type", 2}}}}},
                    {"checkZnsConnect", {{"show", i != 2}, {"current_sent", 1}, {"max_sent", 3}}}};
        // Only the second row has an error message; it is the one opened further down.
        if (i == 1)
            row["error_message"] = "Khách hàng yêu cầu gọi lại sau 17 giờ";
        rows.push_back(row);
    }
    // Both buttons are switched on in the reply, and the steps below use the filter panel and the
    // selection button.
    backend.on("GET", obPath("get-phonestocks"),
               FakeResponse::json(
                   {{"data", rows},
                    {"meta", {{"next", ""}}},
                    {"display_button", {{"button_search", true}, {"button_assign", true}}}}));
    backend.on("GET", obPath("get-call-result-status"),
               FakeResponse::json({{"data", {{"a", {{"id", 7}, {"name", "Hẹn gọi lại"}}}}}}));
    // Gives the same two stores, ids and names, as loadStores in deps(), so the screen sees one
    // set of stores whichever source it asks.
    backend.on("GET", obPath("get-store-list"),
               FakeResponse::json({{"data",
                                    {{{"id_store", 5}, {"store_name", "Cửa hàng Quận 1"}},
                                     {{"id_store", 6}, {"store_name", "Cửa hàng Thủ Đức"}}}}}));
    // The reply is fixed for the path, so whichever store is opened gets these two employees.
    backend.on(
        "GET", obPath("get-user-by-store"),
        FakeResponse::json(
            {{"data",
              {{{"user_id", 14}, {"user_name", "Nguyễn Văn An"}, {"user_code", "NV014"}},
               {{"user_id", 15}, {"user_name", "Trần Thị Bình"}, {"user_code", "NV015"}}}}}));
    auto screen = push(new CustomerListScreen(deps(), {21, false, std::nullopt}));
    // The rows come from the backend, so nothing can be opened or ticked until the list has
    // changed to this kind.
    ASSERT_TRUE(waitUntil([&] { return screen->listKind() == "rows"; }));
    saveScreenshot(&window, QStringLiteral("campaigns_call_list"), 80);

    screen->toggleFilterPanel();
    saveScreenshot(&window, QStringLiteral("campaigns_call_list_filter"), 80);
    // Closes the panel again, so the pictures that follow show the list without it.
    screen->toggleFilterPanel();

    ASSERT_TRUE(screen->rowAt(1));
    // Calls the row's own handler instead of clicking, which opens the row without having to find
    // its header widget.
    screen->rowAt(1)->inputs().onHeaderTap();
    spin(40);
    saveScreenshot(&window, QStringLiteral("campaigns_call_list_row"), 80);

    // The same button has two parts: this press makes the rows tickable, and the press after the
    // ticks opens the transfer.
    screen->selectionButton()->click();
    spin(40);
    // Ticks rows 100 and 102 and skips the one between them, so ticked and clear boxes stand side
    // by side.
    for (int index : {0, 2})
        screen->rowAt(index)->tickBox()->click();
    spin(20);
    saveScreenshot(&window, QStringLiteral("campaigns_call_list_ticked"), 80);
    screen->selectionButton()->click();
    QPointer<TransferListStore> transfer;
    ASSERT_TRUE(waitUntil([&] {
        // Searched for anew on each poll, since the transfer page does not exist until the press
        // takes effect. The QPointer is null until then, and the checks after it are skipped.
        transfer = window.findChild<TransferListStore *>();
        // The two entries are the two stores, each with its own employee list; that two customers
        // were ticked is a coincidence.
        return transfer && transfer->isVisible() && transfer->entries().size() == 2;
    }));
    // Opening the first store brings in its employees, and the wait below holds the picture back
    // until both are there.
    transfer->entries().first()->header()->click();
    ASSERT_TRUE(waitUntil([&] {
        return transfer->entries()
                   .first()
                   ->employeeList()
                   ->findChildren<QWidget *>("transferEmployee")
                   .size() == 2;
    }));
    saveScreenshot(&window, QStringLiteral("campaigns_call_list_transfer"), 80);
    // Picks the second employee by index, which is why both had to be listed first. The tap leads
    // to the note dialog, and the test ends there with nothing confirmed.
    transfer->entries().first()->tapEmployee(1);
    ASSERT_TRUE(dialog("TransferNoteDialog"));
    saveScreenshot(&window, QStringLiteral("campaigns_call_list_transfer_note"), 80);
}
