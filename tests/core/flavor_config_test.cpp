/*
 * Checks that settings and modules asked for too early fail with a fixed message, and that the
 * build's constants have the expected form. The selected environment and the service locator are
 * process-wide, so the tests clear them before relying on their absence.
 */
#include "auth/auth_module.h"
#include "core/env/env.h"
#include "core/env/environment.h"
#include "core/env/flavor_config.h"
#include "core/modules/core_module.h"
#include "platform/service_locator.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zara;

TEST(FlavorConfig, ReadingBeforeSelectionFailsWithEnvironmentNotSet)
{
    // Another test in the same process may have selected an environment.
    FlavorConfig::clear();
    EXPECT_FALSE(FlavorConfig::isSet());
    try {
        FlavorConfig::env();
        FAIL() << "no environment was selected";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Environment not set");
    }

    FlavorConfig::setEnv(std::make_shared<Environment>(QStringLiteral("development"), nullptr));
    EXPECT_EQ(FlavorConfig::env().name(), QStringLiteral("development"));
    // Leaves nothing selected for the tests that follow.
    FlavorConfig::clear();
}

TEST(ShellModules, InstanceBeforeItsControllerIsRegisteredFails)
{
    // Drops any registered controllers, which is what makes both instance() calls fail.
    ServiceLocator::instance().reset();
    const struct
    {
        const char *message;
        std::function<void()> ask;
    } cases[] = {
        {"Core Controller not set", [] { CoreModule::instance(); }},
        {"Auth Controller not set", [] { AuthModule::instance(); }},
    };
    for (const auto &c : cases) {
        try {
            c.ask();
            // Records the failure and goes on, so the second module is still checked; FAIL() would
            // leave the test.
            ADD_FAILURE() << c.message;
        } catch (const std::exception &e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(Env, FixedValues)
{
    EXPECT_STREQ(Env::apiVersion, "apiv2");
    // Host and port only, whatever form the build setting takes.
    EXPECT_FALSE(Env::stunServer().startsWith(QStringLiteral("stun:")));
    EXPECT_TRUE(Env::stunServer().endsWith(QStringLiteral(":19302")));
    EXPECT_FALSE(Env::appBundleId().isEmpty());
}
