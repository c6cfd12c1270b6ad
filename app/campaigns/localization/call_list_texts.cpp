/*
 * Looks up the call list screens' labels in a constant table of Vietnamese and English pairs. The
 * enum value is the row number, so the enum in the header and the table here must grow and be
 * reordered together. No state is kept: the caller passes the language with each call.
 */
#include "campaigns/localization/call_list_texts.h"

#include <iterator>

namespace zara::campaigns {

namespace {

struct CallListTextPair
{
    // Both members point at string literals, which live as long as the program, so nothing is
    // freed.
    const char *vi;
    const char *en;
};

// In the order of CallListText.
constexpr CallListTextPair kCallListTexts[] = {
    {"Danh sách khách hàng", "Customer list"},
    {"Nhập nội dung", "Enter search content"},
    {"Cửa hàng", "Store"},
    {"Danh sách cửa hàng", "List of stores"},
    {"Nhân viên cửa hàng", "Store employee"},
    {"Tên KH", "Cus Name"},
    {"Số ĐT", "Phone"},
    {"Trạng thái", "Status"},
    {"Không có dữ liệu", "No data"},
    {"Không có kết nối mạng!", "No internet connection!"},
    {"Hiện tại chiến dịch đang đóng không thể thực hiện thao tác chuyển khách hàng, vui lòng gửi "
     "yêu câu mở lại chiến dịch để thực hiện thao tác chuyển khách hàng.",
     "The program is currently closed, and customer transfer cannot be performed. Please request "
     "to reopen the program to proceed with the customer transfer."},
    {"Yêu cầu", "Request"},
    {"Tên HXT", "HXT name"},
    {"Bạn", "You"},
    {"Liên hệ", "Contact"},
    {"Tên CH", "Store Name"},
    {"Thông báo", "Notifications"},
    {"Đang xử lý", "Processing"},
    {"Thành công", "Success"},
    {"Bạn đã đạt đến giới hạn gửi tin nhắn ZNS, vui lòng thử lại sau",
     "You have reached the limit for sending ZNS messages, please try again later"},
    {"Thiếu thông tin khách hàng", "Lack of customer information"},
    {"Thay đổi nhân viên chăm sóc", "Change employee"},
    {"Chọn nhân viên", "Select employee"},
    {"Ghi chú", "Ghi chú"},
    {"Vui lòng nhập ghi chú", "Input note"},
    {"Lưu thông tin", "Save"},
    {"Chuyển khách hàng không thành công", "Customer transfer failed"},
    {"Đóng", "Close"},
    // The transfer's processing dialog reads the same in both languages.
    {"Đang xử lý", "Đang xử lý"},
    {"Không thể thực hiện!", "Unachievable!"},
};
// The last entry, unachievable, has the value 29, so 30 pairs are required. Only the number is
// compared: the order is kept by hand, and an entry added after unachievable has to be named here
// in its place.
static_assert(std::size(kCallListTexts) == std::size_t(CallListText::unachievable) + 1,
              "one pair per CallListText entry");

} // namespace

QString CallListTexts::text(CallListText entry, bool vietnamese)
{
    // CallListText::store has the value 2 and so picks the third pair, "Cửa hàng" and "Store".
    const CallListTextPair &pair = kCallListTexts[std::size_t(entry)];
    return QString::fromUtf8(vietnamese ? pair.vi : pair.en);
}

} // namespace zara::campaigns
