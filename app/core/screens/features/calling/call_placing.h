#pragma once

#include <QString>
#include <memory>

class QWidget;

namespace zara {

class WebSocketCallPaths;

// The WebSocket call paths the service locator holds; none before they are registered.
std::shared_ptr<WebSocketCallPaths> registeredCallPaths();

// Dials number, shown as name, on the WebSocket call path with the units of context's window.
// Without a call path it only logs "<tag> no call path to dial with".
void placeCallFrom(QWidget *context, const QString &number, const QString &name, const char *tag);

} // namespace zara
