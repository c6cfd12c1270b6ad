#pragma once

#include <QString>

namespace zara::orders {

// The named entries of the order text table.
enum class OrderText {
    orderInformation,
    productCode,
    productName,
    quantityShort,
    totalPrice,
    orderList,
    enterSearchContent,
    enterPhoneNumberToSearch,
    quantity,
    dateOfPurchase,
    noData,
};

// The order feature's text table: a Vietnamese and an English edition; the screens take the
// edition of the active language.
class OrderTexts
{
public:
    virtual ~OrderTexts();
    virtual QString text(OrderText entry) const = 0;

    static const OrderTexts &vietnamese();
    static const OrderTexts &english();
    static const OrderTexts &of(bool vietnamese)
    {
        return vietnamese ? OrderTexts::vietnamese() : english();
    }
};

} // namespace zara::orders
