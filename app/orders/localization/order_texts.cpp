#include "orders/localization/order_texts.h"

#include <iterator>

namespace zara::orders {

namespace {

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
};

static_assert(std::size(kOrderTexts) == std::size_t(OrderText::noData) + 1,
              "one pair per OrderText entry");

class OrderTextsVi final : public OrderTexts
{
public:
    QString text(OrderText entry) const override
    {
        return QString::fromUtf8(kOrderTexts[int(entry)].vi);
    }
};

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
    static const OrderTextsVi edition;
    return edition;
}

const OrderTexts &OrderTexts::english()
{
    static const OrderTextsEn edition;
    return edition;
}

} // namespace zara::orders
