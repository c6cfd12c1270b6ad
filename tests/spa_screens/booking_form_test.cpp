// The booking form: what a create and an edit send, the checks before a save, the customer
// look-up, the store change and the time options it offers.
#include "spa/screens/edit_spa_screen.h"
#include "spa/screens/spa_widgets.h"
#include "spa_screens_fixture.h"
#include "ui/pickers/date_wheel_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace zara;
using namespace zara::spa;
using namespace zara::test;

namespace {

// Opens the form in its two modes. Both helpers load the options first, since the services are
// copied out of the bloc's state at that moment and are not fetched by the input.
class BookingFormTest : public SpaScreensTest
{
protected:
    // time goes into the slot twice, as "15:00" and inside the full start, such as "2024-05-15
    // 15:00:00.000"; the two have to agree.
    EditSpaScreen *openCreate(const char *time = "15:00")
    {
        loadOptions();
        EditSpaInput input;
        input.closeHour = "18";
        input.fromDate = input.toDate = today().toString("yyyy-MM-dd");
        input.slotStart = today().toString("yyyy-MM-dd") + " " + time + ":00.000";
        input.slotTime = time;
        input.storeId = 1;
        // The room is given with no beds in it, yet the form shows two bed boxes, so these do not
        // come from this input.
        input.room = fromJson<RoomData>(json{{"id", 5}, {"name", "Phòng VIP"}});
        input.services = servicesOf(deps.services->state());
        return push(new EditSpaScreen(deps, std::move(input)));
    }

    // Sets no slot, store or room: with a booking given, the form shows those of the booking.
    EditSpaScreen *openEdit()
    {
        loadOptions();
        EditSpaInput input;
        input.closeHour = "18";
        input.fromDate = input.toDate = today().toString("yyyy-MM-dd");
        input.booking = bookingRecords(1)[1]; // BK2, 16:00 - 17:00, bed 7, status 2
        input.services = servicesOf(deps.services->state());
        return push(new EditSpaScreen(deps, std::move(input)));
    }
};

} // namespace

TEST_F(BookingFormTest, AnUnchangedEditSavedAtOnceKeepsTheBookingsTimesAndStatus)
{
    EditSpaScreen *form = openEdit();
    EXPECT_TRUE(form->nameField()->isReadOnly());
    EXPECT_TRUE(form->phoneField()->isReadOnly());
    EXPECT_EQ(form->storeBox()->currentText(), "Spa Quận 1");
    EXPECT_EQ(form->roomBox()->currentText(), "Phòng VIP");
    EXPECT_EQ(form->employeeBox()->currentText(), "Lê Thu - thu");
    EXPECT_EQ(form->startBox()->currentText(), "16:00");
    EXPECT_EQ(form->endBox()->currentText(), "17:00");
    EXPECT_EQ(form->submitButton()->text(), "Lưu");

    // Called with nothing touched, so each value in the body comes from the booking itself.
    form->submit();
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kUpdatePath).size() == 1; }));
    const json body = requestsTo(kUpdatePath)[0].json();
    EXPECT_EQ(body.at("booking_code"), "BK2");
    EXPECT_EQ(body.at("booking_hour"), "16:00");
    EXPECT_EQ(body.at("booking_end_time"), "17:00");
    EXPECT_EQ(body.at("id_booking_status"), 2) << "the booking's own status";
    EXPECT_EQ(body.at("skip_check_table_change"), true);
    EXPECT_EQ(body.at("customer_phone"), "0912345678");
    // An unchanged edit sends the date with dashes, as the booking has it, whereas a create sends
    // 2024/05/15 with slashes.
    EXPECT_EQ(body.at("booking_date"), "2024-05-15");
    EXPECT_EQ(body.at("table_id"), json({"7"}));
    EXPECT_EQ(body.at("user_process"), 44);
    EXPECT_EQ(body.at("spa_service_ids"), json({4, 7}));
    EXPECT_EQ(body.at("id_store"), "1");
    EXPECT_EQ(body.at("hall_id"), "5");
    EXPECT_TRUE(toastTexts().contains("Thành công"));
    ASSERT_TRUE(waitUntil([&] { return topView() != form; }));
    // At least two, as the day may have been fetched before the save as well.
    EXPECT_TRUE(waitUntil([&] { return requestsTo(kBookingsPath).size() >= 2; }))
        << "the day reloads for the list and screen";
}

