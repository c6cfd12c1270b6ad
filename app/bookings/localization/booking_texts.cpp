/*
 * Holds the wording of the booking screens in two parallel tables, one per language. Each table is
 * a stateless class that maps a BookingText entry to its string through a switch, and the static
 * accessors at the end hand out one shared instance of each. A caller picks an edition once and
 * then asks it for entries by name, without knowing which language it holds. A new entry needs a
 * case in both tables, since neither falls back to the other.
 */
#include "bookings/localization/booking_texts.h"

namespace zara::bookings {

namespace {

// Has no fields and only const methods, so one instance can serve all callers at once. It sits in
// the unnamed namespace and is reached only through BookingTexts::vietnamese().
class VietnameseBookingTexts final : public BookingTexts
{
public:
    // Lets code that holds only a BookingTexts reference learn the language without comparing
    // strings or addresses.
    bool isVietnamese() const override { return true; }
    // Returns the string by value. QStringLiteral builds its UTF-16 data at compile time, so a
    // lookup does not convert or allocate text. The literals contain Vietnamese letters with
    // diacritics, so this source has to stay in an encoding the compiler reads correctly, normally
    // UTF-8.
    QString text(BookingText entry) const override
    {
        // There is no default case on purpose of coverage: compilers that warn about unhandled
        // enumerators can then report an entry added to BookingText but not here. A default would
        // silence that report and the entry would quietly come back empty.
        switch (entry) {
        case BookingText::reservation:
            return QStringLiteral("Đặt trước");
        case BookingText::inputSearchKeywords:
            // The three dots are part of the prompt, so adding them again at the point of use
            // would double them. Labels such as the one for reservation carry none.
            return QStringLiteral("Nhập từ khoá tìm kiếm...");
        case BookingText::checkInformationOrCreate:
            // Offers two ways on, checking the details again or making a reservation, while
            // pleaseCreateReservation below offers only the second. They are separate entries
            // because neither can be cut out of the other.
            return QStringLiteral("Vui lòng kiểm tra lại thông tin hoặc tiến hành đặt trước");
        case BookingText::pleaseCreateReservation:
            return QStringLiteral("Vui lòng đặt trước");
        case BookingText::reload:
            return QStringLiteral("Tải lại");
        case BookingText::customer:
            return QStringLiteral("Khách hàng");
        case BookingText::phoneNumber:
            // The general phone label. The customer fields use mainPhone and secondaryPhone
            // instead, whose wording tells the two numbers apart.
            return QStringLiteral("Số điện thoại");
        case BookingText::creator:
            return QStringLiteral("Người tạo");
        case BookingText::bookingDate:
            return QStringLiteral("Ngày đặt");
        case BookingText::time:
            return QStringLiteral("Thời gian");
        case BookingText::table:
            return QStringLiteral("Bàn");
        case BookingText::note:
            return QStringLiteral("Ghi chú");
        case BookingText::promotions:
            return QStringLiteral("Khuyến mãi");
        case BookingText::guest:
            // Vietnamese nouns do not change with number, so guest and guests give the same word:
            // 1 khách, 4 khách. Both cases are still needed, because callers choose the entry
            // without regard to the language and English has two forms.
            return QStringLiteral("khách");
        case BookingText::guests:
            return QStringLiteral("khách");
        case BookingText::reservationCreating:
            // The creation texts put the verb first, as in Tạo đặt trước, while the English
            // edition puts it last. Each is therefore a whole phrase of its own; joining a shared
            // verb to a noun would give the wrong order in one language.
            return QStringLiteral("Tạo đặt trước");
        case BookingText::customerCreating:
            return QStringLiteral("Tạo khách hàng");
        case BookingText::customerSearching:
            return QStringLiteral("Tìm khách hàng");
        case BookingText::customerInformation:
            return QStringLiteral("Thông tin khách hàng");
        case BookingText::noCustomerYet:
            // Two full sentences in one literal, punctuation included. The first states that no
            // customer is set and the second asks to choose or create one, so the text fits only
            // while both choices are open.
            return QStringLiteral(
                "Chưa có thông tin khách hàng. Vui lòng chọn hoặc tạo một khách hàng mới.");
        case BookingText::name:
            return QStringLiteral("Tên");
        case BookingText::customerCode:
            return QStringLiteral("Mã khách hàng");
        case BookingText::inputCustomerCode:
            return QStringLiteral("Nhập mã khách hàng...");
        case BookingText::customerName:
            return QStringLiteral("Tên khách hàng");
        case BookingText::inputCustomerName:
            return QStringLiteral("Nhập tên khách hàng");
        case BookingText::mainPhone:
            // The last word, chính, marks the main number, and phụ marks the secondary one below.
            // Apart from that word the two labels are identical, so a swapped case is easy to
            // overlook.
            return QStringLiteral("Số điện thoại chính");
        case BookingText::inputMainPhone:
            return QStringLiteral("Nhập số điện thoại chính...");
        case BookingText::secondaryPhone:
            return QStringLiteral("Số điện thoại phụ");
        case BookingText::inputSecondaryPhone:
            return QStringLiteral("Nhập số điện thoại phụ...");
        case BookingText::email:
            return QStringLiteral("Thư điện tử");
        case BookingText::inputEmail:
            return QStringLiteral("Nhập thư điện tử...");
        case BookingText::reservationInformation:
            return QStringLiteral("Thông tin đặt trước");
        case BookingText::restaurant:
            return QStringLiteral("Nhà hàng");
        case BookingText::chooseRestaurant:
            return QStringLiteral("Chọn nhà hàng...");
        case BookingText::hall:
            return QStringLiteral("Sảnh");
        case BookingText::chooseHall:
            return QStringLiteral("Chọn sảnh...");
        case BookingText::tablesAndTime:
            return QStringLiteral("Bàn và thời gian");
        case BookingText::extraInformation:
            return QStringLiteral("Thông tin thêm");
        case BookingText::guestNumber:
            return QStringLiteral("Số lượng khách");
        case BookingText::inputGuestNumber:
            return QStringLiteral("Nhập số lượng khách...");
        case BookingText::lastHour:
            // Means a length of time with its unit, hours, in brackets. The value is a duration
            // and not a clock time: a stay from 18:00 to 21:00 is 3.
            return QStringLiteral("Kéo dài (Giờ)");
        case BookingText::inputHours:
            return QStringLiteral("Nhập số giờ...");
        case BookingText::status:
            return QStringLiteral("Trạng thái");
        case BookingText::chooseStatus:
            return QStringLiteral("Chọn trạng thái...");
        case BookingText::staffInCharge:
            return QStringLiteral("Nhân viên phụ trách");
        case BookingText::inputStaffInCharge:
            return QStringLiteral("Nhập tên nhân viên phụ trách...");
        case BookingText::inputPromotions:
            return QStringLiteral("Nhập khuyến mãi...");
        case BookingText::inputNote:
            return QStringLiteral("Nhập ghi chú...");
        case BookingText::event:
            return QStringLiteral("Sự kiện");
        case BookingText::enableEvent:
            // The words mục này, this item, point at the control the text accompanies, so the
            // sentence makes sense only next to the control that turns the event part on.
            return QStringLiteral(
                "Vui lòng bật mục này nếu muốn ghi nhận lịch đặt trước cho một sự kiện.");
        case BookingText::trader:
            return QStringLiteral("Người giao dịch");
        case BookingText::inputTrader:
            return QStringLiteral("Người tên giao dịch");
        case BookingText::referralCode:
            return QStringLiteral("Mã giới thiệu");
        case BookingText::inputReferralCode:
            return QStringLiteral("Nhập mã giới thiệu...");
        case BookingText::paymentMethod:
            return QStringLiteral("Phương thức thanh toán");
        case BookingText::inputPaymentMethod:
            return QStringLiteral("Nhập phương thức thanh toán...");
        case BookingText::estimatedPrice:
            // Names no currency and no unit, and neither does its prompt below; whatever shows the
            // amount has to supply them if they are wanted.
            return QStringLiteral("Giá dự tính");
        case BookingText::inputEstimatedPrice:
            return QStringLiteral("Nhập giá dự tính...");
        case BookingText::drinks:
            return QStringLiteral("Thức uống");
        case BookingText::inputDrinks:
            return QStringLiteral("Nhập thức uống...");
        case BookingText::specific:
            return QStringLiteral("Cụ thể");
        case BookingText::inputSpecific:
            return QStringLiteral("Nhập cụ thể...");
        case BookingText::it:
            // Spelled the same in both editions. It still has its own case in each, because an
            // entry left out of one table would come back empty there.
            return QStringLiteral("IT");
        case BookingText::inputIt:
            return QStringLiteral("IT...");
        case BookingText::arrange:
            return QStringLiteral("Sắp xếp");
        case BookingText::inputArrange:
            // This prompt repeats its label and adds dots, with no verb for entering. The prompts
            // for it, setup, start and finish follow the same pattern, while most others begin
            // with Nhập or Chọn.
            return QStringLiteral("Sắp xếp...");
        case BookingText::cashier:
            // One label for two roles, cashier or accountant; the slash is part of the text, and
            // the prompt below names both roles as well.
            return QStringLiteral("Thu ngân/Kế toán");
        case BookingText::inputCashier:
            return QStringLiteral("Nhập tên thu ngân/kế toán...");
        case BookingText::position:
            return QStringLiteral("Vị trí");
        case BookingText::inputPosition:
            return QStringLiteral("Nhập vị trí...");
        case BookingText::setup:
            return QStringLiteral("Dàn dựng");
        case BookingText::inputSetup:
            return QStringLiteral("Dàn dựng...");
        case BookingText::guaranteedGuests:
            // Guests counted as guaranteed, kept apart from the backup guests below and from the
            // plain guestNumber. These are three separate entries, so a change to one wording
            // leaves the others untouched.
            return QStringLiteral("Khách đảm bảo");
        case BookingText::inputGuaranteedGuests:
            return QStringLiteral("Nhập số lượng khách đảm bảo...");
        case BookingText::backupGuests:
            return QStringLiteral("Khách dự phòng");
        case BookingText::inputBackupGuests:
            return QStringLiteral("Nhập số lượng khách dự phòng...");
        case BookingText::start:
            return QStringLiteral("Bắt đầu");
        case BookingText::inputStart:
            return QStringLiteral("Bắt đầu...");
        case BookingText::finish:
            return QStringLiteral("Kết thúc");
        case BookingText::inputFinish:
            return QStringLiteral("Kết thúc...");
        case BookingText::invoicing:
            // Covers the details needed to issue an invoice, as opposed to paymentMethod, which
            // names the way of paying.
            return QStringLiteral("Thông tin xuất hoá đơn");
        case BookingText::inputInvoicing:
            return QStringLiteral("Nhập thông tin xuất hoá đơn...");
        case BookingText::menu:
            return QStringLiteral("Thực đơn");
        case BookingText::inputMenu:
            return QStringLiteral("Nhập thông tin thực đơn...");
        case BookingText::sendMessage:
            return QStringLiteral("Gửi tin nhắn");
        case BookingText::create:
            return QStringLiteral("Tạo");
        case BookingText::choose:
            return QStringLiteral("Chọn");
        case BookingText::fillRequired:
            // A complete message with its own exclamation mark. It speaks of the required fields
            // in general and names none, so it has no place for a field name.
            return QStringLiteral("Vui lòng điền đầy đủ vào các mục bắt buộc!");
        case BookingText::unachievable:
            return QStringLiteral("Không thể thực hiện!");
        case BookingText::createdWithCode:
            // A prefix, not a full sentence: it ends in # with no space, so a code appended to it
            // follows directly. Code 125 gives a text ending in #125. There is no placeholder to
            // fill, so passing it to QString::arg would insert nothing.
            return QStringLiteral("Đã tạo lịch đặt trước với mã #");
        case BookingText::roundedTo:
            // The trailing space separates the sentence from the time put after it: appending
            // 19:30 gives thành 19:30. Trimming the literal would run the two together.
            return QStringLiteral("Thời gian đã được làm tròn thành ");
        }
        // Reached only by a value that matches no case, such as an integer cast to BookingText.
        // The result is a null QString, for which isEmpty() is true; nothing is thrown.
        return {};
    }
};

// Answers the same entries in the same order as the Vietnamese table, which makes the two easy to
// compare side by side. The order has no effect on lookup.
class EnglishBookingTexts final : public BookingTexts
{
public:
    // Has to stay the opposite of the other edition, as this flag is the only thing besides the
    // texts that tells them apart.
    bool isVietnamese() const override { return false; }
    QString text(BookingText entry) const override
    {
        // Leaves out a default case for the same reason as the Vietnamese switch, so each table is
        // checked for missing entries separately.
        switch (entry) {
        case BookingText::reservation:
            return QStringLiteral("Reservation");
        case BookingText::inputSearchKeywords:
            return QStringLiteral("Input search keywords...");
        case BookingText::checkInformationOrCreate:
            return QStringLiteral("Please check the information again or create a new reservation");
        case BookingText::pleaseCreateReservation:
            return QStringLiteral("Please create a new reservation");
        case BookingText::reload:
            return QStringLiteral("Reload");
        case BookingText::customer:
            return QStringLiteral("Customer");
        case BookingText::phoneNumber:
            return QStringLiteral("Phone number");
        case BookingText::creator:
            return QStringLiteral("Creator");
        case BookingText::bookingDate:
            return QStringLiteral("Booking date");
        case BookingText::time:
            return QStringLiteral("Time");
        case BookingText::table:
            return QStringLiteral("Table");
        case BookingText::note:
            return QStringLiteral("Note");
        case BookingText::promotions:
            return QStringLiteral("Promotions");
        case BookingText::guest:
            // Here the singular and plural differ, which is why the table has two entries: 1
            // guest, 4 guests. Choosing between them is up to the caller, as the lookup receives
            // no count. Both are in lower case, unlike the labels around them.
            return QStringLiteral("guest");
        case BookingText::guests:
            return QStringLiteral("guests");
        case BookingText::reservationCreating:
            return QStringLiteral("Reservation creating");
        case BookingText::customerCreating:
            return QStringLiteral("Customer creating");
        case BookingText::customerSearching:
            return QStringLiteral("Customer searching");
        case BookingText::customerInformation:
            return QStringLiteral("Customer information");
        case BookingText::noCustomerYet:
            // Keeps the same two sentences as the Vietnamese text, so either edition can fill the
            // same place on the screen.
            return QStringLiteral(
                "No customer information yet. Please select or create a new customer.");
        case BookingText::name:
            return QStringLiteral("Name");
        case BookingText::customerCode:
            return QStringLiteral("Customer code");
        case BookingText::inputCustomerCode:
            return QStringLiteral("Input customer code...");
        case BookingText::customerName:
            return QStringLiteral("Customer name");
        case BookingText::inputCustomerName:
            return QStringLiteral("Input customer name...");
        case BookingText::mainPhone:
            return QStringLiteral("Main phone number");
        case BookingText::inputMainPhone:
            return QStringLiteral("Input main phone number...");
        case BookingText::secondaryPhone:
            return QStringLiteral("Secondary phone number");
        case BookingText::inputSecondaryPhone:
            return QStringLiteral("Input secondary phone number...");
        case BookingText::email:
            return QStringLiteral("Email");
        case BookingText::inputEmail:
            return QStringLiteral("Input email...");
        case BookingText::reservationInformation:
            return QStringLiteral("Reservation information");
        case BookingText::restaurant:
            return QStringLiteral("Restaurant");
        case BookingText::chooseRestaurant:
            return QStringLiteral("Choose restaurant...");
        case BookingText::hall:
            return QStringLiteral("Hall");
        case BookingText::chooseHall:
            return QStringLiteral("Choose hall...");
        case BookingText::tablesAndTime:
            return QStringLiteral("Tables and time");
        case BookingText::extraInformation:
            return QStringLiteral("Extra information");
        case BookingText::guestNumber:
            return QStringLiteral("Guest number");
        case BookingText::inputGuestNumber:
            return QStringLiteral("Input guest number...");
        case BookingText::lastHour:
            // Labels how many hours the reservation lasts, as the Vietnamese entry spells out with
            // its unit; the prompt below likewise asks for a number of hours.
            return QStringLiteral("Last hour");
        case BookingText::inputHours:
            return QStringLiteral("Input hour(s)...");
        case BookingText::status:
            return QStringLiteral("Status");
        case BookingText::chooseStatus:
            return QStringLiteral("Choose status...");
        case BookingText::staffInCharge:
            return QStringLiteral("Staff in charge");
        case BookingText::inputStaffInCharge:
            return QStringLiteral("Input name of staff in charge...");
        case BookingText::inputPromotions:
            return QStringLiteral("Input promotions...");
        case BookingText::inputNote:
            return QStringLiteral("Input note...");
        case BookingText::event:
            return QStringLiteral("Event");
        case BookingText::enableEvent:
            // Here too the word this refers to the neighbouring control, so the text cannot stand
            // alone as a message.
            return QStringLiteral(
                "Please enable this if you want to record a reservation for an event.");
        case BookingText::trader:
            return QStringLiteral("Trader");
        case BookingText::inputTrader:
            return QStringLiteral("Input trader name");
        case BookingText::referralCode:
            return QStringLiteral("Referral code");
        case BookingText::inputReferralCode:
            return QStringLiteral("Input referral code...");
        case BookingText::paymentMethod:
            return QStringLiteral("Payment method");
        case BookingText::inputPaymentMethod:
            return QStringLiteral("Input payment method...");
        case BookingText::estimatedPrice:
            return QStringLiteral("Estimated price");
        case BookingText::inputEstimatedPrice:
            return QStringLiteral("Input estimated price...");
        case BookingText::drinks:
            return QStringLiteral("Drinks");
        case BookingText::inputDrinks:
            return QStringLiteral("Input drinks...");
        case BookingText::specific:
            return QStringLiteral("Specific");
        case BookingText::inputSpecific:
            return QStringLiteral("Specific input...");
        case BookingText::it:
            return QStringLiteral("IT");
        case BookingText::inputIt:
            return QStringLiteral("IT...");
        case BookingText::arrange:
            return QStringLiteral("Arrange");
        case BookingText::inputArrange:
            return QStringLiteral("Arrange...");
        case BookingText::cashier:
            return QStringLiteral("Cashier/Accountant");
        case BookingText::inputCashier:
            return QStringLiteral("Input cashier/accountant name...");
        case BookingText::position:
            return QStringLiteral("Position");
        case BookingText::inputPosition:
            return QStringLiteral("Input position...");
        case BookingText::setup:
            return QStringLiteral("Setup");
        case BookingText::inputSetup:
            return QStringLiteral("Setup...");
        case BookingText::guaranteedGuests:
            return QStringLiteral("Guaranteed number of guest");
        case BookingText::inputGuaranteedGuests:
            return QStringLiteral("Input guaranteed number of guest...");
        case BookingText::backupGuests:
            return QStringLiteral("Backup number of guest");
        case BookingText::inputBackupGuests:
            return QStringLiteral("Input backup number of guest...");
        case BookingText::start:
            return QStringLiteral("Start");
        case BookingText::inputStart:
            return QStringLiteral("Start...");
        case BookingText::finish:
            return QStringLiteral("Finish");
        case BookingText::inputFinish:
            return QStringLiteral("Finish...");
        case BookingText::invoicing:
            return QStringLiteral("Invoicing information");
        case BookingText::inputInvoicing:
            return QStringLiteral("Input invoicing information...");
        case BookingText::menu:
            return QStringLiteral("Menu");
        case BookingText::inputMenu:
            return QStringLiteral("Input menu information...");
        case BookingText::sendMessage:
            return QStringLiteral("Send message");
        case BookingText::create:
            return QStringLiteral("Create");
        case BookingText::choose:
            return QStringLiteral("Choose");
        case BookingText::fillRequired:
            return QStringLiteral("Please completely fill in the required fields!");
        case BookingText::unachievable:
            return QStringLiteral("Unachievable!");
        case BookingText::createdWithCode:
            // Ends in # like its Vietnamese counterpart, so a caller can append the code in the
            // same way for both: code 125 gives Booking created with code #125.
            return QStringLiteral("Booking created with code #");
        case BookingText::roundedTo:
            // Keeps the trailing space as well, so that appending 19:30 gives Time has been
            // rounded to 19:30. Both editions place the time last, which lets one piece of calling
            // code serve either.
            return QStringLiteral("Time has been rounded to ");
        }
        return {};
    }
};

} // namespace

// Defined here and not in the header, which gives common compilers one place to emit the class's
// virtual table instead of a copy in each file that includes it.
BookingTexts::~BookingTexts() = default;

const BookingTexts &BookingTexts::vietnamese()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference without owning it. C++ guarantees a single initialization even when threads make
    // the first call together.
    static const VietnameseBookingTexts table;
    return table;
}

const BookingTexts &BookingTexts::english()
{
    // Independent of the Vietnamese instance: a program that never asks for English never builds
    // this one, and switching language only means using the other reference.
    static const EnglishBookingTexts table;
    return table;
}

} // namespace zara::bookings
