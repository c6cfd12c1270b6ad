// Each test of the shell starts with no screens defined: start-up defines the shell's screens in
// the process-wide registry once, and a definition left by an earlier test would open the real
// dashboard, chat or ticket screens over another test's scope.
#include "core/screens/navigation/screen_registry.h"

#include <gtest/gtest.h>

namespace {

class ScreenRegistryIsolation final : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        zara::ScreenRegistry::global().clear();
    }
    void OnTestEnd(const ::testing::TestInfo &) override { zara::ScreenRegistry::global().clear(); }
};

[[maybe_unused]] const bool screenRegistryIsolated = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenRegistryIsolation);
    return true;
}();

} // namespace
