/*
 * Models one page of the customer search used when a conversation is linked to a customer.
 * `LinkCustomer` is the root: its `Meta` tells where the page lies and its list holds the
 * `CustomerData` rows, each built from the small summary records above it. Every record maps its
 * members to keys through its own static `fields()` table and keeps no other logic. The small
 * records must stay above `CustomerData`, which holds them by value and so needs their complete
 * types. Short names such as `Type` and `Card` are possible because the family has a namespace of
 * its own.
 */
#pragma once

#include "data/record/record.h"

#include <nlohmann/json.hpp>
#include <optional>

// The linked-customer records: a family of its own, kept apart from its namesakes
// (the created-customer records and the CRM customer record).
namespace zara::chatting::link_customer {

ZARA_RECORD_NAMESPACE;

// Loyalty points of the customer.
struct PointsSummary
{
    // Plain zeros instead of optionals: points that were not sent and points sent as 0 look the
    // same to a reader of this record.
    qint64 points = 0;
    qint64 valid = 0;
    qint64 gift = 0;
    qint64 cumulative = 0;

    static constexpr auto fields()
    {
        using C = PointsSummary;
        return recordTable("PointsSummary", ZARA_FIELD(C, points, "points"),
                           ZARA_FIELD(C, valid, "valid"), ZARA_FIELD(C, gift, "gift"),
                           ZARA_FIELD(C, cumulative, "cumulative"));
    }
};

// The customer's orders.
struct OrdersSummary
{
    // With the default of 0, a customer without an order summary reads as one with no orders.
    qint64 count = 0;
    qint64 best = 0;
    qint64 total = 0;

    static constexpr auto fields()
    {
        using C = OrdersSummary;
        return recordTable("OrdersSummary", ZARA_FIELD(C, count, "count"),
                           ZARA_FIELD(C, best, "best"), ZARA_FIELD(C, total, "total"));
    }
};

// The customer's tickets by state; the field for the key "new" is `new_`.
struct FeedbackSummary
{
    qint64 count = 0;
    // `new` is a reserved C++ word and cannot name a member, hence the underscore; the key keeps
    // its plain spelling in the table below.
    qint64 new_ = 0;
    qint64 pending = 0;
    qint64 processing = 0;
    qint64 solved = 0;
    qint64 closed = 0;
    qint64 rework = 0;

    static constexpr auto fields()
    {
        using C = FeedbackSummary;
        return recordTable("FeedbackSummary", ZARA_FIELD(C, count, "count"),
                           ZARA_FIELD(C, new_, "new"), ZARA_FIELD(C, pending, "pending"),
                           ZARA_FIELD(C, processing, "processing"), ZARA_FIELD(C, solved, "solved"),
                           ZARA_FIELD(C, closed, "closed"), ZARA_FIELD(C, rework, "rework"));
    }
};

// One coloured note of the customer.
struct NoteSummary
{
    // The number has a default while the texts below are optional, so a note without an index
    // reads 0 but a note without a colour reads as none.
    qint64 index = 0;
    std::optional<QString> background;
    std::optional<QString> color;
    std::optional<QString> content;

    static constexpr auto fields()
    {
        using C = NoteSummary;
        return recordTable("NoteSummary", ZARA_FIELD(C, index, "index"),
                           ZARA_FIELD(C, background, "background"), ZARA_FIELD(C, color, "color"),
                           ZARA_FIELD(C, content, "content"));
    }
};

// One phone-stock entry of the customer.
struct PhoneStock
{
    // The one optional here: an entry without an id stays distinct from id 0, while missing texts
    // are simply empty strings.
    std::optional<qint64> id;
    QString name;
    QString phone;
    QString email;

    static constexpr auto fields()
    {
        using C = PhoneStock;
        return recordTable("PhoneStock", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, name, "name"),
                           ZARA_FIELD(C, phone, "phone"), ZARA_FIELD(C, email, "email"));
    }
};

// One value per social channel of the customer.
struct ContactSocial
{
    // None and 0 are different states for each channel, so test for presence before using the
    // number.
    std::optional<qint64> zalo;
    std::optional<qint64> facebook;
    std::optional<qint64> telegram;
    std::optional<qint64> viber;
    std::optional<qint64> whatsapp;

    static constexpr auto fields()
    {
        using C = ContactSocial;
        return recordTable("ContactSocial", ZARA_FIELD(C, zalo, "zalo"),
                           ZARA_FIELD(C, facebook, "facebook"), ZARA_FIELD(C, telegram, "telegram"),
                           ZARA_FIELD(C, viber, "viber"), ZARA_FIELD(C, whatsapp, "whatsapp"));
    }
};

// The parts of the customer's address.
struct AddressSummary
{
    // Each part is optional by itself, so an address may hold a province without a ward; code that
    // joins the parts has to skip the empty ones.
    std::optional<QString> country;
    std::optional<QString> province;
    std::optional<QString> district;
    std::optional<QString> ward;
    std::optional<QString> street;

    static constexpr auto fields()
    {
        using C = AddressSummary;
        return recordTable("AddressSummary", ZARA_FIELD(C, country, "country"),
                           ZARA_FIELD(C, province, "province"), ZARA_FIELD(C, district, "district"),
                           ZARA_FIELD(C, ward, "ward"), ZARA_FIELD(C, street, "street"));
    }
};

// The customer's type.
struct Type
{
    // The key is "id_type" here, where `Career` and `Card` use plain "id"; the three tables are
    // not interchangeable.
    std::optional<qint64> idType;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        using C = Type;
        return recordTable("Type", ZARA_FIELD(C, idType, "id_type"), ZARA_FIELD(C, name, "name"));
    }
};

