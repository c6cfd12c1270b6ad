#include "host/host.h"
#include "platform/service_locator.h"
#include "platform/widgets/guarded_application.h"

int main(int argc, char **argv)
{
    zara::GuardedApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty())
        arguments.removeFirst(); // the program path

    int code = 0;
    {
        zara::Host host;
        if (const auto early = host.start(arguments))
            code = *early;
        else
            code = QCoreApplication::exec();
    }
    // Services of the run end while the application object still exists.
    zara::ServiceLocator::instance().reset();
    return code;
}
