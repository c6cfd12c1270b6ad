#pragma once

#include "dashboard/statistics/detail_call_model.h"

#include <QDateTime>
#include <qcoro/qcorotask.h>

namespace zara::dashboard {

// Where the home screen's call figures come from.
class DetailCallRepository
{
public:
    virtual ~DetailCallRepository() = default;
    // Failures reach the caller unchanged.
    virtual QCoro::Task<DetailCallModel> getDetailCall(QDateTime from, QDateTime to) = 0;
};

} // namespace zara::dashboard
