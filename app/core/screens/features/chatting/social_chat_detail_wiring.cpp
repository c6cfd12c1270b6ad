/*
 * Makes the social conversation page available by name and lets the shell fetch a conversation by
 * its id. install() puts a page factory into the ScreenRegistry and a function into ShellFetches.
 * The factory gathers the repository calls and state machines from the nearest feature scope each
 * time a page is made, while one SocialChatDetailBridge over the application's own providers
 * serves all of those pages. The video thumbnail loader is shared between pages as long as
 * something holds it.
 */
#include "core/screens/features/chatting/social_chat_detail_wiring.h"

#include "chatting/screens/social_detail/social_chat_detail.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "chatting/social_chat_detail/video_thumb_loader.h"
#include "chatting/transfer_chat/transfer_chat_group_bloc.h"
#include "chatting/transfer_chat/transfer_chat_user_bloc.h"
#include "core/controllers/shell_fetches.h"
#include "core/screens/features/chatting/social_chat_detail_bridge.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "platform/files/private_file_area.h"
#include "platform/http/plain_http_client.h"
#include "platform/media/media_stack.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"

#include <QPointer>

namespace zara {

namespace {

// The video pictures: head downloads without credentials (a head at most, answers within 20 s)
// and the deployment's frame extractor; heads are written in the composer's private file area.
std::shared_ptr<chatting::VideoThumbLoader> videoThumbs()
{
    // A weak pointer, so the loader goes with its last holder and the next call builds a new one;
    // pages open at the same time share one.
    static std::weak_ptr<chatting::VideoThumbLoader> shared;
    if (auto loader = shared.lock())
        return loader;
    HttpClientOptions options;
    options.connectTimeout = std::chrono::seconds(10);
    options.totalTimeout = std::chrono::seconds(20);
    options.maxResponseBytes = chatting::VideoThumbLoader::headBytes;
    auto &locator = ServiceLocator::instance();
    auto files = locator.isRegistered<PrivateFileArea>() ? locator.get<PrivateFileArea>()
                                                         : std::make_shared<PrivateFileArea>();
    auto loader = std::make_shared<chatting::VideoThumbLoader>(
        std::make_shared<PlainHttpClient>(options), MediaStackPlugin::frameExtractor(), files);
    shared = loader;
    return loader;
}

// The pointer is taken by value so that the coroutine has its own copy. A closed shell or a
// missing repository surfaces as an exception to whoever awaits the task.
QCoro::Task<QVariant> fetchConversationForShell(QPointer<App> root, int conversationId)
{
    if (!root)
        throw std::runtime_error("the shell has closed");
    auto repository = featureScopeOf(root)->read<chatting::SocialChatRepository>();
    auto request = repository->getConversationInfo(conversationId);
    // The repository pointer lives in the coroutine's frame, which keeps the repository alive
    // until the answer is in.
    const chatting::ConversationInfo conversation = co_await request;
    co_return QVariant::fromValue(conversation);
}

} // namespace

void SocialChatDetailWiring::install(App *app)
{
    if (!app)
        return;
    QPointer<App> root(app);
    auto shell = std::make_shared<SocialChatDetailBridge>(app->providers());
    ScreenRegistry::global().define(
        QLatin1String(screen_names::socialChatDetail),
        [root, shell](QWidget *context, const QVariantMap &args) -> QWidget * {
            chatting::SocialChatDetailDeps deps;
            // With the application gone these four stay empty, yet a page is still returned.
            if (root) {
                ProviderScope *scope = featureScopeOf(root, context);
                deps.calls = chatting::RepositorySocialChatCalls::over(
                    ProviderScope::tryRead<chatting::SocialChatRepository>(scope));
                deps.list = ProviderScope::tryRead<chatting::SocialChatBloc>(scope);
                deps.transferUsers = ProviderScope::tryRead<chatting::TransferChatUserBloc>(scope);
                deps.transferGroups =
                    ProviderScope::tryRead<chatting::TransferChatGroupBloc>(scope);
            }
            deps.shell = shell;
            deps.thumbs = videoThumbs();
            auto &locator = ServiceLocator::instance();
            // Without a registered file area the composer keeps its default, whereas videoThumbs()
            // makes an area of its own.
            if (locator.isRegistered<PrivateFileArea>())
                deps.composer.files = locator.get<PrivateFileArea>();
            // A missing or differently typed argument gives a default-constructed
            // ConversationInfo, not an error.
            const auto conversation =
                args.value(QStringLiteral("conversation")).value<chatting::ConversationInfo>();
            return new chatting::SocialChatDetail(conversation, std::move(deps));
        });

    auto &locator = ServiceLocator::instance();
    // Registered only when absent, since others may already hold the existing instance. The
    // assignment below replaces the function of an earlier install.
    if (!locator.isRegistered<ShellFetches>())
        locator.registerSingleton<ShellFetches>(std::make_shared<ShellFetches>());
    locator.get<ShellFetches>()->conversationInfo = [root](int conversationId) {
        return fetchConversationForShell(root, conversationId);
    };
}

} // namespace zara
