/*
 * Holds a group of statistics switches as unparsed text, read and written through fields().
 */
#pragma once

#include "data/record/record.h"

namespace zara {

// The personal statistics switches of the personal dashboard.
struct StatisticPersonal
{
    // A default-built record has an empty text here, which is neither on nor off until the reading
    // code decides.
    QString enable;
    QString kpi;
    QString feedback;
    QString dailyWork;

    static constexpr auto fields()
    {
        return recordTable("StatisticPersonal", ZARA_FIELD(StatisticPersonal, enable, "enable"),
                           ZARA_FIELD(StatisticPersonal, kpi, "kpi"),
                           ZARA_FIELD(StatisticPersonal, feedback, "feedback"),
                           ZARA_FIELD(StatisticPersonal, dailyWork, "dailyWork"));
    }
};

} // namespace zara
