// The bookings of a slot: the room's cards with their details and masked phone, the edit button
// for bookings ahead, calling, and the status change after its confirmation.
#include "spa/screens/edit_spa_screen.h"
#include "spa/screens/list_booking_spa.h"
#include "spa/screens/spa_widgets.h"
#include "spa_screens_fixture.h"

#include <QMenu>
#include <QPushButton>

using namespace zara;
using namespace zara::spa;
using namespace zara::test;

namespace {

class SlotListTest : public SpaScreensTest
{
protected:
    // Opens the list for room 5 of store 1 on the fixed day and returns once its cards are built.
    // The options must load first, because the services are read out of the bloc's state as it
    // stands at that moment.
    ListBookingSpa *openList()
    {
        loadOptions();
        SlotListInput input;
        input.room = fromJson<RoomData>(json{{"id", 5}, {"name", "Phòng VIP"}});
        input.roomId = 5;
        input.storeId = 1;
        input.fromDate = input.toDate = today().toString("yyyy-MM-dd");
        input.startTime = "16:00";
        input.closeHour = "18";
        input.services = servicesOf(deps.services->state());
        auto *list = push(new ListBookingSpa(deps, std::move(input)));
        EXPECT_TRUE(waitUntil([&] { return list->bodyKind() == "cards"; }));
        return list;
    }

    // The status confirmation on screen, or null.
    SpaConfirmDialog *confirmation() const
    {
        // Searches by object name and counts a dialog only while it is visible, so one that is
        // hidden but not yet destroyed reads as closed. Tests use the null result to wait for the
        // closing.
        for (auto *dialog :
             navigator->window()->findChildren<SpaConfirmDialog *>("statusConfirmation"))
            if (dialog->isVisible())
                return dialog;
        return nullptr;
    }
};

} // namespace

TEST_F(SlotListTest, CardsShowTheRoomsBookingsWithMaskedPhonesAndEditOnlyAhead)
{
    ListBookingSpa *list = openList();
    // BK1 and BK2, in the order of the answer; BK3 belongs to room 6.
    ASSERT_EQ(list->cards().size(), 2);
    SlotBookingCard *past = list->cards()[0];
    SlotBookingCard *ahead = list->cards()[1];
    // The beds keep the answer's order, 12 then 7, while the room calendar sorts them.
    EXPECT_EQ(past->header()->text(), "Phòng VIP - G12, G7");
    EXPECT_EQ(past->header()->textFormat(), Qt::PlainText);
    EXPECT_EQ(past->valueOf("Tên khách hàng")->text(), "Khách <b>101</b>");
    // The rule keeps three characters at each end, so 0912345678 becomes 091, four stars and 678.
    EXPECT_EQ(past->valueOf("Số điện thoại")->text(), "091****678")
        << "masked although the rule is not enabled";
    EXPECT_EQ(past->valueOf("Ngày đặt lịch")->text(), "2024-05-15");
    EXPECT_EQ(past->valueOf("Giờ đặt lịch")->text(), "09:00 - 10:30");
    // The booking holds the ids 7 and 4, but the names follow the order of the services list,
    // where 4 comes before 7.
    EXPECT_EQ(past->valueOf("Loại dịch vụ")->text(), "1. Gội đầu\n2. Xông hơi");
    EXPECT_EQ(past->statusButton()->text(), "Đã xác nhận");
    EXPECT_FALSE(past->editButton()) << "09:00 has passed at 14:20";
    ASSERT_TRUE(ahead->editButton()) << "16:00 lies ahead";

    // Statuses offered: all but id 0.
    QStringList offered;
    for (QAction *action : ahead->statusButton()->menu()->actions())
        offered << action->text();
    EXPECT_EQ(offered, (QStringList{"Chờ xác nhận", "Đã xác nhận", "Đã hủy"}));

    ahead->callButton()->click();
    EXPECT_EQ(shell->calls, QStringList{"0912345678|Khách <b>102</b>"}) << "the number unmasked";

    ahead->editButton()->click();
    auto *form = qobject_cast<EditSpaScreen *>(topView());
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isEdit());
}

