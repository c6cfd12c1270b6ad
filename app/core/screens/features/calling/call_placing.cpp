/*
 * Common last step for shell code that starts a call. The procedure is looked up at each call, so
 * one provided later is found, and a missing one leads to a warning only.
 */
#include "core/screens/features/calling/call_placing.h"

#include "calling/screens/outgoing_call.h"
#include "platform/provider_scope.h"
#include "ui/sizing/static_relative_builder.h"

#include <QDebug>

namespace zara {

void placeCallFrom(ProviderScope *scope, QWidget *context, const QString &number,
                   const QString &name, const char *tag)
{
    auto procedure = ProviderScope::tryRead<calling::OutgoingCall>(scope);
    if (!procedure) {
        qWarning() << tag << "no call path to dial with";
        return;
    }
    StaticRelativeBuilder units(context);
    procedure->call(context, number, name, units.sxFunction(), units.syFunction());
}

} // namespace zara
