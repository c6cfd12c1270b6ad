#pragma once

#include "platform/module/base_module.h"

#include <memory>

namespace zara::menu {

// The account menu package's module: its state machines and repositories for the home shell, and
// its text table. It registers no services of its own.
class MenuModule : public BaseModule
{
public:
    static std::shared_ptr<MenuModule> instance();
};

} // namespace zara::menu
