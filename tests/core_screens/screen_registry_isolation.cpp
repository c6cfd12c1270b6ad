// Each test of the shell starts with no screens defined and no language picked: start-up defines
// the shell's screens in the process-wide registry once, and a definition left by an earlier test
// would open the real dashboard, chat or ticket screens over another test's scope; a language
// picked on an earlier test's login page is kept in the preferences and would hold in the next
// test's Home.
#include "core/screens/navigation/screen_registry.h"
#include "dashboard/home/home_startup.h"
#include "platform/store/preferences.h"
#include "support/async.h"

#include <gtest/gtest.h>

namespace {

class ScreenRegistryIsolation final : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        zara::ScreenRegistry::global().clear();
        zara::test::await(zara::Preferences::instance().remove(
            QString::fromLatin1(zara::dashboard::HomeStartup::chosenLanguageKey)));
    }
    void OnTestEnd(const ::testing::TestInfo &) override { zara::ScreenRegistry::global().clear(); }
};

[[maybe_unused]] const bool screenRegistryIsolated = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ScreenRegistryIsolation);
    return true;
}();

} // namespace
