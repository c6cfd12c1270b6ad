#pragma once

namespace zara {

class App;

// Registers the social conversation screen under "social_chat_detail" (args "conversation", a
// ConversationInfo) and the shell's fetch of a conversation by id that opens it.
class SocialChatDetailWiring final
{
public:
    static void install(App *app);
};

} // namespace zara
