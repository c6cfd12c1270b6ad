#pragma once

#include <memory>

namespace zara {

class Environment;

// The environments of this build, each made on first use with an empty module registry that
// start-up fills. The build runs in "development"; "uat" exists but is not selected.
class AppEnv final
{
public:
    static std::shared_ptr<Environment> dev();
    static std::shared_ptr<Environment> uat();
};

} // namespace zara
