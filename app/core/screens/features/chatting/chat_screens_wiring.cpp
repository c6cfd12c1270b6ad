/*
 * Builds the chat pages from whatever the provider scope around them holds. mount() adds the shell
 * port first and the live controller second, because making the controller reads the port back
 * from the same scope. defineScreens() only stores factories; each runs when its page is opened,
 * gathers its dependencies afresh from the scope of the opening widget and gives no page when that
 * scope has no live controller.
 */
#include "core/screens/features/chatting/chat_screens_wiring.h"

#include "chatting/chat_live_controller.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_calls.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/reload_session/reload_session_bloc.h"
#include "chatting/screens/chat_media_client.h"
#include "chatting/screens/internal/internal_chat_desktop.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "chatting/screens/social/social_chat_desktop.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "core/screens/features/chatting/chat_shell_bridge.h"
#include "core/screens/features/chatting/home_social_panel.h"
#include "core/screens/navigation/custom_navigator_observer.h"
#include "core/screens/navigation/navigation_keys.h"
#include "core/screens/navigation/screen_registry.h"
#include "platform/lifecycle/app_status.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "platform/widgets/qt_app_status.h"
#include "ui/sizing/static_relative_builder.h"

#include <QPointer>

namespace zara {

namespace {

// Turns a missing provider into null, so that a dependency set can be filled in part. Only
// ProviderNotFound is caught: another exception thrown while a provider is made still reaches the
// caller.
template <typename T> std::shared_ptr<T> chatScopeRead(ProviderScope &scope)
{
    try {
        return scope.read<T>();
    } catch (const ProviderNotFound &) {
        return nullptr;
    }
}

// Collects what an internal chat pane needs from one scope. Members may come back null; the screen
// factories below test only `live` and refuse to build the page without it.
chatting::InternalChatDeps internalChatDeps(ProviderScope &scope)
{
    chatting::InternalChatDeps deps;
    deps.live = chatScopeRead<chatting::ChatLiveController>(scope);
    deps.chats = chatScopeRead<chatting::InternalChatBloc>(scope);
    deps.calls = chatting::RepositoryInternalChatCalls::over(
        chatScopeRead<chatting::InternalChatRepository>(scope));
    deps.socialCalls = chatting::RepositorySocialChatCalls::over(
        chatScopeRead<chatting::SocialChatRepository>(scope));
    deps.reloadSession = chatScopeRead<chatting::ReloadSessionBloc>(scope);
    deps.pins = chatScopeRead<chatting::PinChatBloc>(scope);
    // Pasted pictures and picked videos are written in the private file area; downloads keep to
    // the picture limits.
    deps.composer.files = chatting::ChatMediaClient::files();
    deps.composer.media = chatting::ChatMediaClient::shared();
    // The program's life-cycle status: the one the shell registered, else a new one over Qt.
    auto &locator = ServiceLocator::instance();
    if (!locator.isRegistered<AppStatus>())
        locator.registerSingleton<AppStatus>(std::make_shared<QtAppStatus>());
    // The check above registers a status only when there is none, so later calls find the same
    // object and the panes share one status.
    deps.status = locator.get<AppStatus>();
    return deps;
}

// The social counterpart, with fewer members. The social tab also needs the internal set, which
// its factory collects separately from the same scope.
chatting::SocialChatDeps socialChatDeps(ProviderScope &scope)
{
    chatting::SocialChatDeps deps;
    deps.live = chatScopeRead<chatting::ChatLiveController>(scope);
    deps.chats = chatScopeRead<chatting::SocialChatBloc>(scope);
    deps.calls = chatting::RepositorySocialChatCalls::over(
        chatScopeRead<chatting::SocialChatRepository>(scope));
    return deps;
}

} // namespace

void ChatScreensWiring::mount(ProviderScope &scope, QWidget *frame)
{
    // Guarded pointer: should the factory run after the frame is gone, the bridge gets null and
    // not a dangling address.
    QPointer<QWidget> context(frame);
    scope.add(Provider::of<chatting::ChatShell>([context](ProviderScope &at) {
        return std::make_shared<ChatShellBridge>(at, context.data());
    }));
    scope.add(Provider::of<chatting::ChatLiveController>([](ProviderScope &at) {
        // The shell port is read without a fallback, so it is required and a missing one throws.
        // The two chat state machines go through chatScopeRead and may be null.
        return std::make_shared<chatting::ChatLiveController>(
            at.read<chatting::ChatShell>(), chatScopeRead<chatting::InternalChatBloc>(at),
            chatScopeRead<chatting::SocialChatBloc>(at));
    }));
    scope.read<chatting::ChatLiveController>();
}

// Each isDefined() test keeps a definition that is already there, so calling this again does not
// replace the three registry entries. The factories dereference the scope found around `context`,
// so a page has to be opened from a widget inside one.
void ChatScreensWiring::defineScreens()
{
    auto &registry = ScreenRegistry::global();
    TabChatSocial::registerScreen();
    const QString tab = QLatin1String(screen_names::tabPrefix) + QStringLiteral("ChatInternal");
    if (!registry.isDefined(tab)) {
        registry.define(tab, [](QWidget *context, const QVariantMap &) -> QWidget * {
            ProviderScope *scope = ProviderScope::of(context);
            auto deps = internalChatDeps(*scope);
            // Tested before `deps` is moved from below; callers must be ready for a null page.
            if (!deps.live)
                return nullptr;
            // Each opening gets an observer of its own, while the navigation key is one shared
            // object passed by address.
            return new chatting::InternalChatting(
                std::move(deps), &NavigationKeysDesktop::navChattingInternalState(),
                {std::make_shared<CustomNavigatorObserver>()});
        });
    }
    const QString social = QLatin1String(screen_names::tabPrefix) + QStringLiteral("ChatSocial");
    if (!registry.isDefined(social)) {
        registry.define(social, [](QWidget *context, const QVariantMap &) -> QWidget * {
            ProviderScope *scope = ProviderScope::of(context);
            auto deps = socialChatDeps(*scope);
            if (!deps.live)
                return nullptr;
            // internalChatDeps() reads the scope and not `deps`, so moving `deps` in the same
            // argument list is independent of the evaluation order.
            return new chatting::SocialChatting(std::move(deps), internalChatDeps(*scope),
                                                &NavigationKeysDesktop::navChattingSocialState(),
                                                {std::make_shared<CustomNavigatorObserver>()});
        });
    }
    const QString detail = QLatin1String(screen_names::internalChatDetail);
    if (!registry.isDefined(detail)) {
        registry.define(detail, [](QWidget *context, const QVariantMap &args) -> QWidget * {
            ProviderScope *scope = ProviderScope::of(context);
            auto deps = internalChatDeps(*scope);
            if (!deps.live)
                return nullptr;
            chatting::InternalChatDetail::Options options;
            // Without a "chat" entry this yields a default-constructed ChatInfo.
            options.chatInfo = args.value(QStringLiteral("chat")).value<ChatInfo>();
            // A missing "desktop" entry counts as true, so the back button is hidden unless the
            // caller passes false.
            options.hideBackButton = args.value(QStringLiteral("desktop"), true).toBool();
            StaticRelativeBuilder units(context);
            return new chatting::InternalChatDetail(std::move(deps), std::move(options),
                                                    units.syFunction(), units.sxFunction());
        });
    }
}

} // namespace zara
