#pragma once

#include "platform/module/base_module.h"

#include <memory>

namespace zara::notifications {

// The notification centre package's module: its state machines and repositories for the home shell,
// and its text table. It registers no services of its own.
class NotificationsModule : public BaseModule
{
public:
    static std::shared_ptr<NotificationsModule> instance();
};

} // namespace zara::notifications