TEST_F(SlotListTest, AConfirmedStatusChangeSendsTheBookingWithItsServicesAndReloadsBoth)
{
    ListBookingSpa *list = openList();
    // A copy, so it stays usable when the list reloads after the change.
    const BookingData booking = list->shownBookings()[1];
    // Its own status opens nothing; cancel sends nothing.
    list->pickStatus(booking, 2);
    // A dialog opened by mistake may need a turn of the event loop to show, so the check waits a
    // little before it looks.
    spin(50);
    EXPECT_FALSE(confirmation());
    list->pickStatus(booking, 3);
    ASSERT_TRUE(waitUntil([&] { return confirmation() != nullptr; }));
    EXPECT_EQ(confirmation()->textLabel()->text(),
              "Bạn có chắc muốn thay đổi trạng thái thành  \"Đã hủy\"?");
    confirmation()->cancelButton()->click();
    // The first dialog must be gone before the status is picked again, or the next wait could find
    // the old one.
    ASSERT_TRUE(waitUntil([&] { return confirmation() == nullptr; }));
    EXPECT_TRUE(requestsTo(kUpdatePath).isEmpty());

    // Opening the list has already requested bookings. Clearing the record makes the later count
    // of two cover only the reloads that follow the change.
    backend.clearRequests();
    list->pickStatus(booking, 3);
    ASSERT_TRUE(waitUntil([&] { return confirmation() != nullptr; }));
    confirmation()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kUpdatePath).size() == 1; }));
    EXPECT_TRUE(toastTexts().contains("Thành công"));
    const json body = requestsTo(kUpdatePath)[0].json();
    EXPECT_EQ(body.at("booking_code"), "BK2");
    EXPECT_EQ(body.at("id_booking_status"), 3);
    EXPECT_EQ(body.at("skip_check_table_change"), false);
    // The ids go out in the booking's own order, 7 then 4, not in the order the card shows them.
    EXPECT_EQ(body.at("spa_service_ids"), json({7, 4})) << "the booking's own services";
    EXPECT_EQ(body.at("customer_phone"), "0912345678");
    // Bed ids are sent as text, while the status and the staff id are sent as numbers.
    EXPECT_EQ(body.at("table_id"), json({"7"}));
    EXPECT_EQ(body.at("booking_hour"), "16:00");
    EXPECT_EQ(body.at("user_process"), 44);
    // The list and the bookings by store reload for store 1 and the day.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kBookingsPath).size() >= 2; }));
    // Every reload must name store 1; one without a store, or for another, would fail here.
    for (const CapturedRequest &request : requestsTo(kBookingsPath))
        EXPECT_TRUE(request.rawQuery.contains("id_store=1")) << request.rawQuery.toStdString();
    ASSERT_TRUE(waitUntil([&] { return confirmation() == nullptr; }));
    EXPECT_EQ(topView(), list);
}

TEST_F(SlotListTest, ARefusedStatusChangeSaysSoAndReloadsNothing)
{
    ListBookingSpa *list = openList();
    // Takes the place of the fixture's successful answer. The refusal is carried by the success
    // field of the body, and the toast shows a fixed text.
    backend.on("POST", kUpdatePath, FakeResponse::json({{"success", false}, {"errors", "busy"}}));
    backend.clearRequests();
    // This is BK1, whose hour has passed: it has no edit button, but its status can still be
    // changed.
    list->pickStatus(list->shownBookings()[0], 1);
    ASSERT_TRUE(waitUntil([&] { return confirmation() != nullptr; }));
    confirmation()->confirmButton()->click();
    EXPECT_TRUE(toastTexts().contains("Thất bại"));
    ASSERT_TRUE(waitUntil([&] { return confirmation() == nullptr; }));
    // Checked once the dialog has closed, so a reload sent before the closing would be seen.
    EXPECT_TRUE(requestsTo(kBookingsPath).isEmpty());
}
