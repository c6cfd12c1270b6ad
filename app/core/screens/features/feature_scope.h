#pragma once

class QWidget;

namespace zara {

class App;
class ProviderScope;

// The feature state machines live in the scope of Home (made again at every sign-in): a screen
// takes those around context, the widget it opens from, else those of the current Home, else the
// application's own. None without an application.
ProviderScope *featureScopeOf(App *app, QWidget *context = nullptr);

} // namespace zara
