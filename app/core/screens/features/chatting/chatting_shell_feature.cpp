/*
 * Describes the chat feature to the shell: its module, a step that defines the logout reset, and
 * an install step that wires in the social conversation and staff profile pages.
 */
#include "core/screens/features/chatting/chatting_shell_feature.h"

#include "chatting/chatting_module.h"
#include "core/controllers/logout_resets.h"
#include "core/screens/features/chatting/social_chat_detail_wiring.h"
#include "core/screens/features/chatting/staff_profile_bridge.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"

namespace zara {

ShellFeature chattingShellFeature()
{
    ShellFeature feature;
    feature.module = chatting::ChattingModule::instance();
    feature.initEnv = [] {
        // The chat package resets its state machines and deletes their stored entries in one go.
        LogoutResets::global().define(QStringLiteral("InternalChatBloc"), [](ProviderScope &scope) {
            // The reset is started, not awaited, so the logout callback returns before it ends.
            // The scope is captured by reference and has to stay alive until then.
            spawn(
                [&scope]() -> QCoro::Task<> {
                    co_await chatting::ChattingModule::resetAtLogout(scope);
                },
                QStringLiteral("chat reset at logout"));
        });
    };
    feature.install = [](App *app) {
        SocialChatDetailWiring::install(app);
        StaffProfileBridge::install(app);
    };
    return feature;
}

} // namespace zara
