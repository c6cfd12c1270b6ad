#include "platform/service_locator.h"

namespace zara {

ServiceLocator &ServiceLocator::instance()
{
    static ServiceLocator locator;
    return locator;
}

} // namespace zara
