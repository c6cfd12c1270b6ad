/*
 * Looks up the customer view's labels, including those of its order panels, in a constant table
 * indexed by the enum value. The language is an argument of each call, so the same entry can be
 * asked for in either one at any time.
 */
#include "campaigns/localization/customer_view_texts.h"

#include <iterator>

namespace zara::campaigns {

namespace {

// A row keeps both wordings together. Rows may share a wording: productCodeShort and productCode
// differ in Vietnamese, "Mã SP" and "Mã sản phẩm", but are both "Product code" in English.
struct CustomerViewTextPair
{
    const char *vi;
    const char *en;
};

// In the order of CustomerViewText. The two top-SKU labels name different measures in the two
// languages; both are shown as written.
constexpr CustomerViewTextPair kCustomerViewTexts[] = {
    {"Thông tin khách hàng", "Customer information"},
    {"Thông tin", "Information"},
    {"Số điện thoại", "Phone number"},
    {"Địa chỉ", "Address"},
    {"Mã thẻ 13", "Card code 13"},
    {"Thư điện tử", "Email"},
    {"Ngày mua đầu tiên", "First order date"},
    {"Ngày mua gần nhất", "Recent purchase date"},
    {"Hạng thành viên", "Membership"},
    {"Không có dữ liệu", "No data"},
    {"Chi tiết đơn hàng gần nhất", "Latest order details"},
    {"Ngày", "Date"},
    {"Tổng tiền", "Total amount"},
    {"Giảm giá", "Discount"},
    {"Nhân viên phụ trách", "Staff in charge"},
    {"Mã đơn hàng", "Order code"},
    {"Mã SP", "Product code"},
    {"Mã sản phẩm", "Product code"},
    {"Tên SP", "Product name"},
    {"Tên sản phẩm", "Product name"},
    {"SL", "Quantity"},
    {"Thành tiền", "Total price"},
    {"3 đơn hàng gần nhất", "3 recent orders"},
    {"Top SKU theo qty", "Top SKUs by sales"},
    {"Top SKU theo sales", "Top SKUs by quantity"},
    {"Vouchers", "Vouchers"},
    {"Vouchers SPA", "Vouchers SPA"},
    {"Tên voucher", "Voucher name"},
    {"Trạng thái", "Status"},
    {"Giá trị", "Value"},
};
// The last entry, value, is number 29, hence 30 pairs. Inserting an entry in the middle means
// inserting its pair at the same position, or the labels after it shift by one.
static_assert(std::size(kCustomerViewTexts) == std::size_t(CustomerViewText::value) + 1,
              "one pair per CustomerViewText entry");

} // namespace

QString CustomerViewTexts::text(CustomerViewText entry, bool vietnamese)
{
    const CustomerViewTextPair &pair = kCustomerViewTexts[std::size_t(entry)];
    return QString::fromUtf8(vietnamese ? pair.vi : pair.en);
}

} // namespace zara::campaigns
