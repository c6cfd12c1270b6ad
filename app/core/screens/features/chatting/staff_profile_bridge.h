#pragma once

#include "chatting/screens/user/staff_profile_shell.h"

namespace zara {

class App;
class ProviderScope;

// The shell's side of the staff profile: the signed-in user and the internal chat right from the
// AuthenticationBloc, calls through the outgoing-call procedure of the call paths, the new-ticket
// and new-task forms through the CoreController, and the conversation view by name.
class StaffProfileBridge final : public chatting::StaffProfileShell
{
public:
    // scope: where the AuthenticationBloc is read; null answers nobody signed in.
    explicit StaffProfileBridge(ProviderScope *scope);

    // Registers the staff profile under "user_detail" (args "userId", "fullName", "username",
    // "avatarUrl", "heroTag").
    static void install(App *app);

    int signedInUserId() const override;
    bool canChatInternally() const override;
    QMetaObject::Connection listenSignIn(QObject *context, std::function<void()> onChange) override;
    void placeCall(QWidget *context, const QString &number, const QString &name) override;
    void openTicketCreating(QWidget *context, int userId,
                            const std::optional<ProcessUnit> &processUnit) override;
    void openTaskCreating(QWidget *context, int userId) override;
    QWidget *conversationView(QWidget *context, const ChatInfo &chat) override;

private:
    ProviderScope *m_scope;
};

} // namespace zara
