/*
 * Runs the tests under a QApplication and turns their result into the exit status once that object
 * is gone.
 */
#include "platform/diagnostics/null_connect_watch.h"
#include "support/test_environment.h"
#include "support/test_main_exit.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    zara::test::isolateHome();
    // QApplication picks its platform plugin while it is constructed, so the default must be set
    // before; a value from outside wins.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    zara::NullConnectWatch::install();
    int result = 0;
    {
        QApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return zara::test::nullConnectsFail(result);
}
