/*
 * Looks up the ZNS customer screens' labels in a constant table, by enum value for the row and by
 * a flag for the language. Some entries are pieces of a sentence rather than whole labels, so
 * their wording depends on their neighbours.
 */
#include "campaigns/localization/zns_texts.h"

#include <iterator>

namespace zara::campaigns {

namespace {

struct ZnsTextPair
{
    const char *vi;
    const char *en;
};

// In the order of ZnsText.
constexpr ZnsTextPair kZnsTexts[] = {
    {"Chọn khách hàng", "Select Customer"},
    {"Khách hàng đã gửi kết nối ZNS", "Customer sent ZNS connection"},
    {"Tổng cộng", "Total"},
    {"Nội dung tìm kiếm", "Enter your search"},
    {"Tên khách hàng", "Customer name"},
    {"Số điện thoại", "Phone number"},
    {"Không có dữ liệu nào", "No data"},
    {"Chương trình", "Campaign"},
    {"Người gửi", "Sender"},
    {"Tin đã gửi", "The number of messages"},
    {"Tin nhắn", "Chat"},
    {"Thông báo", "Notifications"},
    {"Có thể tiếp tục gửi tin Zns cho khách hàng này",
     "Can continue to send Zns messages to this customer"},
    {"Đang xử lý", "Processing"},
    {"Thành công", "Success"},
    {"Bạn đã đạt đến giới hạn gửi tin nhắn ZNS, vui lòng thử lại sau",
     "You have reached the limit for sending ZNS messages, please try again later"},
    {"Xác nhận", "Confirm"},
    {"Bạn có muốn liên kết khách hàng", "Do you want to associate customer"},
    {"với ", "with "},
    {"này không?", "this person?"},
    {"Không", "No"},
    {"Có", "Yes"},
};
// With yes at 21 the table must hold 22 pairs; a shorter table would let the look-up read past its
// end.
static_assert(std::size(kZnsTexts) == std::size_t(ZnsText::yes) + 1, "one pair per ZnsText entry");

} // namespace

QString ZnsTexts::text(ZnsText entry, bool vietnamese)
{
    const ZnsTextPair &pair = kZnsTexts[std::size_t(entry)];
    // The literals are decoded as UTF-8 because the Vietnamese letters take several bytes. Nothing
    // is trimmed: ZnsText::with keeps the space at its end.
    return QString::fromUtf8(vietnamese ? pair.vi : pair.en);
}

} // namespace zara::campaigns
