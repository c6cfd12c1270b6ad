#pragma once

#include "auth/feature_dependencies.h"
#include "platform/module/base_module.h"

#include <memory>
#include <vector>

namespace zara::tasks {

// The tasks package's module: its state machines and repositories for the home shell (the calendar
// cache, the task option lists and the to-do list). It registers no services of its own.
class TasksModule : public BaseModule
{
public:
    static std::shared_ptr<TasksModule> instance();
};

// The package's state-machine entries, all lazy.
std::vector<Provider> taskBlocProviders(const FeatureDependencies &deps);

// The package's repository entries, all lazy.
std::vector<Provider> taskRepositoryProviders(const FeatureDependencies &deps);

} // namespace zara::tasks
