#pragma once

class QWidget;

namespace zara {

class ProviderScope;

// The chat tabs' side of the signed-in frame: mount() gives the frame's scope the shell's chat
// port and the one live-event controller, made at once so that live events are followed as
// long as the frame lives, whatever panes the tabs show; defineScreens() registers the
// internal chat tab and conversation page over the scope they are opened in.
class ChatScreensWiring final
{
public:
    static void mount(ProviderScope &scope, QWidget *frame);
    static void defineScreens();
};

} // namespace zara
