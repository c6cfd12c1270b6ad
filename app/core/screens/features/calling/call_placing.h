#pragma once

#include <QString>

class QWidget;

namespace zara {

class ProviderScope;

// Dials number, shown as name, through the outgoing-call procedure that scope provides, with the
// units of context's window. Without one it only logs "<tag> no call path to dial with".
void placeCallFrom(ProviderScope *scope, QWidget *context, const QString &number,
                   const QString &name, const char *tag);

} // namespace zara
