#include "platform/diagnostics/null_connect_watch.h"
#include "support/test_environment.h"
#include "support/test_main_exit.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    zara::test::isolateHome();
    zara::NullConnectWatch::install();
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    // What the tests left behind has gone with the application object: a connection made with a
    // null object on the way fails the run, also after every test passed.
    return zara::test::nullConnectsFail(result);
}
