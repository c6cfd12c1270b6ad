#pragma once

#include "dashboard/statistics/detail_chat_model.h"

#include <QDateTime>
#include <qcoro/qcorotask.h>

namespace zara::dashboard {

// Where the home screen's chat figures come from.
class DetailChatRepository
{
public:
    virtual ~DetailChatRepository() = default;
    // Failures reach the caller unchanged.
    virtual QCoro::Task<DetailChatModel> getDetailChat(QDateTime from, QDateTime to) = 0;
};

} // namespace zara::dashboard