TEST_F(BookingFormTest, ACreateNeedsAnEmployeeAndABedAndSendsTheSlot)
{
    EditSpaScreen *form = openCreate();
    EXPECT_FALSE(form->nameField()->isReadOnly());
    EXPECT_EQ(form->submitButton()->text(), "Đặt lịch");
    EXPECT_EQ(form->dateButton()->text(), "15/05/2024");
    // Neither a bed nor an employee is chosen yet, so the form answers with a message and sends
    // nothing.
    form->submit();
    EXPECT_TRUE(toastTexts().contains("Vui lòng chọn đầy đủ thông tin"));
    EXPECT_TRUE(requestsTo(kCreatePath).isEmpty());

    ASSERT_EQ(form->bedBoxes().size(), 2);
    form->bedBoxes()[1]->click(); // G12
    form->employeeBox()->setCurrentIndex(1);
    // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
    // by hand; the form takes the employee from this signal.
    form->employeeBox()->activated(1);
    form->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kCreatePath).size() == 1; }));
    const json body = requestsTo(kCreatePath)[0].json();
    // An empty customer name passes the check: the bed and the employee were what was missing.
    EXPECT_EQ(body.at("customer_name"), "");
    EXPECT_EQ(body.at("id_store"), "1");
    EXPECT_EQ(body.at("hall_id"), "5");
    EXPECT_EQ(body.at("table_id"), json({"12"}));
    EXPECT_EQ(body.at("booking_date"), "2024/05/15");
    EXPECT_EQ(body.at("booking_hour"), "15:00");
    // The slot gives only a start; the end is set 45 minutes later, so 15:00 becomes 15:45.
    EXPECT_EQ(body.at("booking_end_time"), "15:45");
    EXPECT_EQ(body.at("user_process"), 46);
    EXPECT_EQ(body.at("spa_service_ids"), json::array());
}

TEST_F(BookingFormTest, AFailedCreateKeepsTheFormWithAPlainMessage)
{
    // The refusal arrives as a readable answer with "success" false, so the form has to look at
    // the flag and cannot count on an exception.
    backend.on("POST", kCreatePath,
               FakeResponse::json({{"success", false}, {"errors", {{"table", "taken"}}}}));
    EditSpaScreen *form = openCreate();
    form->bedBoxes()[0]->click();
    form->employeeBox()->activated(0);
    form->submit();
    EXPECT_TRUE(toastTexts().contains("Không thể thực hiện!"));
    EXPECT_EQ(topView(), form);
    // The button has to be usable again, so that the same form can be sent once more.
    EXPECT_TRUE(form->submitButton()->isEnabled());
}

TEST_F(BookingFormTest, ALookUpWritesOnlyAFoundNameAndAStoreChangeClearsTheRoomAndStaff)
{
    shell->names.insert("0987654321", "Phạm Mai");
    EditSpaScreen *form = openCreate();
    form->nameField()->setText("Tự gõ");
    // setText does not emit textEdited, which Qt keeps for typing, so each change of a field here
    // needs both calls.
    form->nameField()->textEdited("Tự gõ");
    form->phoneField()->setText("098765432");
    form->phoneField()->textEdited("098765432");
    // Lets the event loop run for a moment, so that a look-up started by the nine digits would
    // have reached the shell.
    spin(30);
    EXPECT_TRUE(shell->asked.isEmpty()) << "nine digits ask nothing";
    // Ten digits, so the look-up runs, but the shell knows no name for them; the typed name must
    // survive that.
    form->phoneField()->setText("0911111111");
    form->phoneField()->textEdited("0911111111");
    spin(50);
    EXPECT_EQ(form->nameField()->text(), "Tự gõ") << "an answer without a name changes nothing";
    form->phoneField()->setText("0987654321");
    form->phoneField()->textEdited("0987654321");
    ASSERT_TRUE(waitUntil([&] { return form->nameField()->text() == "Phạm Mai"; }));
    EXPECT_EQ(form->values().customerName, "Phạm Mai");
    EXPECT_EQ(form->values().customerPhone, "0987654321");

    // Chooses a bed and an employee so that the store change has something to clear.
    form->bedBoxes()[0]->click();
    form->employeeBox()->activated(0);
    // Drops the earlier requests, so that the counts of one below belong to the store change
    // alone.
    backend.clearRequests();
    form->storeBox()->activated(1); // Spa Thủ Đức
    const BookingSaveInput values = form->values();
    EXPECT_EQ(values.idStore, "2");
    // The old room, beds and employee belong to the old store and must not be sent with the new
    // one. No employee is 0, no room is an empty text.
    EXPECT_EQ(values.hallId, "");
    EXPECT_TRUE(values.tableId.isEmpty());
    EXPECT_EQ(values.userProcess, 0);
    ASSERT_TRUE(waitUntil(
        [&] { return requestsTo(kRoomsPath).size() == 1 && requestsTo(kStaffPath).size() == 1; }));
    EXPECT_EQ(requestsTo(kRoomsPath)[0].rawQuery, "id=2");
}

