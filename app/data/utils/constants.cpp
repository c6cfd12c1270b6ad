/*
 * Builds the shared list of period choices for filters, pairing each id with a Vietnamese and an
 * English text.
 */
#include "data/utils/constants.h"

namespace zara {
namespace {

// The id is stored as a JSON string, and the Vietnamese text fills both the second and the fourth
// member of IdName.
IdName period(const char *id, const QString &vi, const QString &en)
{
    return IdName{nlohmann::json(id), vi, en, vi};
}

} // namespace

const QList<IdName> &Constants::timeFilter()
{
    // Built once on the first call; later calls return a reference to the same list, which callers
    // can read but not change.
    static const QList<IdName> list{
        period("TODAY", QStringLiteral("Hôm nay"), QStringLiteral("Today")),
        period("YESTERDAY", QStringLiteral("Hôm qua"), QStringLiteral("Yesterday")),
        period("THIS_MONTH", QStringLiteral("Tháng này"), QStringLiteral("This month")),
        period("2_DAYS_AGO", QStringLiteral("2 ngày vừa qua"), QStringLiteral("2 days ago")),
        period("3_DAYS_AGO", QStringLiteral("3 ngày vừa qua"), QStringLiteral("3 days ago")),
        period("7_DAYS_AGO", QStringLiteral("7 ngày vừa qua"), QStringLiteral("7 days ago")),
        period("30_DAYS_AGO", QStringLiteral("30 ngày vừa qua"), QStringLiteral("30 days ago")),
    };
    return list;
}

} // namespace zara
