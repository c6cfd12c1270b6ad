#pragma once

#include "campaigns/exceptions/confirm_meta_data.h"
#include "campaigns/exceptions/confirm_user.h"

#include <QList>

namespace zara::campaigns {
ZARA_RECORD_NAMESPACE;

// The pending exception requests of every campaign, as the backend answers them (no envelope).
struct ConfirmUserList
{
    MetaData meta;
    QList<ConfirmUser> data;

    static constexpr auto fields()
    {
        return recordTable("ConfirmUserList", ZARA_FIELD(ConfirmUserList, meta, "meta"),
                           ZARA_FIELD(ConfirmUserList, data, "data"));
    }

    // The campaigns that have at least one request, in list order (an id once).
    QList<int> campaignIds() const
    {
        QList<int> ids;
        for (const ConfirmUser &request : data) {
            if (!ids.contains(request.idCampaign))
                ids.append(request.idCampaign);
        }
        return ids;
    }
};

} // namespace zara::campaigns
