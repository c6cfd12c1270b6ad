/*
 * Turns the notification's kind into two events on the AppBloc found in the scope: first the one
 * carrying the conversation id, then the tab index, 1 for internal chat and 0 for social.
 */
#include "core/bus/chat_notification_opener.h"

#include "core/bus/app_bloc.h"
#include "platform/provider_scope.h"

namespace zara {

void openChatFromNotification(ProviderScope &scope, int conversationId, const QString &kind)
{
    if (kind == QLatin1String("INTERNAL_CHAT")) {
        auto bus = scope.read<AppBloc>();
        bus->add(app_events::GoToInternalChatMQTT{conversationId});
        bus->add(app_events::ChangeIndex{1});
    } else if (kind == QLatin1String("CHAT")) {
        auto bus = scope.read<AppBloc>();
        bus->add(app_events::GoToSocialChatMQTT{conversationId});
        bus->add(app_events::ChangeIndex{0});
    }
}

} // namespace zara
