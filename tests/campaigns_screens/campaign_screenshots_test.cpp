// Pictures of the campaign screens for a person to look at: the reopen approval in each mode,
// and the exception requests with the rejection dialog.
#include "campaign_screens_fixture.h"
#include "campaigns/screens/confirm_reopen_campaign_list.h"
#include "campaigns/screens/confirm_transfer_request_list.h"
#include "support/screenshots.h"

#include <QCheckBox>
#include <QPlainTextEdit>

using namespace zara;
using namespace zara::campaigns;
using namespace zara::test;
using nlohmann::json;

namespace {

class Screenshots : public CampaignScreensTest
{
};

json staff(const char *name)
{
    return {{"id_user", 1}, {"full_name", name}};
}

} // namespace

TEST_F(Screenshots, CampaignReopenApprovalInEachMode)
{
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
        if (!screen->storeBoxes().isEmpty())
            screen->storeBoxes()[mode.storeManager ? 0 : 2]->click();
        saveScreenshot(&window, QString::fromLatin1(mode.name), 80);
        popPage();
    }
}

TEST_F(Screenshots, CampaignExceptionRequests)
{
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
    requests->add(FetchConfirmUserList{});
    ASSERT_TRUE(
        waitUntil([&] { return std::holds_alternative<GetConfirmUserLoaded>(requests->state()); }));
    auto screen = push(new ConfirmTransferRequestList(deps(), 21));
    screen->requestBoxes()[0]->click();
    screen->requestBoxes()[2]->click();
    saveScreenshot(&window, QStringLiteral("campaigns_exception_requests"), 80);
    screen->rejectButton()->click();
    QWidget *reason = dialog("CampaignReasonDialog");
    ASSERT_TRUE(reason);
    reason->findChild<QPlainTextEdit *>("campaignReasonField")->setPlainText("Đã hết hạn");
    saveScreenshot(&window, QStringLiteral("campaigns_exception_rejection"), 200);
}
