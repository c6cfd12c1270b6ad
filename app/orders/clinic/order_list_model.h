#pragma once

#include "data/record/record.h"

#include <QList>
#include <QString>

namespace zara::orders {
ZARA_RECORD_NAMESPACE;

// The clinic order list's records. Integers read any JSON number (truncated toward zero), texts
// only strings, and a missing key or null leaves 0, "" or the empty nested record; dates stay as
// the server wrote them.

// A staff member named on a clinic order (this feature's own record of the name).
struct UserInfo
{
    int id = 0;
    QString username;
    QString fullName;
    QString email;

    static constexpr auto fields()
    {
        return recordTable(
            "UserInfo", ZARA_FIELD(UserInfo, id, "id"), ZARA_FIELD(UserInfo, username, "username"),
            ZARA_FIELD(UserInfo, fullName, "full_name"), ZARA_FIELD(UserInfo, email, "email"));
    }
};

// Who examined the customer.
struct Examiner
{
    int id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("Examiner", ZARA_FIELD(Examiner, id, "id"),
                           ZARA_FIELD(Examiner, name, "name"));
    }
};

// The store of a clinic order.
struct Store
{
    int id = 0;
    QString idHis;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("Store", ZARA_FIELD(Store, id, "id"), ZARA_FIELD(Store, idHis, "id_his"),
                           ZARA_FIELD(Store, name, "name"));
    }
};

// The customer's occupation.
struct Career
{
    int id = 0;
    QString idHis;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("Career", ZARA_FIELD(Career, id, "id"),
                           ZARA_FIELD(Career, idHis, "id_his"), ZARA_FIELD(Career, name, "name"));
    }
};

// The category of an ordered product.
struct Category
{
    int id = 0;
    QString idHis;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("Category", ZARA_FIELD(Category, id, "id"),
                           ZARA_FIELD(Category, idHis, "id_his"),
                           ZARA_FIELD(Category, name, "name"));
    }
};

// One ordered product with its quantity.
struct ProductOrder
{
    int id = 0;
    QString idHis;
    QString name;
    int quantity = 0;
    Category category;

    static constexpr auto fields()
    {
        return recordTable("ProductOrder", ZARA_FIELD(ProductOrder, id, "id"),
                           ZARA_FIELD(ProductOrder, idHis, "id_his"),
                           ZARA_FIELD(ProductOrder, name, "name"),
                           ZARA_FIELD(ProductOrder, quantity, "quantity"),
                           ZARA_FIELD(ProductOrder, category, "category"));
    }
};

// One line of a clinic order's cart.
struct CartItem
{
    ProductOrder product;

    static constexpr auto fields()
    {
        return recordTable("CartItem", ZARA_FIELD(CartItem, product, "product"));
    }
};

// One clinic order with its customer's particulars, its store, the examination and surgery data
// and the ordered products.
struct OrderListModel
{
    int idOrder = 0;
    QString customerName;
    QString customerPhone;
    QString studentCode;
    int customerGender = 0;
    int idCustomerSource = 0;
    QString socialName;
    QString customerBirthYear;
    QString email;
    int customerType = 0;
    Career career;
    Store store;
    QString address;
    QString orderCode;
    QString customerCode;
    int idProvince = 0;
    int idDistrict = 0;
    int idWard = 0;
    int orderStatus = 0;
    QString orderStatusName;
    int idReason = 0;
    QString deliveryTo;
    QString deliveryDate;
    QString orderDate;
    QString examinedDate;
    Examiner examiner;
    QString surgeryDate;
    QString surgeon;
    QString orderNumber;
    QString note;
    UserInfo createdBy;
    UserInfo updatedBy;
    QString updatedAt;
    QList<CartItem> cartList;

    static constexpr auto fields()
    {
        using M = OrderListModel;
        return recordTable(
            "OrderListModel", ZARA_FIELD(M, idOrder, "id_order"),
            ZARA_FIELD(M, customerName, "customer_name"),
            ZARA_FIELD(M, customerPhone, "customer_phone"),
            ZARA_FIELD(M, studentCode, "student_code"),
            ZARA_FIELD(M, customerGender, "customer_gender"),
            ZARA_FIELD(M, idCustomerSource, "id_customer_source"),
            ZARA_FIELD(M, socialName, "social_name"),
            ZARA_FIELD(M, customerBirthYear, "customer_birth_year"), ZARA_FIELD(M, email, "email"),
            ZARA_FIELD(M, customerType, "customer_type"), ZARA_FIELD(M, career, "career"),
            ZARA_FIELD(M, store, "store"), ZARA_FIELD(M, address, "address"),
            ZARA_FIELD(M, orderCode, "order_code"), ZARA_FIELD(M, customerCode, "customer_code"),
            ZARA_FIELD(M, idProvince, "id_province"), ZARA_FIELD(M, idDistrict, "id_district"),
            ZARA_FIELD(M, idWard, "id_ward"), ZARA_FIELD(M, orderStatus, "order_status"),
            ZARA_FIELD(M, orderStatusName, "order_status_name"),
            ZARA_FIELD(M, idReason, "id_reason"), ZARA_FIELD(M, deliveryTo, "delivery_to"),
            ZARA_FIELD(M, deliveryDate, "delivery_date"), ZARA_FIELD(M, orderDate, "order_date"),
            ZARA_FIELD(M, examinedDate, "examined_date"), ZARA_FIELD(M, examiner, "examiner"),
            ZARA_FIELD(M, surgeryDate, "surgery_date"), ZARA_FIELD(M, surgeon, "surgeon"),
            ZARA_FIELD(M, orderNumber, "order_number"), ZARA_FIELD(M, note, "note"),
            ZARA_FIELD(M, createdBy, "created_by"), ZARA_FIELD(M, updatedBy, "updated_by"),
            ZARA_FIELD(M, updatedAt, "updated_at"), ZARA_FIELD(M, cartList, "cart_list"));
    }
};

} // namespace zara::orders
