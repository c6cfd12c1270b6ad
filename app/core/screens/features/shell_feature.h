#pragma once

#include <functional>
#include <memory>

namespace zara {

class App;
class BaseModule;

// One feature as the shell wires it in: its module (state machines, repositories, text table),
// what it defines at every start-up before the services are injected (its logout resets, its
// screens by name), and what it installs once the root screen stands (its screens' wiring).
// Each shell folder core/screens/features/<feature>/ makes its own; AppModules lists them.
struct ShellFeature
{
    std::shared_ptr<BaseModule> module;
    std::function<void()> initEnv;
    std::function<void(App *app)> install;
};

} // namespace zara
