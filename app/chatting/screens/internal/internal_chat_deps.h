#pragma once

#include "chatting/screens/my_chat_text_field.h"

#include <QString>
#include <functional>
#include <memory>

namespace zara {
class AppStatus;
}

namespace zara::chatting {

class ChatLiveController;
class ChatShell;
class InternalChatBloc;
class InternalChatCalls;
class PinChatBloc;
class ReloadSessionBloc;
class SocialChatCalls;

// What the internal chat screens work with: the live-event controller (and through it the
// shell), the list's state machine, the calls to the server, the state machines of the session
// reload and the pins (either may be absent) and the composer's services.
struct InternalChatDeps
{
    std::shared_ptr<ChatLiveController> live;
    std::shared_ptr<InternalChatBloc> chats;
    std::shared_ptr<InternalChatCalls> calls;
    std::shared_ptr<SocialChatCalls> socialCalls;
    std::shared_ptr<ReloadSessionBloc> reloadSession;
    std::shared_ptr<PinChatBloc> pins;
    MyChatTextField::Services composer;
    std::shared_ptr<AppStatus> status;

    ChatShell &shell() const;
    // The shell's toast, usable after the screen that asked for it has gone (the controller
    // holds the shell).
    std::function<void(const QString &text, bool success)> toaster() const;
};

} // namespace zara::chatting