// The customer's career.
struct Career
{
    // Same two fields as `Card`, yet a separate type, so the compiler refuses a career where a
    // card is expected.
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        using C = Career;
        return recordTable("Career", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, name, "name"));
    }
};

// The customer's card.
struct Card
{
    std::optional<qint64> id;
    std::optional<QString> name;

    static constexpr auto fields()
    {
        using C = Card;
        return recordTable("Card", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, name, "name"));
    }
};

// A customer found by the customer search of conversation linking; every key defaulted.
struct CustomerData
{
    qint64 id = 0;
    QString name;
    // A list in spite of the singular name and key; it may be empty, so check before taking the
    // first number.
    QList<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;
    // None means no type at all; a type that is present can still lack its id or its name, since
    // both are optional inside it.
    std::optional<Type> type;
    // The summaries are held by value, not as optionals, so they can be read without a check: a
    // row with no "points_summary" shows four zeros.
    PointsSummary pointsSummary;
    OrdersSummary ordersSummary;
    FeedbackSummary feedbackSummary;
    // Plain texts, unlike the notes below, which are records with colours.
    QList<QString> historySummary;
    QList<NoteSummary> noteSummary;
    QList<PhoneStock> phonestocks;
    ContactSocial contactSocial;
    // Kept as raw JSON, so the shape of an element must be checked before its parts are read.
    QList<nlohmann::json> contactCodes;
    QString source;
    QString storeName;
    QString companyName;
    QString owner;
    QString gender;
    QString contactChannel;
    AddressSummary addressSummary;
    // Being optional, these two can tell a missing value from an empty text; for the plain strings
    // around them `isEmpty()` is true in both cases.
    std::optional<QString> identifyNumber;
    std::optional<QString> birthday;
    std::optional<Career> career;
    std::optional<Card> card;
    QString customerCode;
    QString displayAddress;

    static constexpr auto fields()
    {
        using C = CustomerData;
        // The strings must match the sent keys letter by letter. Most words are joined by
        // underscores, but "phonestocks" is written as one word.
        return recordTable(
            "CustomerData", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, name, "name"),
            ZARA_FIELD(C, phone, "phone"), ZARA_FIELD(C, email, "email"),
            ZARA_FIELD(C, address, "address"), ZARA_FIELD(C, type, "type"),
            ZARA_FIELD(C, pointsSummary, "points_summary"),
            ZARA_FIELD(C, ordersSummary, "orders_summary"),
            ZARA_FIELD(C, feedbackSummary, "feedback_summary"),
            ZARA_FIELD(C, historySummary, "history_summary"),
            ZARA_FIELD(C, noteSummary, "note_summary"), ZARA_FIELD(C, phonestocks, "phonestocks"),
            ZARA_FIELD(C, contactSocial, "contact_social"),
            ZARA_FIELD(C, contactCodes, "contact_codes"), ZARA_FIELD(C, source, "source"),
            ZARA_FIELD(C, storeName, "store_name"), ZARA_FIELD(C, companyName, "company_name"),
            ZARA_FIELD(C, owner, "owner"), ZARA_FIELD(C, gender, "gender"),
            ZARA_FIELD(C, contactChannel, "contact_channel"),
            ZARA_FIELD(C, addressSummary, "address_summary"),
            ZARA_FIELD(C, identifyNumber, "identify_number"), ZARA_FIELD(C, birthday, "birthday"),
            ZARA_FIELD(C, career, "career"), ZARA_FIELD(C, card, "card"),
            ZARA_FIELD(C, customerCode, "customer_code"),
            ZARA_FIELD(C, displayAddress, "display_address"));
    }
};

// Paging of the customer search (camelCase keys; `status` false by default).
struct Meta
{
    // Before an answer fills it, the paging is all zeros, so code that divides by `pageSize` or
    // compares with `totalPage` must allow for 0.
    qint64 total = 0;
    qint64 page = 0;
    qint64 totalPage = 0;
    qint64 pageSize = 0;
    qint64 from = 0;
    qint64 to = 0;
    // Optional texts, not page numbers; either can be none, so check before using one to load
    // another page.
    std::optional<QString> next;
    std::optional<QString> prev;
    bool status = false;

    static constexpr auto fields()
    {
        using C = Meta;
        // "totalPage" and "pageSize" are spelled in camelCase on purpose of the key match; the
        // staff pick list's paging uses "total_page" and "page_size", so the two tables cannot
        // share entries.
        return recordTable("Meta", ZARA_FIELD(C, total, "total"), ZARA_FIELD(C, page, "page"),
                           ZARA_FIELD(C, totalPage, "totalPage"),
                           ZARA_FIELD(C, pageSize, "pageSize"), ZARA_FIELD(C, from, "from"),
                           ZARA_FIELD(C, to, "to"), ZARA_FIELD(C, next, "next"),
                           ZARA_FIELD(C, prev, "prev"), ZARA_FIELD(C, status, "status"));
    }
};

// One page of the customer search of conversation linking.
struct LinkCustomer
{
    Meta meta;
    // May be empty; the list length is the number of rows held here, while `meta.total` is a
    // separately sent number that nothing here keeps in step with it.
    QList<CustomerData> data;

    static constexpr auto fields()
    {
        using C = LinkCustomer;
        return recordTable("LinkCustomer", ZARA_FIELD(C, meta, "meta"),
                           ZARA_FIELD(C, data, "data"));
    }
};

} // namespace zara::chatting::link_customer
