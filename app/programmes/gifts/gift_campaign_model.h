#pragma once

#include "data/record/record.h"

namespace zara::programmes {
ZARA_RECORD_NAMESPACE;

// The paging block of the gift campaign answer: its own record (integer next and prev, no status,
// page 1 of 1 with 15 rows unless told). Nothing in the client pages with it.
struct Meta
{
    qint64 total = 0;
    qint64 page = 1;
    qint64 totalPage = 1;
    qint64 pageSize = 15;
    qint64 from = 0;
    qint64 to = 0;
    std::optional<qint64> next;
    std::optional<qint64> prev;

    static constexpr auto fields()
    {
        return recordTable("Meta", ZARA_FIELD(Meta, total, "total"), ZARA_FIELD(Meta, page, "page"),
                           ZARA_FIELD(Meta, totalPage, "totalPage"),
                           ZARA_FIELD(Meta, pageSize, "pageSize"), ZARA_FIELD(Meta, from, "from"),
                           ZARA_FIELD(Meta, to, "to"), ZARA_FIELD(Meta, next, "next"),
                           ZARA_FIELD(Meta, prev, "prev"));
    }
};

// The kind of a campaign.
struct CampaignType
{
    qint64 id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("CampaignType", ZARA_FIELD(CampaignType, id, "id"),
                           ZARA_FIELD(CampaignType, name, "name"));
    }
};

// The staff member who created a campaign or recorded a hand-out.
struct Creator
{
    qint64 id = 0;
    QString username;
    QString fullName;
    QString email;
    QString role;
    QString extension;
    QString extensionAlias;
    QList<QString> phones;
    std::optional<QString> avatar;

    static constexpr auto fields()
    {
        return recordTable(
            "Creator", ZARA_FIELD(Creator, id, "id"), ZARA_FIELD(Creator, username, "username"),
            ZARA_FIELD(Creator, fullName, "full_name"), ZARA_FIELD(Creator, email, "email"),
            ZARA_FIELD(Creator, role, "role"), ZARA_FIELD(Creator, extension, "extension"),
            ZARA_FIELD(Creator, extensionAlias, "extension_alias"),
            ZARA_FIELD(Creator, phones, "phones"), ZARA_FIELD(Creator, avatar, "avatar"));
    }
};

// A store as a quota or a hand-out names it; equal id and name make the same store.
struct StoreInfo
{
    qint64 id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("StoreInfo", ZARA_FIELD(StoreInfo, id, "id"),
                           ZARA_FIELD(StoreInfo, name, "name"));
    }
};

// One product of a store's quota: what was allotted and what is still there.
struct CampaignProduct
{
    qint64 idProduct = 0;
    QString productName;
    qint64 quantity = 0;
    qint64 remainQuantity = 0; // the handover form's upper bound
    QString note;

    static constexpr auto fields()
    {
        return recordTable("CampaignProduct", ZARA_FIELD(CampaignProduct, idProduct, "id_product"),
                           ZARA_FIELD(CampaignProduct, productName, "product_name"),
                           ZARA_FIELD(CampaignProduct, quantity, "quantity"),
                           ZARA_FIELD(CampaignProduct, remainQuantity, "remain_quantity"),
                           ZARA_FIELD(CampaignProduct, note, "note"));
    }
};

// One store's quota in a gift campaign.
struct CampaignStore
{
    StoreInfo store;
    QList<CampaignProduct> products;

    static constexpr auto fields()
    {
        return recordTable("CampaignStore", ZARA_FIELD(CampaignStore, store, "store"),
                           ZARA_FIELD(CampaignStore, products, "products"));
    }
};

// The quotas of a campaign.
struct CampaignStatistic
{
    qint64 totalQuantity = 0;
    QList<CampaignStore> stores;

    static constexpr auto fields()
    {
        return recordTable("CampaignStatistic",
                           ZARA_FIELD(CampaignStatistic, totalQuantity, "total_quantity"),
                           ZARA_FIELD(CampaignStatistic, stores, "stores"));
    }
};

