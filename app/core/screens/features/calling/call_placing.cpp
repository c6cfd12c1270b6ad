#include "core/screens/features/calling/call_placing.h"

#include "calling/screens/outgoing_call.h"
#include "core/screens/features/calling/web_socket_call_paths.h"
#include "platform/service_locator.h"
#include "ui/sizing/static_relative_builder.h"

#include <QDebug>

namespace zara {

std::shared_ptr<WebSocketCallPaths> registeredCallPaths()
{
    auto &locator = ServiceLocator::instance();
    return locator.isRegistered<SipPaths>()
               ? std::dynamic_pointer_cast<WebSocketCallPaths>(locator.get<SipPaths>())
               : nullptr;
}

void placeCallFrom(QWidget *context, const QString &number, const QString &name, const char *tag)
{
    auto paths = registeredCallPaths();
    if (!paths) {
        qWarning() << tag << "no call path to dial with";
        return;
    }
    StaticRelativeBuilder units(context);
    paths->outgoingCall().call(context, number, name, units.sxFunction(), units.syFunction());
}

} // namespace zara
