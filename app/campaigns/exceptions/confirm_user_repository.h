#pragma once

#include "campaigns/exceptions/confirm_user_list.h"

#include <qcoro/qcorotask.h>

namespace zara::campaigns {

// Where the pending exception requests come from.
class ConfirmUserRepository
{
public:
    virtual ~ConfirmUserRepository() = default;
    // Failures reach the caller unchanged.
    virtual QCoro::Task<ConfirmUserList> getConfirmUser() = 0;
};

} // namespace zara::campaigns
