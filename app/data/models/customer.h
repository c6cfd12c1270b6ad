/*
 * Gathers a customer's own data and the summaries of its parts into one nested record. The nested
 * types describe themselves with tables of their own, and fields() here ties the top-level members
 * to their JSON keys. The record only carries data: it does not check values or keep related
 * members consistent.
 */
#pragma once

#include "data/models/address_summary.h"
#include "data/models/contact_code.h"
#include "data/models/contact_social.h"
#include "data/models/feedback_summary.h"
#include "data/models/id_name.h"
#include "data/models/note_summary.h"
#include "data/models/orders_summary.h"
#include "data/models/points_summary.h"
#include "data/models/type_model.h"
#include "data/record/record.h"

namespace zara::customers {
ZARA_RECORD_NAMESPACE;

// The CRM customer as the backend sends it: the customer lists, the lookups and the creation
// answer with it, the customer list state machine persists pages of it, and the ticket, task,
// order and chat features pick it. Counters of its parts default to -1.
struct Customer
{
    int id = -1;
    QString name;
    // A customer can have several numbers or none, so test for an empty list before taking the
    // first.
    QList<QString> phone;
    QString email;
    // Three members carry an address: this text, the structured addressSummary and the text
    // displayAddress. They have separate keys and none is computed from another here, so changing
    // one leaves the other two as they were.
    QString address;
    TypeModel type;
    PointsSummary pointsSummary;
    OrdersSummary ordersSummary;
    FeedbackSummary feedbackSummary;
    // Plain texts, whereas noteSummary below holds records.
    QList<QString> historySummary;
    QList<NoteSummary> noteSummary;
    // By default each channel is -1, so isNotEmpty() is false until a conversation id is set.
    ContactSocial contactSocial;
    // One customer may have several service accounts, each with its own id apart from the
    // customer's id.
    QList<ContactCode> contactCodes;
    QString source;
    QString storeName;
    QString companyName;
    QString owner;
    QString gender;
    QString contactChannel;
    AddressSummary addressSummary;
    QString identifyNumber;
    // Kept as the text received, with no parsing or check, so code that needs a date must handle
    // an empty or unexpected text.
    QString birthday;
    IdName career;
    IdName card;
    QString customerCode;
    QString displayAddress;

    static constexpr auto fields()
    {
        // The key strings are the contract with both the backend and the persisted pages. A member
        // can be renamed freely as long as its key stays; a changed key no longer matches data
        // already saved.
        return recordTable(
            "Customer", ZARA_FIELD(Customer, id, "id"), ZARA_FIELD(Customer, name, "name"),
            ZARA_FIELD(Customer, phone, "phone"), ZARA_FIELD(Customer, email, "email"),
            ZARA_FIELD(Customer, address, "address"), ZARA_FIELD(Customer, type, "type"),
            ZARA_FIELD(Customer, pointsSummary, "points_summary"),
            ZARA_FIELD(Customer, ordersSummary, "orders_summary"),
            ZARA_FIELD(Customer, feedbackSummary, "feedback_summary"),
            ZARA_FIELD(Customer, historySummary, "history_summary"),
            ZARA_FIELD(Customer, noteSummary, "note_summary"),
            ZARA_FIELD(Customer, contactSocial, "contact_social"),
            ZARA_FIELD(Customer, contactCodes, "contact_codes"),
            ZARA_FIELD(Customer, source, "source"), ZARA_FIELD(Customer, storeName, "store_name"),
            ZARA_FIELD(Customer, companyName, "company_name"), ZARA_FIELD(Customer, owner, "owner"),
            ZARA_FIELD(Customer, gender, "gender"),
            ZARA_FIELD(Customer, contactChannel, "contact_channel"),
            ZARA_FIELD(Customer, addressSummary, "address_summary"),
            ZARA_FIELD(Customer, identifyNumber, "identify_number"),
            ZARA_FIELD(Customer, birthday, "birthday"), ZARA_FIELD(Customer, career, "career"),
            ZARA_FIELD(Customer, card, "card"), ZARA_FIELD(Customer, customerCode, "customer_code"),
            ZARA_FIELD(Customer, displayAddress, "display_address"));
    }
};

} // namespace zara::customers
