/*
 * Maps entries of a fixed enum to display strings through an abstract table with two editions.
 * Code that shows order text picks an edition with of(), then asks it for one OrderText at a time,
 * so the choice of language stays out of the lookup itself.
 */
#pragma once

#include <QString>

namespace zara::orders {

// The named entries of the order text table.
enum class OrderText {
    // Values are implicit and run up from 0, so orderInformation is 0 and quantityShort is 3.
    // Inserting or moving an entry renumbers the ones after it, which matters to anything that
    // relies on position.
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
    inputNote,
    addToCart,
    reachMax,
    fillQuantity,
    creator,
    updater,
    note,
    serviceMonth,
    promotion,
    soldOut,
    product,
    cart,
    total,
    add,
    orderCreating,
    searchKeywords,
    checkOrCreateProduct,
    createProduct,
    reload,
    allCategories,
    noNote,
    unachievable,
    requiredFields,
    order,
    checkOrCreateOrder,
    createOrder,
    customerCreating,
    customerSearching,
    customerInformation,
    customerCode,
    inputCustomerCode,
    customerName,
    inputCustomerName,
    mainPhone,
    inputMainPhone,
    secondaryPhone,
    inputSecondaryPhone,
    email,
    inputEmail,
    noCustomerYet,
    name,
    phoneNumber,
    products,
    chooseProduct,
    storeName,
    chooseStore,
    service,
    chooseService,
    paymentMethod,
    choosePaymentMethod,
    create,
    orderCreatedPrefix,
    orderCreatedSuffix,
    clinicCustomer,
    clinicStatus,
    clinicDeliveryDate,
    clinicNew,
    clinicOrderCode,
    clinicCreatedBy,
    enterCustomerPhone,
    address,
    enterCustomerAddress,
    customerType,
    enterCustomerType,
    store,
    chooseProductType,
    chooseProductName,
    discount,
    discountsByProduct,
    unit,
    enterUnits,
    priceBeforeTax,
    taxRate,
    enterTaxRate,
    inputDiscount,
    price,
    totalBeforeTax,
    totalTaxPrice,
    totalDeduction,
    totalTax,
    submitOrder,
};

// The order feature's text table: a Vietnamese and an English edition; the screens take the
// edition of the active language.
class OrderTexts
{
public:
    virtual ~OrderTexts();
    virtual QString text(OrderText entry) const = 0;

    // Both editions are handed out by reference, so callers don't own or delete them.
    static const OrderTexts &vietnamese();
    static const OrderTexts &english();
    static const OrderTexts &of(bool vietnamese)
    {
        // The parameter hides the static function of the same name, so the class qualifier is
        // needed here; english() has no such clash.
        return vietnamese ? OrderTexts::vietnamese() : english();
    }
};

} // namespace zara::orders
