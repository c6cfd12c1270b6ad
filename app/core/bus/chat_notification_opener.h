#pragma once

#include <QString>

namespace zara {

class ProviderScope;

// The shell's answer to a click on a chat notification: the app-wide event bus of the scope
// opens the conversation and shows its tab ("INTERNAL_CHAT": the internal chat tab, "CHAT": the
// social one); other kinds open nothing.
void openChatFromNotification(ProviderScope &scope, int conversationId, const QString &kind);

} // namespace zara
