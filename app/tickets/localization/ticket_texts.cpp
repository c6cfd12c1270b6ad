/*
 * Holds the ticket screens' texts in Vietnamese and English and serves them by enum entry. Both
 * languages sit side by side in one constant table whose row number is the entry's numeric value,
 * so a lookup is a plain array access with no search. Two small classes read one column each, and
 * the static accessors hand out one shared object of each class. To add a text, put the enum entry
 * and its pair at the same position.
 */
#include "tickets/localization/ticket_texts.h"

#include <iterator>

namespace zara::tickets {

namespace {

// One row of the table, both languages of the same text. Spaces at the end of a text count: "No
// ticket was found in " keeps its last one, so that a name can follow directly.
struct TicketTextPair
{
    // Points to a string literal, which lives as long as the program, so the table owns nothing
    // and frees nothing. The bytes have to be UTF-8, because text() decodes them as such.
    const char *vi;
    const char *en;
};

// In the order of TicketText.
constexpr TicketTextPair kTicketTexts[] = {
    {"Người xử lý", "Owner"},
    {"Khách hàng", "Customer"},
    {"Nội dung", "Content"},
    {"Bắt đầu", "Start"},
    {"Kết thúc", "Finish"},
    {"Tạo yêu cầu", "Ticket creating"},
    {"Thông tin khách hàng", "Customer information"},
    {"Thông tin yêu cầu", "Ticket information"},
    {"Tạo", "Create"},
    {"Tên phiếu", "Ticket name"},
    {"Nhập tên yêu cầu...", "Input ticket name..."},
    {"Loại yêu cầu", "Ticket type"},
    {"Chọn loại yêu cầu...", "Input ticket type..."},
    {"Người theo dõi", "Followers"},
    {"Chọn người theo dõi...", "Choose followers..."},
    {"Tên dịch vụ", "Service category"},
    {"Chọn tên dịch vụ...", "Choose service category..."},
    {"Thành phần dịch vụ", "Related service categories"},
    {"Chọn thành phần dịch vụ...", "Choose related service categories..."},
    {"Chi tiết dịch vụ", "Service reason"},
    {"Chọn chi tiết dịch vụ...", "Choose service reason..."},
    {"Phòng ban xử lý", "Process unit"},
    {"Chọn phòng ban xử lý...", "Choose process unit..."},
    {"Chọn người xử lý...", "Choose owner..."},
    {"Ngày bắt đầu", "Appointment date"},
    {"Chọn ngày hẹn...", "Choose appointment date..."},
    {"Ngày kết thúc", "Deadline"},
    {"Chọn ngày hoàn thành...", "Choose deadline..."},
    {"Nhập nội dung yêu cầu...", "Input ticket content..."},
    {"Mức độ ưu tiên", "Priority"},
    {"Chọn mức độ ưu tiên...", "Choose priority..."},
    {"Kênh phản hồi", "Contact channel"},
    {"Chọn kênh phản hồi...", "Choose contact channel..."},
    {"Trạng thái", "Status"},
    {"Chọn trạng thái...", "Choose status..."},
    {"Nội dung xử lý", "Solution"},
    {"Nhập nội dung xử lý...", "Input solution..."},
    {"Mã khách hàng", "Customer code"},
    {"Nhập mã khách hàng...", "Input customer code..."},
    {"Tên khách hàng", "Customer name"},
    {"Nhập tên khách hàng", "Input customer name..."},
    {"Số điện thoại chính", "Main phone number"},
    {"Nhập số điện thoại chính...", "Input main phone number..."},
    {"Số điện thoại phụ", "Secondary phone number"},
    {"Nhập số điện thoại phụ...", "Input secondary phone number..."},
    {"Thư điện tử", "Email"},
    {"Nhập thư điện tử...", "Input email..."},
    {"Không thể thực hiện!", "Unachievable!"},
    {"Tạo phiếu yêu cầu thành công.", "Ticket has been created successfully."},
    {"Thông tin", "Information"},
    {"Công việc", "Task"},
    {"Lịch sử", "History"},
    {"Tạo công việc", "Task creating"},
    {"Yêu cầu", "Request"},
    {"Chỉnh sửa", "Edit"},
    {"Cập nhật", "Update"},
    {"Đặt lại", "Reset"},
    {"Áp dụng", "Apply"},
    {"Khoảng thời gian", "Period"},
    {"Chọn khoảng thời gian...", "Choose period..."},
    {"Tên cửa hàng", "Store name"},
    {"Chọn cửa hàng...", "Choose store..."},
    {"Người giao", "Assigner"},
    {"Chọn người giao...", "Choose assigner..."},
    {"Ngày tạo", "Creating date"},
    {"Ngày cập nhật", "Updating date"},
    {"Chưa có thông tin khách hàng. Vui lòng chọn hoặc tạo một khách hàng mới.",
     "No customer information yet. Please select or create a new customer."},
    {"Tên", "Name"},
    {"Số điện thoại", "Phone number"},
    {"Vui lòng điền đầy đủ vào các mục bắt buộc!",
     "Please completely fill in the required fields!"},
    {"Cập nhật phiếu yêu cầu thành công.", "Ticket has been updated successfully."},
    {"Tạo khách hàng", "Customer creating"},
    {"Tìm khách hàng", "Customer searching"},
    {"Phòng ban xử lý tiếp theo", "Next process unit"},
    {"Người xử lý tiếp theo", "Next solver"},
    {"Người cập nhật", "Updater"},
    {"Không nhận thấy lần cập nhật nào cho yêu cầu này", "No updates were found for this ticket"},
    {"Tệp", "Files"},
    {"Người yêu cầu", "Requester"},
    {"Danh sách Phiếu yêu cầu", "Ticket List"},
    {"Nhập từ khoá tìm kiếm...", "Input search keywords..."},
    {"Tải lại", "Reload"},
    {"Không tìm thấy yêu cầu nào trong mục ", "No ticket was found in "},
    {"Phiếu yêu cầu", "Ticket"},
    {"Không nhận thấy thay đổi nào!", "No change noticed!"},
};

// Stops the build when the table and the enum differ in length. The last entry's value plus one is
// the number of entries, so the entry named here must stay the last one; a new entry placed after
// it has to be named here instead. Only the count is compared: two swapped rows still compile and
// would show the wrong text, so the order has to be kept by hand.
static_assert(std::size(kTicketTexts) == std::size_t(TicketText::noChangeNoticed) + 1,
              "one pair per TicketText entry");

// Reads the Vietnamese column. It has no data of its own, so one constant object can serve all
// callers.
class TicketTextsVi final : public TicketTexts
{
public:
    QString text(TicketText entry) const override
    {
        // The entry's value is the row index and is not checked at run time, so it must be a
        // declared entry. Value 0 gives the first row, "Người xử lý". Each call builds a new
        // QString from the bytes.
        return QString::fromUtf8(kTicketTexts[int(entry)].vi);
    }
};

class TicketTextsEn final : public TicketTexts
{
public:
    QString text(TicketText entry) const override
    {
        // The same row as in the Vietnamese edition, other column: value 0 gives "Owner".
        return QString::fromUtf8(kTicketTexts[int(entry)].en);
    }
};

} // namespace

TicketTexts::~TicketTexts() = default;

// Returns a reference to an object that is made on first use and lives until the program ends, so
// callers may keep the reference but must not delete the object.
const TicketTexts &TicketTexts::vietnamese()
{
    static const TicketTextsVi edition;
    return edition;
}

const TicketTexts &TicketTexts::english()
{
    // Separate from the Vietnamese object, so both editions can be in use at once and a language
    // change means taking the other reference.
    static const TicketTextsEn edition;
    return edition;
}

} // namespace zara::tickets
