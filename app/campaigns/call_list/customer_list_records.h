#pragma once

#include "data/record/record.h"

#include <optional>

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// The records of a page of a campaign's phone stocks, also the rows of the ZNS customer list.
// Apart from the two list-action flags no field has a default: a missing or null key leaves it
// empty. Readers are strict: a number truncates toward zero, a value of the wrong kind anywhere
// fails the whole answer.

// Paging of one page; `next` is empty on the last page.
struct CustomerListMeta
{
    std::optional<qint64> total;
    std::optional<qint64> page;
    std::optional<qint64> totalPage;
    std::optional<qint64> pageSize;
    std::optional<qint64> from;
    std::optional<qint64> to;
    std::optional<QString> next;
    std::optional<QString> prev;
    std::optional<bool> status;

    static constexpr auto fields()
    {
        return recordTable(
            "CustomerListMeta", ZARA_FIELD(CustomerListMeta, total, "total"),
            ZARA_FIELD(CustomerListMeta, page, "page"),
            ZARA_FIELD(CustomerListMeta, totalPage, "totalPage"),
            ZARA_FIELD(CustomerListMeta, pageSize, "pageSize"),
            ZARA_FIELD(CustomerListMeta, from, "from"), ZARA_FIELD(CustomerListMeta, to, "to"),
            ZARA_FIELD(CustomerListMeta, next, "next"), ZARA_FIELD(CustomerListMeta, prev, "prev"),
            ZARA_FIELD(CustomerListMeta, status, "status"));
    }
};

// The list actions offered to the signed-in user.
struct DisplayButton
{
    bool button_assign = false;
    bool button_search = false;

    static constexpr auto fields()
    {
        return recordTable("DisplayButton",
                           ZARA_FIELD(DisplayButton, button_assign, "button_assign"),
                           ZARA_FIELD(DisplayButton, button_search, "button_search"));
    }
};

struct CustomerRef
{
    std::optional<qint64> id_customer;
    std::optional<qint64> id_organization;

    static constexpr auto fields()
    {
        return recordTable("CustomerRef", ZARA_FIELD(CustomerRef, id_customer, "id_customer"),
                           ZARA_FIELD(CustomerRef, id_organization, "id_organization"));
    }
};

// A contact's id on one social channel (decimal digits as text) and the channel type.
struct ZaloInfo
{
    std::optional<QString> social_id;
    std::optional<qint64> social_type;

    static constexpr auto fields()
    {
        return recordTable("ZaloInfo", ZARA_FIELD(ZaloInfo, social_id, "social_id"),
                           ZARA_FIELD(ZaloInfo, social_type, "social_type"));
    }
};

struct FacebookInfo
{
    std::optional<QString> social_id;
    std::optional<qint64> social_type;

    static constexpr auto fields()
    {
        return recordTable("FacebookInfo", ZARA_FIELD(FacebookInfo, social_id, "social_id"),
                           ZARA_FIELD(FacebookInfo, social_type, "social_type"));
    }
};

// How the contact of a phone stock is reached (not the tickets' contact record).
struct ContactInfo
{
    std::optional<CustomerRef> customer;
    std::optional<ZaloInfo> zalo;
    std::optional<FacebookInfo> facebook;
    std::optional<QString> phone;

    static constexpr auto fields()
    {
        return recordTable("ContactInfo", ZARA_FIELD(ContactInfo, customer, "customer"),
                           ZARA_FIELD(ContactInfo, zalo, "zalo"),
                           ZARA_FIELD(ContactInfo, facebook, "facebook"),
                           ZARA_FIELD(ContactInfo, phone, "phone"));
    }
};

// Who sends the ZNS messages.
struct SenderZns
{
    std::optional<qint64> id;
    std::optional<QString> username;
    std::optional<QString> full_name;
    std::optional<QString> email;
    std::optional<QString> role;
    std::optional<QString> extension;
    std::optional<QString> extension_alias;
    std::optional<QList<QString>> phones;
    std::optional<QString> avatar;

    static constexpr auto fields()
    {
        return recordTable(
            "SenderZns", ZARA_FIELD(SenderZns, id, "id"),
            ZARA_FIELD(SenderZns, username, "username"),
            ZARA_FIELD(SenderZns, full_name, "full_name"), ZARA_FIELD(SenderZns, email, "email"),
            ZARA_FIELD(SenderZns, role, "role"), ZARA_FIELD(SenderZns, extension, "extension"),
            ZARA_FIELD(SenderZns, extension_alias, "extension_alias"),
            ZARA_FIELD(SenderZns, phones, "phones"), ZARA_FIELD(SenderZns, avatar, "avatar"));
    }
};

