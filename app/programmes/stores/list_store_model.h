#pragma once

#include "data/record/record.h"

namespace zara::programmes {
ZARA_RECORD_NAMESPACE;

// One store of the signed-in user.
struct StoreItem
{
    qint64 id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("StoreItem", ZARA_FIELD(StoreItem, id, "id"),
                           ZARA_FIELD(StoreItem, name, "name"));
    }
};

// The answer of GET /feedback/get-stores.
struct ListStoreModel
{
    bool success = true;
    nlohmann::json errors; // as received; null when none
    QList<StoreItem> data;

    static constexpr auto fields()
    {
        return recordTable("ListStoreModel", ZARA_FIELD(ListStoreModel, success, "success"),
                           ZARA_FIELD(ListStoreModel, errors, "errors"),
                           ZARA_FIELD(ListStoreModel, data, "data"));
    }
};

} // namespace zara::programmes
