/*
 * Describes the server's answer to a handover as plain records, each pairing its members with
 * their JSON keys in a static fields() table. CreateInformationGiftModel is the outermost one: it
 * holds the verdict, the errors and, when present, the stored handover, which in turn nests the
 * store, the product lines and the creator. The records carry no logic, so a member added here has
 * to be added to its table as well.
 */
#pragma once

#include "data/record/record.h"

namespace zara::programmes {
ZARA_RECORD_NAMESPACE;

// A store as the handover answer names it.
struct GiftStore
{
    qint64 id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("GiftStore", ZARA_FIELD(GiftStore, id, "id"),
                           ZARA_FIELD(GiftStore, name, "name"));
    }
};

// One product of a stored handover (the answer's line, not the line sent).
struct GiftProduct
{
    // This type shares its short name with handover::GiftProduct; inside the nested handover
    // namespace a plain GiftProduct means the line sent, not this one.
    qint64 idProduct = 0;
    QString productName;
    // Keyed "send_quantity" here, whereas the line sent uses "quantity", so the two types cannot
    // share a table.
    qint64 sendQuantity = 0;
    QString note;

    static constexpr auto fields()
    {
        return recordTable("GiftProduct", ZARA_FIELD(GiftProduct, idProduct, "id_product"),
                           ZARA_FIELD(GiftProduct, productName, "product_name"),
                           ZARA_FIELD(GiftProduct, sendQuantity, "send_quantity"),
                           ZARA_FIELD(GiftProduct, note, "note"));
    }
};

// The staff member who recorded a handover.
struct GiftCreator
{
    qint64 id = 0;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString extension;
    QString extensionAlias;
    QList<QString> phones;
    QString avatar;

    static constexpr auto fields()
    {
        return recordTable(
            "GiftCreator", ZARA_FIELD(GiftCreator, id, "id"),
            ZARA_FIELD(GiftCreator, username, "username"),
            ZARA_FIELD(GiftCreator, fullName, "full_name"), ZARA_FIELD(GiftCreator, email, "email"),
            ZARA_FIELD(GiftCreator, role, "role"), ZARA_FIELD(GiftCreator, extension, "extension"),
            ZARA_FIELD(GiftCreator, extensionAlias, "extension_alias"),
            ZARA_FIELD(GiftCreator, phones, "phones"), ZARA_FIELD(GiftCreator, avatar, "avatar"));
    }
};

// The handover as the backend stored it.
struct CreateInformationGiftData
{
    qint64 id = 0;
    QString customerName;
    QString phone1;
    QString phone2;
    QString phone3;
    QString email;
    QString address;
    QString signature; // as the backend keeps it; never interpreted
    // Empty means no store, which keeps that case apart from a default GiftStore with id 0 and no
    // name.
    std::optional<GiftStore> store;
    QString status;
    qint64 createdAt = 0;
    QString reasonRefuse;
    QList<GiftProduct> products;
    std::optional<GiftCreator> creator;

    static constexpr auto fields()
    {
        using D = CreateInformationGiftData;
        return recordTable("CreateInformationGiftData", ZARA_FIELD(D, id, "id"),
                           ZARA_FIELD(D, customerName, "customer_name"),
                           ZARA_FIELD(D, phone1, "phone_1"), ZARA_FIELD(D, phone2, "phone_2"),
                           ZARA_FIELD(D, phone3, "phone_3"), ZARA_FIELD(D, email, "email"),
                           ZARA_FIELD(D, address, "address"), ZARA_FIELD(D, signature, "signature"),
                           ZARA_FIELD(D, store, "store"), ZARA_FIELD(D, status, "status"),
                           ZARA_FIELD(D, createdAt, "created_at"),
                           ZARA_FIELD(D, reasonRefuse, "reason_refuse"),
                           ZARA_FIELD(D, products, "products"), ZARA_FIELD(D, creator, "creator"));
    }
};

// The answer of a handover: refused unless it says success.
struct CreateInformationGiftModel
{
    // Starts false, so a model that nobody filled reads as a refusal.
    bool success = false;
    // Kept as raw JSON values with no fixed shape; check the type of an entry before reading it.
    QList<nlohmann::json> errors;
    // Nothing in the type ties this to success, so test it for a value even when success is true.
    std::optional<CreateInformationGiftData> data;

    static constexpr auto fields()
    {
        return recordTable("CreateInformationGiftModel",
                           ZARA_FIELD(CreateInformationGiftModel, success, "success"),
                           ZARA_FIELD(CreateInformationGiftModel, errors, "errors"),
                           ZARA_FIELD(CreateInformationGiftModel, data, "data"));
    }
};

} // namespace zara::programmes