// One product of a recorded hand-out.
struct ProcessLogProduct
{
    qint64 idProduct = 0;
    QString productName;
    qint64 sendQuantity = 0;
    QString note;

    static constexpr auto fields()
    {
        return recordTable("ProcessLogProduct",
                           ZARA_FIELD(ProcessLogProduct, idProduct, "id_product"),
                           ZARA_FIELD(ProcessLogProduct, productName, "product_name"),
                           ZARA_FIELD(ProcessLogProduct, sendQuantity, "send_quantity"),
                           ZARA_FIELD(ProcessLogProduct, note, "note"));
    }
};

// One recorded hand-out of a campaign: who received what, where and from whom.
struct ProcessLog
{
    qint64 id = 0;
    QString customerName;
    QString phone1;
    QString phone2;
    QString phone3;
    QString email;
    QString address;
    QString signature; // as the backend keeps it; never interpreted
    StoreInfo store;
    QString status;
    qint64 createdAt = 0; // seconds since the epoch
    QString reasonRefuse;
    QList<ProcessLogProduct> products;
    std::optional<Creator> creator;

    static constexpr auto fields()
    {
        return recordTable(
            "ProcessLog", ZARA_FIELD(ProcessLog, id, "id"),
            ZARA_FIELD(ProcessLog, customerName, "customer_name"),
            ZARA_FIELD(ProcessLog, phone1, "phone_1"), ZARA_FIELD(ProcessLog, phone2, "phone_2"),
            ZARA_FIELD(ProcessLog, phone3, "phone_3"), ZARA_FIELD(ProcessLog, email, "email"),
            ZARA_FIELD(ProcessLog, address, "address"),
            ZARA_FIELD(ProcessLog, signature, "signature"), ZARA_FIELD(ProcessLog, store, "store"),
            ZARA_FIELD(ProcessLog, status, "status"),
            ZARA_FIELD(ProcessLog, createdAt, "created_at"),
            ZARA_FIELD(ProcessLog, reasonRefuse, "reason_refuse"),
            ZARA_FIELD(ProcessLog, products, "products"),
            ZARA_FIELD(ProcessLog, creator, "creator"));
    }
};

// One gift campaign with its quotas per store and its hand-out log.
struct GiftCampaignData
{
    qint64 idPromotionCampaign = 0;
    QString campaignName;
    QString campaignCode;
    CampaignType type;
    QString beginDate; // shown as sent
    QString endDate;   // "dd-MM-yyyy"
    QString status;
    std::optional<QString> description;
    std::optional<Creator> creator;
    CampaignStatistic statistic;
    QList<ProcessLog> processLog;

    static constexpr auto fields()
    {
        return recordTable(
            "GiftCampaignData",
            ZARA_FIELD(GiftCampaignData, idPromotionCampaign, "id_promotion_campaign"),
            ZARA_FIELD(GiftCampaignData, campaignName, "campaign_name"),
            ZARA_FIELD(GiftCampaignData, campaignCode, "campaign_code"),
            ZARA_FIELD(GiftCampaignData, type, "type"),
            ZARA_FIELD(GiftCampaignData, beginDate, "begin_date"),
            ZARA_FIELD(GiftCampaignData, endDate, "end_date"),
            ZARA_FIELD(GiftCampaignData, status, "status"),
            ZARA_FIELD(GiftCampaignData, description, "description"),
            ZARA_FIELD(GiftCampaignData, creator, "creator"),
            ZARA_FIELD(GiftCampaignData, statistic, "statistic"),
            ZARA_FIELD(GiftCampaignData, processLog, "process_log"));
    }
};

// The answer of GET /promotion-campaign: every campaign, or the one asked for.
struct GiftCampaignModel
{
    Meta meta;
    QList<GiftCampaignData> data;

    static constexpr auto fields()
    {
        return recordTable("GiftCampaignModel", ZARA_FIELD(GiftCampaignModel, meta, "meta"),
                           ZARA_FIELD(GiftCampaignModel, data, "data"));
    }
};

} // namespace zara::programmes
