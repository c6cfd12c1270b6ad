/*
 * Serves the campaign screens' labels from one constant table through two shared objects, one for
 * each language. Each object holds just a flag; text() uses the entry's enum value as the row and
 * the flag to choose the column. Callers pick an edition once and then ask it for entries without
 * naming the language again.
 */
#include "campaigns/localization/campaign_texts.h"

#include <iterator>

namespace zara::campaigns {

namespace {

// One row of the table: the same label in both languages. A label that does not vary still fills
// both columns, so the look-up needs no special case.
struct CampaignTextPair
{
    const char *vi;
    const char *en;
};

// In the order of CampaignText.
constexpr CampaignTextPair kCampaignTexts[] = {
    {"Duyệt chương trình", "Approve program"},
    {"Duyệt", "Approve"},
    {"Xác nhận duyệt danh sách cửa hàng?", "Confirm store list approval?"},
    {"Không", "No"},
    {"Có", "Yes"},
    // The success toast reads the same in both languages.
    {"Thành công", "Thành công"},
    {"Không thể thực hiện!", "Unachievable!"},
    {"Duyệt nhân viên", "Approve Employees"},
    {"Từ chối", "Reject"},
    {"Xác nhận duyệt nhân viên xử lý", "Confirm employee approval for processing"},
    {"Nguyên nhân từ chối", "Reason for rejection"},
    {"Đóng", "Close"},
    {"Gửi", "Send"},
    {"Không có dữ liệu", "No data"},
    {"Chương trình", "Program"},
    {"Nhập từ khoá tìm kiếm...", "Input search keywords..."},
    {"Tải lại", "Reload"},
    {"Vui lòng kiểm tra lại thông tin hoặc tạo chiến dịch mới",
     "Please check the information again or create a new campaign"},
    {"Vui lòng tạo chiến dịch mới", "Please create a new campaign"},
    {"Người tạo", "Creator"},
    {"Người xử lý", "Owner"},
    {"Loại", "Type"},
    {"Ngày tạo", "Creating date"},
    {"Ngày xử lý", "Processing date"},
    {"Không có kết nối mạng!", "No internet connection!"},
    {"Đang xử lý", "Processing"},
    // The photo row, the photo notices and the chooser's captions read the same in both.
    {"Cập nhật hình ảnh", "Cập nhật hình ảnh"},
    {"Vui lòng cập nhật hình ảnh", "Vui lòng cập nhật hình ảnh"},
    {"Lưu thông tin", "Save"},
    {"Chọn hình", "Chọn hình"},
    {"Camera", "Camera"},
    {"Ảnh", "Ảnh"},
    {"Không thể lưu hình ảnh đã chỉnh sửa", "Không thể lưu hình ảnh đã chỉnh sửa"},
    {"Ghi chú liên hệ", "Contact notes"},
    {"Kết quả liên hệ", "Contact result"},
    {"Lịch sử liên hệ", "Contact history"},
    {"ID", "ID"},
    {"Tên khách hàng", "Customer name"},
    {"Trạng thái", "Status"},
    {"Thao tác", "Operation"},
    {"Ghi chú", "Note"},
    {"Ngày", "Date"},
};
// The values run from 0 to 41 for date, which makes 42 pairs. A pair left out or added alone stops
// the build; two swapped pairs do not, so compare the order with the enum when editing.
static_assert(std::size(kCampaignTexts) == std::size_t(CampaignText::date) + 1,
              "one pair per CampaignText entry");

} // namespace

const CampaignTexts &CampaignTexts::vietnamese()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The language initialises this one object once, even when several threads make the first
    // call.
    static const CampaignTexts table(true);
    return table;
}

const CampaignTexts &CampaignTexts::english()
{
    static const CampaignTexts table(false);
    return table;
}

QString CampaignTexts::text(CampaignText entry) const
{
    // CampaignText::reject has the value 8 and so picks the ninth pair, "Từ chối" and "Reject".
    const CampaignTextPair &pair = kCampaignTexts[std::size_t(entry)];
    return QString::fromUtf8(m_vietnamese ? pair.vi : pair.en);
}

} // namespace zara::campaigns
