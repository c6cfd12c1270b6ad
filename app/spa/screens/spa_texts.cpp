/*
 * Keeps the spa screens' wording in one constant two-language table and answers lookups as fresh
 * QString values. A SpaText value is itself the row number, so the table and the enum have to grow
 * and be reordered together. Weekday labels sit apart from that table because they take a day
 * number and have no language choice.
 */
#include "spa/screens/spa_texts.h"

#include <iterator>

namespace zara::spa {

namespace {

struct SpaTextPair
{
    const char *vi;
    const char *en;
};

// In the order of SpaText.
constexpr SpaTextPair kSpaTexts[] = {
    {"Đặt lịch Spa", "Booking Spa"},
    {"Chọn cửa hàng...", "Choose store..."},
    {"Ngày đặt", "Booking date"},
    {"Tháng", "Month"},
    {"Vui lòng chọn cửa hàng", "Please select a store to booking Spa "},
    {"Không có dữ liệu", "No data"},
    {"giường", "Bed"},
    {"Bỏ chọn tất cả", "Deselect all"},
    {"Tất cả cửa hàng", "All stores"},
    {"Không có cửa hàng nào", "There are no stores"},
    {"Hủy", "Cancel"},
    {"Xác nhận", "Confirm"},
    {"Vui lòng chọn ngày", "Vui lòng chọn ngày"},
    {"H.nay", "H.nay"},
    {"Vui lòng chọn thời gian hợp lệ", "Vui lòng chọn thời gian hợp lệ"},
    {"Thông tin chi tiết", "Detailed information"},
    {"Đặt phòng", "Booking A room"},
    {"Đặt lịch", "Create booking"},
    {"Lưu", "Save"},
    {"Vui lòng chọn đầy đủ thông tin", "Please provide complete information."},
    {"Xác nhận thay đổi", "Confirm changes"},
    {"Bạn có chắc muốn thay đổi giường không?", "Are you sure you want to change the bed?"},
    {"Đang xử lý", "Processing"},
    {"Thành công", "Success"},
    {"Thất bại", "Failed"},
    {"Không thể thực hiện!", "Unachievable!"},
    {"Tên khách hàng", "Customer name"},
    {"Điện thoại khách hàng", "Customer phone"},
    {"Cửa hàng", "Store"},
    {"Phòng", "Room"},
    {"Chọn phòng", "Choose a room"},
    {"Giường", "Bed"},
    {"Ngày đặt lịch", "Appointment date"},
    {"Giờ đặt lịch", "Appointment time"},
    {"Chọn giờ", "Choose a time"},
    {"Nhân viên", "Employee"},
    {"Chọn nhân viên", "Select employee"},
    {"Loại dịch vụ", "Loại dịch vụ"},
    {"Chọn loại dịch vụ", "Chọn loại dịch vụ"},
    {"Ghi chú", "Notes"},
    {"Nhập ghi chú...", "Input note..."},
    {"Danh sách đặt lịch", "Booking List"},
    {"Trạng thái", "Status"},
    {"Số điện thoại", "Phone number"},
    {"Người thực hiện", "Person work"},
    {"Người tạo", "Create by"},
    {"Error: ", "Error: "},
    {"Bạn có chắc muốn thay đổi trạng thái thành ",
     "Are you sure you want to change the status to "},
    {"Unknown", "Unknown"},
};
// A missing or surplus row stops the build here, but two swapped rows still compile and would show
// each other's text.
static_assert(std::size(kSpaTexts) == std::size_t(SpaText::count));

} // namespace

// entry must be a real text: count is one past the last row, and no range check is made. The rows
// hold UTF-8, which fromUtf8 decodes.
QString spaText(SpaText entry, bool vietnamese)
{
    const SpaTextPair &pair = kSpaTexts[int(entry)];
    return QString::fromUtf8(vietnamese ? pair.vi : pair.en);
}

// Days run from 1 for Monday to 7 for Sunday, as QDate::dayOfWeek() counts them. Its 0 for an
// invalid date gives an empty label.
QString spaWeekdayLabel(int dayOfWeek)
{
    static const char *const labels[] = {"Thứ 2", "Thứ 3", "Thứ 4", "Thứ 5",
                                         "Thứ 6", "Thứ 7", "C.Nhật"};
    if (dayOfWeek < 1 || dayOfWeek > 7)
        return {};
    // The array starts at 0, so day 7 reads labels[6], "C.Nhật".
    return QString::fromUtf8(labels[dayOfWeek - 1]);
}

} // namespace zara::spa
