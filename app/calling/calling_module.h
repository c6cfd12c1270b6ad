#pragma once

#include "platform/module/base_module.h"

#include <memory>

namespace zara {

class CallingRepository;

// The calling package's module: its state machines and repositories for the home shell, and
// its text table. It registers no services of its own.
class CallingModule : public BaseModule
{
public:
    static std::shared_ptr<CallingModule> instance();
};

// A new calling repository on the shared HTTP client and the server address cached now (the
// call screens make one for every customer look-up).
std::shared_ptr<CallingRepository> makeCallingRepository();

} // namespace zara
