#pragma once

#include "data/models/id_name.h"
#include "data/models/user.h"
#include "data/record/record.h"

namespace zara::orders {
ZARA_RECORD_NAMESPACE;

// One line of an order as the order list shows it.
struct BriefProduct
{
    int id = -1;
    int idOrder = -1;
    int idContract = -1;
    int idProduct = -1;
    int productQuantity = 0;
    int productUnit = -1;
    double productTax = 0;
    double productPriceTax = 0;
    double productPrice = 0;
    QString productNote;
    QString currency;
    double productDiscount = 0;

    static constexpr auto fields()
    {
        return recordTable("BriefProduct", ZARA_FIELD(BriefProduct, id, "id"),
                           ZARA_FIELD(BriefProduct, idOrder, "id_order"),
                           ZARA_FIELD(BriefProduct, idContract, "id_contract"),
                           ZARA_FIELD(BriefProduct, idProduct, "id_product"),
                           ZARA_FIELD(BriefProduct, productQuantity, "product_quantity"),
                           ZARA_FIELD(BriefProduct, productUnit, "product_unit"),
                           ZARA_FIELD(BriefProduct, productTax, "product_tax"),
                           ZARA_FIELD(BriefProduct, productPriceTax, "product_price_tax"),
                           ZARA_FIELD(BriefProduct, productPrice, "product_price"),
                           ZARA_FIELD(BriefProduct, productNote, "product_note"),
                           ZARA_FIELD(BriefProduct, currency, "currency"),
                           ZARA_FIELD(BriefProduct, productDiscount, "product_discount"));
    }
};

// One entry of an order's status log, in the order the server sends them. Time stamps stay as
// the server sends them.
struct NoteHistory
{
    int idOrderStatusLog = -1;
    int idOrder = -1;
    int idOrderStatus = -1;
    int idUser = -1;
    int idReasonStatusChange = -1;
    int updatedBy = -1;
    QString note;
    qint64 updatedAt = 0;
    qint64 appointmentDate1 = 0;
    qint64 appointmentDate2 = 0;

    static constexpr auto fields()
    {
        return recordTable(
            "NoteHistory", ZARA_FIELD(NoteHistory, idOrderStatusLog, "id_order_status_log"),
            ZARA_FIELD(NoteHistory, idOrder, "id_order"),
            ZARA_FIELD(NoteHistory, idOrderStatus, "id_order_status"),
            ZARA_FIELD(NoteHistory, idUser, "id_user"),
            ZARA_FIELD(NoteHistory, idReasonStatusChange, "id_reason_status_change"),
            ZARA_FIELD(NoteHistory, updatedBy, "updated_by"), ZARA_FIELD(NoteHistory, note, "note"),
            ZARA_FIELD(NoteHistory, updatedAt, "updated_at"),
            ZARA_FIELD(NoteHistory, appointmentDate1, "appointment_date_1"),
            ZARA_FIELD(NoteHistory, appointmentDate2, "appointment_date_2"));
    }
};

// One order, as the order list and the order creation answer it. Its id is read from and
// written to "id_order"; "noteHistory" and "serviceMonth" are the server's camelCase keys.
struct Order
{
    int id = -1;
    int idCustomer = -1;
    QString customerName;
    qint64 createdAt = 0;
    QList<BriefProduct> products;
    IdName status;
    QString type;
    QString code;
    QString currency; // of the totals
    double totalPrice = 0;
    double totalPriceTax = 0;
    QList<NoteHistory> noteHistory;
    QList<QString> serviceMonth;
    User creator;
    User updater;

    static constexpr auto fields()
    {
        return recordTable(
            "Order", ZARA_FIELD(Order, id, "id_order"),
            ZARA_FIELD(Order, idCustomer, "id_customer"),
            ZARA_FIELD(Order, customerName, "customer_name"),
            ZARA_FIELD(Order, createdAt, "created_at"), ZARA_FIELD(Order, products, "products"),
            ZARA_FIELD(Order, status, "status"), ZARA_FIELD(Order, type, "type"),
            ZARA_FIELD(Order, code, "code"), ZARA_FIELD(Order, currency, "currency"),
            ZARA_FIELD(Order, totalPrice, "total_price"),
            ZARA_FIELD(Order, totalPriceTax, "total_price_tax"),
            ZARA_FIELD(Order, noteHistory, "noteHistory"),
            ZARA_FIELD(Order, serviceMonth, "serviceMonth"), ZARA_FIELD(Order, creator, "creator"),
            ZARA_FIELD(Order, updater, "updater"));
    }
};

// A store an order can be placed in (the store pick list of the order form).
struct StoreOrder
{
    int id = -1;
    QString name;
    QString code;
    QString address;

    static constexpr auto fields()
    {
        return recordTable(
            "StoreOrder", ZARA_FIELD(StoreOrder, id, "id"), ZARA_FIELD(StoreOrder, name, "name"),
            ZARA_FIELD(StoreOrder, code, "code"), ZARA_FIELD(StoreOrder, address, "address"));
    }
};

} // namespace zara::orders
