/*
 * Describes the answer to creating a customer from a conversation, from the outer result down to
 * the customer's points, orders, tickets, notes and address. Each struct ties its members to JSON
 * keys in a static table, and the tables also say which keys must be present. The customer
 * contains most of its parts by value, so those structs are declared before it. The enclosing
 * namespace lets short names such as PointsSummary exist beside other types of the same name.
 * Strictness varies from struct to struct, so check the table before relying on a default.
 */
#pragma once

#include "data/record/record.h"

#include <nlohmann/json.hpp>
#include <optional>

// The created-customer records: a family of its own, kept apart from its namesakes
// (the linked-customer records and the CRM customer record).
namespace zara::chatting::create_assign_customer {

ZARA_RECORD_NAMESPACE;

// Loyalty points of the customer (every key required).
struct PointsSummary
{
    // The zeros serve only objects built in code; a read that succeeds has replaced all four,
    // since their keys are required.
    qint64 points = 0;
    qint64 valid = 0;
    qint64 gift = 0;
    qint64 cumulative = 0;

    static constexpr auto fields()
    {
        using C = PointsSummary;
        return recordTable("PointsSummary", ZARA_FIELD(C, points, "points").required(),
                           ZARA_FIELD(C, valid, "valid").required(),
                           ZARA_FIELD(C, gift, "gift").required(),
                           ZARA_FIELD(C, cumulative, "cumulative").required());
    }
};

// The customer's orders (every key required).
struct OrdersSummary
{
    qint64 count = 0;
    qint64 best = 0;
    qint64 total = 0;

    static constexpr auto fields()
    {
        using C = OrdersSummary;
        // A customer without orders still needs all three keys, sent as 0: {"count": 0} alone
        // lacks "best" and "total" and fails the read.
        return recordTable("OrdersSummary", ZARA_FIELD(C, count, "count").required(),
                           ZARA_FIELD(C, best, "best").required(),
                           ZARA_FIELD(C, total, "total").required());
    }
};

// The customer's tickets by state; the field for the key "new" is `new_`.
struct FeedbackSummary
{
    qint64 count = 0;
    // The trailing underscore is needed because `new` is a C++ keyword; the key in the table stays
    // "new".
    qint64 new_ = 0;
    qint64 pending = 0;
    qint64 processing = 0;
    qint64 solved = 0;
    qint64 closed = 0;
    qint64 rework = 0;

    static constexpr auto fields()
    {
        using C = FeedbackSummary;
        // No key is required here, in contrast to the points and orders. The customer's table does
        // require "feedback_summary" itself, so the object has to be there even though its
        // counters may be left out.
        return recordTable("FeedbackSummary", ZARA_FIELD(C, count, "count"),
                           ZARA_FIELD(C, new_, "new"), ZARA_FIELD(C, pending, "pending"),
                           ZARA_FIELD(C, processing, "processing"), ZARA_FIELD(C, solved, "solved"),
                           ZARA_FIELD(C, closed, "closed"), ZARA_FIELD(C, rework, "rework"));
    }
};

// One coloured note of the customer.
struct NoteSummary
{
    qint64 index = 0;
    std::optional<QString> background;
    std::optional<QString> color;
    std::optional<QString> content;

    static constexpr auto fields()
    {
        using C = NoteSummary;
        // Only the index is required. The colours and the text are optional, so code that shows a
        // note has to handle each of them being absent.
        return recordTable("NoteSummary", ZARA_FIELD(C, index, "index").required(),
                           ZARA_FIELD(C, background, "background"), ZARA_FIELD(C, color, "color"),
                           ZARA_FIELD(C, content, "content"));
    }
};

// One phone-stock entry of the customer.
struct PhoneStock
{
    // Optional, while name, phone and email are required, so an entry cannot be identified by its
    // id alone.
    std::optional<qint64> id;
    QString name;
    QString phone;
    QString email;

