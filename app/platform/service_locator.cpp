#include "platform/service_locator.h"

#include <QCoreApplication>

namespace zara {

ServiceLocator &ServiceLocator::instance()
{
    static ServiceLocator locator;
    // The services are Qt objects (HTTP clients with their network threads, state machines,
    // timers): they go with the application object, not after it among the static objects, where
    // a network thread could still be running while the process tears down TLS and the heap.
    [[maybe_unused]] static const bool goesWithTheApplication = [] {
        qAddPostRoutine([] { ServiceLocator::instance().reset(); });
        return true;
    }();
    return locator;
}

void ServiceLocator::reset()
{
    // The entries leave the registry before they are destroyed, so that a destructor that looks
    // the registry up never walks a map that is being cleared.
    auto entries = std::move(m_entries);
    m_entries.clear();
    entries.clear();
}

} // namespace zara
