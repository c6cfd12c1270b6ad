/*
 * Overrides the function through which Qt delivers events, so one catch-all here covers the
 * handlers without each needing its own.
 */
#include "platform/widgets/guarded_application.h"

#include "platform/guarded_zone.h"

namespace zara {

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        GuardedZone::report(std::current_exception(), QStringLiteral("event loop"));
        return false;
    }
}

} // namespace zara