    static constexpr auto fields()
    {
        using C = PhoneStock;
        return recordTable(
            "PhoneStock", ZARA_FIELD(C, id, "id"), ZARA_FIELD(C, name, "name").required(),
            ZARA_FIELD(C, phone, "phone").required(), ZARA_FIELD(C, email, "email").required());
    }
};

// One value per social channel of the customer.
struct ContactSocial
{
    // Each channel is an optional integer, so a channel without a value differs from one whose
    // value is 0.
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
    // Any part can be missing on its own, so joining the parts into one line has to skip the
    // absent ones to avoid stray separators.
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

// The customer created from a social conversation. Most keys are required: a missing key
// or a JSON null fails the read.
struct CustomerData
{
    // Required by the table, so the default 0 is seen only in a customer that was built in code
    // and not read.
    qint64 id = 0;
    QString name;
    // A list despite the singular name and key; the key is required, and an empty list is the way
    // to say that there is no phone.
    QList<QString> phone;
    std::optional<QString> email;
    // The single-text address is optional, while displayAddress and addressSummary below are
    // required, so the three are separate values and this one may be absent when the others are
    // present.
    std::optional<QString> address;
    std::optional<QString> type;
    PointsSummary pointsSummary;
    OrdersSummary ordersSummary;
    FeedbackSummary feedbackSummary;
    QList<QString> historySummary;
    QList<NoteSummary> noteSummary;
    QList<PhoneStock> phonestocks;
    ContactSocial contactSocial;
    // The elements are kept as raw JSON, with no type promised for them; check each one before
    // using it.
    QList<nlohmann::json> contactCodes;
    // From here to contactChannel the fields are plain texts whose keys are not required, unlike
    // the optionals around them, so has_value() is not available to test for absence.
    QString source;
    QString storeName;
    QString companyName;
    QString owner;
    QString gender;
    QString contactChannel;
    AddressSummary addressSummary;
    std::optional<QString> identifyNumber;
    std::optional<QString> birthday;
    std::optional<QString> career;
    std::optional<QString> card;
    std::optional<QString> customerCode;
    QString displayAddress;

    static constexpr auto fields()
    {
        using C = CustomerData;
        // An entry with .required() makes the read strict for that key, so adding it to another
        // field would reject answers accepted until then, and removing it would let the member's
        // default through unnoticed.
        return recordTable(
            "CustomerData", ZARA_FIELD(C, id, "id").required(),
            ZARA_FIELD(C, name, "name").required(), ZARA_FIELD(C, phone, "phone").required(),
            ZARA_FIELD(C, email, "email"), ZARA_FIELD(C, address, "address"),
            ZARA_FIELD(C, type, "type"), ZARA_FIELD(C, pointsSummary, "points_summary").required(),
            ZARA_FIELD(C, ordersSummary, "orders_summary").required(),
            ZARA_FIELD(C, feedbackSummary, "feedback_summary").required(),
            ZARA_FIELD(C, historySummary, "history_summary").required(),
            ZARA_FIELD(C, noteSummary, "note_summary").required(),
            ZARA_FIELD(C, phonestocks, "phonestocks").required(),
            ZARA_FIELD(C, contactSocial, "contact_social").required(),
            ZARA_FIELD(C, contactCodes, "contact_codes").required(),
            ZARA_FIELD(C, source, "source"), ZARA_FIELD(C, storeName, "store_name"),
            ZARA_FIELD(C, companyName, "company_name"), ZARA_FIELD(C, owner, "owner"),
            ZARA_FIELD(C, gender, "gender"), ZARA_FIELD(C, contactChannel, "contact_channel"),
            ZARA_FIELD(C, addressSummary, "address_summary").required(),
            ZARA_FIELD(C, identifyNumber, "identify_number"), ZARA_FIELD(C, birthday, "birthday"),
            ZARA_FIELD(C, career, "career"), ZARA_FIELD(C, card, "card"),
            ZARA_FIELD(C, customerCode, "customer_code"),
            ZARA_FIELD(C, displayAddress, "display_address").required());
    }
};

// The answer of creating a customer from a conversation and assigning it there; only
// `success` is read.
struct CreateAssignCustomer
{
    // Starts as true, whereas the other answer records in these models start as false. An object
    // that was only default-constructed therefore already counts as a success, so do not use one
    // as a placeholder for a failure.
    bool success = true;
    QList<nlohmann::json> errors;
    // Optional as a whole, so an answer can come without a customer and still be valid. Test it
    // before access, even when `success` is true.
    std::optional<CustomerData> data;

    static constexpr auto fields()
    {
        using C = CreateAssignCustomer;
        return recordTable("CreateAssignCustomer", ZARA_FIELD(C, success, "success"),
                           ZARA_FIELD(C, errors, "errors"), ZARA_FIELD(C, data, "data"));
    }
};

} // namespace zara::chatting::create_assign_customer
