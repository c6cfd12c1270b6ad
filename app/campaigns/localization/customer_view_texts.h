#pragma once

#include <QString>

namespace zara::campaigns {

// The named entries of the customer view's text table: its own labels, then the wording of its
// order panels.
enum class CustomerViewText {
    customerInformation,
    information,
    phoneNumber,
    address,
    cardCode13,
    email,
    firstOrderDate,
    recentPurchaseDate,
    membership,
    noData,
    latestOrderDetails,
    date,
    totalAmount,
    discount,
    staffInCharge,
    orderCode,
    productCodeShort,
    productCode,
    productNameShort,
    productName,
    quantityShort,
    totalPrice,
    recentOrders,
    topSkusByQty,
    topSkusBySales,
    vouchers,
    vouchersSpa,
    voucherName,
    status,
    value,
};

// The customer view's texts in Vietnamese or English.
class CustomerViewTexts final
{
public:
    static QString text(CustomerViewText entry, bool vietnamese);
};

} // namespace zara::campaigns