// A row's ZNS sending state: `show` says a message may be sent now; equal counts mean the limit
// is reached.
struct CheckZnsConnect
{
    std::optional<bool> show;
    std::optional<QList<nlohmann::json>> error;
    std::optional<SenderZns> sender;
    std::optional<qint64> current_sent;
    std::optional<qint64> max_sent;

    static constexpr auto fields()
    {
        return recordTable("CheckZnsConnect", ZARA_FIELD(CheckZnsConnect, show, "show"),
                           ZARA_FIELD(CheckZnsConnect, error, "error"),
                           ZARA_FIELD(CheckZnsConnect, sender, "sender"),
                           ZARA_FIELD(CheckZnsConnect, current_sent, "current_sent"),
                           ZARA_FIELD(CheckZnsConnect, max_sent, "max_sent"));
    }
};

// One phone stock: a row of a campaign's call list, identified by id_campaign_phonestock.
// compaign_user_id and latest_call_result hold any JSON value as it came (null: none).
struct CustomerDataList
{
    std::optional<qint64> id_campaign_phonestock;
    std::optional<qint64> phone_stock_id;
    std::optional<QString> contact_name;
    std::optional<qint64> id_call_result_status;
    std::optional<QString> encrypted_phone;
    std::optional<QString> contact_code;
    std::optional<QString> membership_class;
    std::optional<QString> nearest_store;
    std::optional<qint64> id_store;
    std::optional<QString> name_bc;
    nlohmann::json compaign_user_id;
    std::optional<QString> last_purchase;
    nlohmann::json latest_call_result;
    std::optional<QString> history;
    std::optional<bool> is_owner;
    std::optional<bool> set_color;
    std::optional<QString> error_message;
    std::optional<ContactInfo> contact_info;
    std::optional<CheckZnsConnect> checkZnsConnect;
    std::optional<QString> campaign_name;

    static constexpr auto fields()
    {
        using R = CustomerDataList;
        return recordTable(
            "CustomerDataList", ZARA_FIELD(R, id_campaign_phonestock, "id_campaign_phonestock"),
            ZARA_FIELD(R, phone_stock_id, "phone_stock_id"),
            ZARA_FIELD(R, contact_name, "contact_name"),
            ZARA_FIELD(R, id_call_result_status, "id_call_result_status"),
            ZARA_FIELD(R, encrypted_phone, "encrypted_phone"),
            ZARA_FIELD(R, contact_code, "contact_code"),
            ZARA_FIELD(R, membership_class, "membership_class"),
            ZARA_FIELD(R, nearest_store, "nearest_store"), ZARA_FIELD(R, id_store, "id_store"),
            ZARA_FIELD(R, name_bc, "name_bc"), ZARA_FIELD(R, compaign_user_id, "compaign_user_id"),
            ZARA_FIELD(R, last_purchase, "last_purchase"),
            ZARA_FIELD(R, latest_call_result, "latest_call_result"),
            ZARA_FIELD(R, history, "history"), ZARA_FIELD(R, is_owner, "is_owner"),
            ZARA_FIELD(R, set_color, "set_color"), ZARA_FIELD(R, error_message, "error_message"),
            ZARA_FIELD(R, contact_info, "contact_info"),
            ZARA_FIELD(R, checkZnsConnect, "checkZnsConnect"),
            ZARA_FIELD(R, campaign_name, "campaign_name"));
    }
};

// A page of phone stocks (or of ZNS customers). Made with no arguments it is the empty list
// reply: no meta, both flags false, no rows (which differs from an empty list of rows).
struct CustomerNewModal
{
    std::optional<CustomerListMeta> meta;
    DisplayButton display_button;
    std::optional<QList<CustomerDataList>> data;

    static constexpr auto fields()
    {
        return recordTable("CustomerNewModal", ZARA_FIELD(CustomerNewModal, meta, "meta"),
                           ZARA_FIELD(CustomerNewModal, display_button, "display_button"),
                           ZARA_FIELD(CustomerNewModal, data, "data"));
    }
};

// Whether a page was the last one: no meta, or an empty `next`.
inline bool isLastCustomerPage(const CustomerNewModal &page)
{
    return !page.meta || !page.meta->next || page.meta->next->isEmpty();
}

} // namespace zara::campaigns
