#pragma once

#include "platform/module/base_module.h"

#include <memory>

namespace zara::dashboard {

// The dashboard package's module: its state machines and repositories for the home shell, and
// its text table. It registers no services of its own.
class DashboardModule : public BaseModule
{
public:
    static std::shared_ptr<DashboardModule> instance();
};

} // namespace zara::dashboard
