/*
 * Looks up the order screens' texts in one table that holds the Vietnamese and the English wording
 * side by side. An OrderText entry, taken as a number, is the index of its pair, so the table and
 * the enum must keep the same order. Two stateless classes read one column each behind the
 * OrderTexts interface. Callers reach them through vietnamese() and english(), which hand out one
 * shared object per language.
 */
#include "orders/localization/order_texts.h"

#include <iterator>

namespace zara::orders {

namespace {

// One entry in both languages, as pointers to string literals that last for the whole run and are
// never freed. Blanks are part of a text: " has been created." begins with one so that it can
// follow an id directly.
struct OrderTextPair
{
    const char *vi;
    const char *en;
};

// In the order of OrderText.
constexpr OrderTextPair kOrderTexts[] = {
    {"Thông tin đơn hàng", "Order information"},
    {"Mã SP", "Product code"},
    {"Tên SP", "Product name"},
    {"SL", "Quantity"},
    {"Thành tiền", "Total price"},
    {"Danh sách Đơn hàng", "Order List"},
    {"Nhập nội dung", "Enter search content"},
    {"Nhập số điện thoại", "Enter phone number to search"},
    {"Số lượng", "Quantity"},
    {"Ngày mua", "Date of purchase"},
    {"Không có dữ liệu", "No data"},
    {"Nhập ghi chú...", "Input note..."},
    {"Thêm vào giỏ hàng", "Add to cart"},
    {"Tổng số lượng sản phẩm vượt quá giới hạn!",
     "The total number of products exceeds the limit!"},
    {"Vui lòng điền số lượng!", "Please fill in quantity!"},
    {"Người tạo", "Creator"},
    {"Người cập nhật", "Updater"},
    {"Ghi chú", "Note"},
    {"Tháng dịch vụ", "Service month"},
    {"Khuyến mãi", "Promotion"},
    {"Hết hàng", "Sold out"},
    {"Sản phẩm", "Product"},
    {"Giỏ hàng", "Cart"},
    {"Tổng cộng", "Total"},
    {"Thêm", "Add"},
    {"Tạo đơn hàng", "Order creating"},
    {"Nhập từ khoá tìm kiếm...", "Input search keywords..."},
    {"Vui lòng kiểm tra lại thông tin hoặc tạo sản phẩm mới",
     "Please check the information again or create a new product"},
    {"Vui lòng tạo sản phẩm mới", "Please create a new product"},
    {"Tải lại", "Reload"},
    {"Tất cả", "All"},
    {"Không có ghi chú", "No note"},
    {"Không thể thực hiện!", "Unachievable!"},
    {"Vui lòng điền đầy đủ vào các mục bắt buộc!",
     "Please completely fill in the required fields!"},
    {"Đơn hàng", "Order"},
    {"Vui lòng kiểm tra lại thông tin hoặc tạo đơn mới",
     "Please check the information again or create a new order"},
    {"Vui lòng tạo đơn mới", "Please create a new order"},
    {"Tạo khách hàng", "Customer creating"},
    {"Tìm khách hàng", "Customer searching"},
    {"Thông tin khách hàng", "Customer information"},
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
    {"Chưa có thông tin khách hàng. Vui lòng chọn hoặc tạo một khách hàng mới.",
     "No customer information yet. Please select or create a new customer."},
    {"Tên", "Name"},
    {"Số điện thoại", "Phone number"},
    {"Sản phẩm", "Products"},
    {"Vui lòng chọn sản phẩm.", "Please choose a product."},
    {"Tên cửa hàng", "Store name"},
    {"Chọn cửa hàng...", "Choose store..."},
    {"Dịch vụ", "Service"},
    {"Chọn dịch vụ...", "Choose service..."},
    {"Phương thức thanh toán", "Payment method"},
    {"Chọn phương thức thanh toán...", "Choose payment method..."},
    {"Tạo", "Create"},
    {"Đơn hàng mã #", "Order with id #"},
    {" đã được tạo.", " has been created."},
    {"Khách hàng", "Customer"},
    {"Trạng thái", "Status"},
    {"Ngày giao", "Delivery date"},
    {"Mới", "New"},
    {"Mã đơn hàng", "Order code"},
    {"Tạo bởi", "Created by"},
    {"Nhập số điện thoại khách hàng", "Enter customer phone number"},
    {"Địa chỉ", "Address"},
    {"Nhập địa chỉ khách hàng", "Enter customer address"},
    {"Loại khách hàng", "Customer type"},
    {"Nhập loại khách hàng", "Enter customer type"},
    {"Cửa hàng", "Store"},
    {"Chọn loại sản phẩm", "Choose product type"},
    {"Chọn tên sản phẩm", "Choose product name"},
    {"Chiết khấu", "Discount"},
    {"Chiết khấu theo sản phẩm", "Discounts by product"},
    {"Đơn vị", "Unit"},
    {"Nhập đơn vị", "Enter units"},
    {"Giá trước thuế", "Price before tax"},
    {"Thuế suất", "Tax rate"},
    {"Nhập thuế suất", "Enter tax rate"},
    {"Nhập chiết khấu", "Input discount"},
    {"Giá tiền", "Price"},
    {"Tổng tiền trước thuế", "Total amount before tax"},
    {"Tổng tiền thuế", "Total tax price"},
    {"Tổng khấu trừ", "Total deduction"},
    {"Tổng thuế", "Total tax"},
    {"Gửi đơn hàng", "Submit order"},
};

// Compares the counts only: with submitOrder at value n the table needs n + 1 pairs, so a
// forgotten pair stops the build. Two swapped pairs still compile and would show the wrong words,
// so insert a new pair at the very position of its enum entry. An entry added after submitOrder
// must take its place in this check.
static_assert(std::size(kOrderTexts) == std::size_t(OrderText::submitOrder) + 1,
              "one pair per OrderText entry");

// Reads the Vietnamese column. It has no members, so one const object can serve all callers.
class OrderTextsVi final : public OrderTexts
{
public:
    QString text(OrderText entry) const override
    {
        // The index is not range-checked, so entry must be a named OrderText value: the first
        // gives "Thông tin đơn hàng", submitOrder gives "Gửi đơn hàng". The literals are read as
        // UTF-8; read as Latin-1, letters such as "ơ" would come out garbled.
        return QString::fromUtf8(kOrderTexts[int(entry)].vi);
    }
};

// The English counterpart, with the same indexing and the same precondition on entry.
class OrderTextsEn final : public OrderTexts
{
public:
    QString text(OrderText entry) const override
    {
        return QString::fromUtf8(kOrderTexts[int(entry)].en);
    }
};

} // namespace

OrderTexts::~OrderTexts() = default;

const OrderTexts &OrderTexts::vietnamese()
{
    // Built at the first call, which C++ makes thread-safe, and kept until the program ends.
    // Callers may hold the reference and must not delete it.
    static const OrderTextsVi edition;
    return edition;
}

const OrderTexts &OrderTexts::english()
{
    // A separate object from the Vietnamese one, so references to both can be held at once and
    // fetching one does not switch the other.
    static const OrderTextsEn edition;
    return edition;
}

} // namespace zara::orders
