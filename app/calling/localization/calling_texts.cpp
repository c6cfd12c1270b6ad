/*
 * Holds the wording of the calling screens in one constant table and serves it through two
 * editions that differ only in the column they read. A caller gets an edition from vietnamese() or
 * english(), or lets of() pick one, and asks it for an entry, whose number is the index of the
 * pair. The editions hold no data of their own, so nothing has to be set up before the first call.
 * The enum and the table must be kept in the same order.
 */
#include "calling/localization/calling_texts.h"

#include <iterator>

namespace zara::calling {

namespace {

// The two wordings of one entry stand side by side, so that adding an entry means writing both.
// The pointers refer to string literals, which live as long as the program. A %1 in a wording is
// the place of a value: text() returns it unfilled, so a caller that shows it has to put the value
// in.
struct CallingTextPair
{
    // The two wordings need not have the same shape: for statusActiveProtocol this one is only
    // "%1", while the English one is a whole sentence around the value.
    const char *vi;
    const char *en;
};

// In the order of CallingText.
constexpr CallingTextPair kCallingTexts[] = {
    {"Không xác định", "Unknown"},
    {"Đang kết nối...", "Connecting..."},
    {"Đang kết thúc...", "Ending..."},
    {"Đang gọi đến...", "Incoming call..."},
    {"Đang gọi", "Calling"},
    {"Đang gọi...", "Calling..."},
    {"Kết thúc cuộc gọi", "End call"},
    {"Đã từ chối", "Rejected"},
    {"Đã kết thúc", "Ended"},
    {"Không thể thực hiện!", "Unachievable!"},
    {"Ngày mua gần nhất", "Recent purchase date"},
    {"Hạng thành viên", "Membership"},
    {"Chuyển máy", "Call transfer"},
    {"Giữ máy", "Pause"},
    {"Kết thúc", "Finish"},
    {"Tắt mic", "Off Mic"},
    {"Bàn phím", "Key board"},
    {"Thông tin khách hàng", "Customer information"},
    {"Đang kết nối lại", "Reconnecting"},
    {"Thực hiện cuộc gọi khác?", "Make another call?"},
    {"Bạn có cuộc gọi đang diễn ra. Việc thực hiện cuộc gọi khác sẽ kết thúc cuộc gọi hiện tại "
     "của bạn!",
     "You have an ongoing call. Making another call will end your current call!"},
    {"Chưa có cấu hình tổng đài", "No switchboard configuration"},
    {"Tài khoản của bạn chưa được cấu hình tổng đài, bạn có muốn thực hiện cuộc gọi từ thiết bị "
     "của mình không?",
     "Your account is not configured yet, do you want to make a call from your device?"},
    {"Mất kết nối với tổng đài! Vui lòng chờ trong giây lát...",
     "Lost connection to switchboard! Please wait a second..."},
    {"Không được kết nối", "Not connected"},
    {"Nhập tên hoặc số điện thoại...", "Input name or phone number..."},
    {"Không có liên hệ nào", "No contact"},
    {"Không tìm thấy liên hệ nào", "No contact found"},
    {"Tải lại", "Reload"},
    {"Bạn", "You"},
    {"Danh bạ chuyển cuộc gọi", "Call forwarding contacts"},
    {"Chuyển tiếp cuộc gọi", "Call forwarding"},
    {"Khi không kết nối được", "When unable to connect"},
    {"Khi không trả lời", "When not answered"},
    {"Tất cả", "All"},
    {"Cập nhật", "Update"},
    {"Chưa tải được cài đặt cuộc gọi!", "The call setting is not loaded!"},
    {"Nhập số điện thoại...", "Input phone number..."},
    {"Đã cập nhật trạng thái chuyển tiếp cho cuộc gọi.",
     "Updated the forwarding status for calls."},
    {"Không nhận thấy thay đổi nào!", "No change noticed!"},
    {"Bạn thấy chất lượng cuộc gọi như thế nào?", "How do you see the call quality?"},
    {"Tốt", "Good"},
    {"Không tốt", "Not good"},
    {"Cảm ơn bạn đã đóng góp ý kiến", "Thank you for your rating"},
    {"Không có dữ liệu nào", "No data"},
    {"Chi tiết đơn hàng gần nhất: ", "Latest order details"},
    {"Ngày", "Date"},
    {"Tổng tiền", "Total amount"},
    {"Giảm giá", "Discount"},
    {"Nhân viên phụ trách", "Staff in charge"},
    {"Mã SP", "Product code"},
    {"Tên SP", "Product name"},
    {"Thành tiền", "Total price"},
    {"3 đơn hàng gần nhất", "3 recent orders"},
    {"Mã đơn hàng", "Order code"},
    {"Tổng tiền", "Total amount: "},
    {"Ngày: ", "Date: "},
    {"Mã sản phẩm", "Product code"},
    {"Tên sản phẩm", "Product name"},
    {"Tên voucher", "Voucher name"},
    {"Trạng thái", "Status"},
    {"Giá trị", "Value"},
    {"Khách hàng", "Customer"},
    {"Địa chỉ", "Address"},
    {"Mã thẻ 13", "Card code 13"},
    {"Ngày mua đầu tiên", "First order date"},
    {"Top SKU theo qty", "Top SKUs by sales"},
    {"Top SKU theo sales", "Top SKUs by quantity"},
    {"Vouchers", "Vouchers"},
    {"Vouchers SPA", "Vouchers SPA"},
    {"SL", "Quantity"},
    {"Tổng đài", "Switchboard"},
    {"Số nội bộ", "Internal number"},
    {"Số gọi (Alias)", "Dial number (Alias)"},
    {"Bạn có muốn thực hiện cuộc gọi đến %1 từ tài khoản này không?",
     "Do you want to make a call to %1 from this account?"},
    {"Thực hiện cuộc gọi", "Make a call"},
    {"Gọi", "Call"},
    {"Trò chuyện", "Chat"},
    {"Hủy", "Cancel"},
    {"Nhập từ khoá tìm kiếm...", "Input search keywords..."},
    {"Không có cuộc gọi nào", "No call"},
    {"Không tìm thấy cuộc gọi nào", "No call found"},
    {"Danh bạ", "Phonebook"},
    {"Gọi nhỡ", "Missed call"},
    {"Không làm phiền", "Do not disturb"},
    {"Mở trong trình duyệt", "Open in browser"},
    {"Cuộc gọi đi", "Outgoing call"},
    {"Cuộc gọi nội bộ đi", "Outgoing internal call"},
    {"Cuộc gọi đến", "Incoming call"},
    {"Cuộc gọi nội bộ đến", "Incoming internal call"},
    {"Cuộc gọi bị từ chối", "Rejected call"},
    {"Cuộc gọi nội bộ bị từ chối", "Rejected internal call"},
    {"Cuộc gọi bị nhỡ", "Missed call"},
    {"Cuộc gọi nội bộ bị nhỡ", "Missed internal call"},
    {"Cuộc gọi bị hủy", "Canceled call"},
    {"Cuộc gọi nội bộ bị hủy", "Canceled internal call"},
    {"Cuộc gọi chuyển tiếp", "Call forwarding"},
    {"%1", "Switchboard is active with the %1 protocol"},
    {"Không thể kết nối tổng đài", "Cannot connect to switchboard"},
    {"Chưa được cấp quyền", "Permission has not been granted"},
    {"Đăng ký thất bại", "Registration failed"},
    {"Đã kết nối mạng.", "Internet connected."},
    {"Không có kết nối mạng!", "No internet connection!"},
    {"Khác", "Other"},
};

// CallingText counts from 0, so its last entry plus one is the number of entries, and a missing or
// extra pair stops the build here. Only the number is compared: a new pair has to stand at the
// place of its enumerator, or other entries show their neighbour's text. An enumerator added after
// otherContacts has to take its place in this check.
static_assert(std::size(kCallingTexts) == std::size_t(CallingText::otherContacts) + 1,
              "one pair per CallingText entry");

class CallingTextsVi final : public CallingTexts
{
public:
    QString text(CallingText entry) const override
    {
        // The index is not checked, so entry must be a named CallingText: connecting is 1 and
        // gives the second pair, "Đang kết nối...". The literals are read as UTF-8, where an
        // accented letter takes more than one byte.
        return QString::fromUtf8(kCallingTexts[int(entry)].vi);
    }
};

class CallingTextsEn final : public CallingTexts
{
public:
    QString text(CallingText entry) const override
    {
        return QString::fromUtf8(kCallingTexts[int(entry)].en);
    }
};

} // namespace

CallingTexts::~CallingTexts() = default;

// The edition is made at the first call, which C++ guarantees to happen once even when threads
// call together, and lives until the program ends. Callers share that one object by reference and
// must not delete it.
const CallingTexts &CallingTexts::vietnamese()
{
    static const CallingTextsVi edition;
    return edition;
}

const CallingTexts &CallingTexts::english()
{
    static const CallingTextsEn edition;
    return edition;
}

} // namespace zara::calling
