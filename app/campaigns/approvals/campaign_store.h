#pragma once

#include "data/record/record.h"

#include <QList>
#include <QString>

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// The paging block of the store list; nothing reads it (the list is one page).
struct Meta
{
    qint64 total = 0;
    qint64 page = 0;
    qint64 totalPage = 0;
    qint64 pageSize = 0;
    qint64 from = 0;
    qint64 to = 0;
    QString next;
    qint64 prev = 0;

    static constexpr auto fields()
    {
        return recordTable("Meta", ZARA_FIELD(Meta, total, "total"), ZARA_FIELD(Meta, page, "page"),
                           ZARA_FIELD(Meta, totalPage, "totalPage"),
                           ZARA_FIELD(Meta, pageSize, "pageSize"), ZARA_FIELD(Meta, from, "from"),
                           ZARA_FIELD(Meta, to, "to"), ZARA_FIELD(Meta, next, "next"),
                           ZARA_FIELD(Meta, prev, "prev"));
    }
};

// A store's manager (carried, shown nowhere).
struct StoreManager
{
    qint64 idUser = 0;
    QString userName;

    static constexpr auto fields()
    {
        return recordTable("StoreManager", ZARA_FIELD(StoreManager, idUser, "id_user"),
                           ZARA_FIELD(StoreManager, userName, "user_name"));
    }
};

// One member of a store's staff.
struct StoreUser
{
    qint64 idUser = 0;
    QString fullName;
    bool userManager = false;
    bool userSupervisor = false;

    static constexpr auto fields()
    {
        return recordTable("StoreUser", ZARA_FIELD(StoreUser, idUser, "id_user"),
                           ZARA_FIELD(StoreUser, fullName, "full_name"),
                           ZARA_FIELD(StoreUser, userManager, "user_manager"),
                           ZARA_FIELD(StoreUser, userSupervisor, "user_supervisor"));
    }
};

// One store that takes part in a campaign.
struct StoreData
{
    qint64 idStore = 0;
    QString storeName;
    StoreManager storeManager;
    QList<StoreUser> storeUsers;

    static constexpr auto fields()
    {
        return recordTable("StoreData", ZARA_FIELD(StoreData, idStore, "id_store"),
                           ZARA_FIELD(StoreData, storeName, "store_name"),
                           ZARA_FIELD(StoreData, storeManager, "store_manager"),
                           ZARA_FIELD(StoreData, storeUsers, "store_users"));
    }
};

// The stores of one campaign, as the backend answers them (no envelope).
struct CampaignStore
{
    Meta meta;
    QList<StoreData> data;

    static constexpr auto fields()
    {
        return recordTable("CampaignStore", ZARA_FIELD(CampaignStore, meta, "meta"),
                           ZARA_FIELD(CampaignStore, data, "data"));
    }
};

} // namespace zara::campaigns