TEST_F(BookingFormTest, TimeOptionsFollowTheStartAndShowInTheLanguagesFormat)
{
    EditSpaScreen *form = openCreate("10:00");
    // Steps of 15 minutes: 10:00 to 17:15 is 29 steps, so 30 entries. The last start leaves 45
    // minutes before the closing hour of 18.
    EXPECT_EQ(form->startBox()->count(), 30); // 10:00 to 17:15
    EXPECT_EQ(form->endBox()->itemText(0), "10:45");
    // The ends start at 10:45, so index 5 is 10:45 plus 75 minutes, which is 12:00.
    form->endBox()->activated(5); // 12:00
    EXPECT_EQ(form->values().bookingEndTime, "12:00");
    form->startBox()->activated(2); // 10:30
    EXPECT_EQ(form->values().bookingHour, "10:30");
    // A new start sets the end again to 45 minutes later. The chosen 12:00 is dropped even though
    // it would still lie after 10:30.
    EXPECT_EQ(form->values().bookingEndTime, "11:15");
    EXPECT_EQ(form->endBox()->currentText(), "11:15");

    // Set before the second form is built, as its texts and time format are expected in English
    // from the start.
    deps.vietnamese = false;
    EditSpaInput input;
    input.closeHour = "18";
    // A start without a time of day is accepted; the hour shown comes from slotTime, where 15:00
    // reads as 3:00 PM.
    input.slotStart = "2024-05-15";
    input.slotTime = "15:00";
    input.storeId = 1;
    input.room = fromJson<RoomData>(json{{"id", 5}});
    auto *english = push(new EditSpaScreen(deps, std::move(input)));
    EXPECT_EQ(english->startBox()->currentText(), "3:00 PM");
    EXPECT_EQ(english->submitButton()->text(), "Create booking");
}

TEST_F(BookingFormTest, OpeningTheDatePickerChangesNothingAndAPickIsTaken)
{
    EditSpaScreen *form = openCreate();
    // Returns null when no sheet appears in time, hence the assertion after the call. The search
    // takes a visible sheet, since one closed earlier may still be a child of the window.
    const auto openSheet = [&] {
        form->dateButton()->click();
        DateWheelSheet *sheet = nullptr;
        waitUntil([&] {
            sheet = nullptr;
            for (auto *shown : window.findChildren<DateWheelSheet *>())
                if (shown->isVisible())
                    sheet = shown;
            return sheet != nullptr;
        });
        return sheet;
    };
    DateWheelSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    // Closing may delete the sheet. The QPointer then turns null, where the plain pointer would
    // dangle in the wait below.
    QPointer<DateWheelSheet> watched(sheet);
    sheet->close();
    ASSERT_TRUE(waitUntil([&] { return watched.isNull() || !watched->isVisible(); }));
    // The slashes matter: a pick writes the date with dashes, so this text also shows that the
    // same day was not written again.
    EXPECT_EQ(form->values().bookingDate, "2024/05/15") << "opened and closed: no pick";

    // A pick confirmed in the picker is taken.
    form->pickDate(QDate(2024, 5, 16));
    EXPECT_EQ(form->values().bookingDate, "2024-05-16");
    EXPECT_EQ(form->dateButton()->text(), "16/05/2024");
}

TEST_F(BookingFormTest, AnEditWithAnotherNumberOfBedsAsksFirst)
{
    EditSpaScreen *form = openEdit();
    ASSERT_EQ(form->bedBoxes().size(), 2);
    EXPECT_TRUE(form->bedBoxes()[0]->isChecked()) << "the booking's bed G7";
    // Ticking G12 next to G7 makes two beds out of one, and this change in number is what brings
    // up the question.
    form->bedBoxes()[1]->click();
    // Searched again on each call and not kept, because every submit may bring a new dialog and a
    // dismissed one may be gone.
    const auto dialog = [&]() -> SpaConfirmDialog * {
        for (auto *shown : window.findChildren<SpaConfirmDialog *>("bedConfirmation"))
            if (shown->isVisible())
                return shown;
        return nullptr;
    };
    form->submit();
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(dialog()->textLabel()->text(), "Bạn có chắc muốn thay đổi giường không?");
    dialog()->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    // Cancelling sends nothing and leaves the form open with its ticks.
    EXPECT_TRUE(requestsTo(kUpdatePath).isEmpty());

    // The earlier cancel is not remembered as an answer, so the question comes again; confirming
    // it sends both beds, 7 and 12.
    form->submit();
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    dialog()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kUpdatePath).size() == 1; }));
    EXPECT_EQ(requestsTo(kUpdatePath)[0].json().at("table_id"), json({"7", "12"}));
}
