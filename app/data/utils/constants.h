#pragma once

#include "data/models/id_name.h"

namespace zara {

// Fixed lists that several screens share.
struct Constants
{
    // The seven period choices of the task and ticket filters, from "TODAY" to "30_DAYS_AGO".
    static const QList<IdName> &timeFilter();
};

} // namespace zara
