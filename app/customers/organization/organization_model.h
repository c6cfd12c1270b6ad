#pragma once

#include "data/record/record.h"

namespace zara::customers {
ZARA_RECORD_NAMESPACE;

// One organisation (brand) the signed-in user works for.
struct OrganizationData
{
    int id = 0;
    QString name;

    static constexpr auto fields()
    {
        return recordTable("OrganizationData", ZARA_FIELD(OrganizationData, id, "id"),
                           ZARA_FIELD(OrganizationData, name, "name"));
    }
};

// The organisation list as the backend sends it.
struct OrganizationModel
{
    QList<OrganizationData> data;

    static constexpr auto fields()
    {
        return recordTable("OrganizationModel", ZARA_FIELD(OrganizationModel, data, "data"));
    }
};

} // namespace zara::customers
