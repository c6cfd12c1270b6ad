/*
 * Registers the staff profile page and answers its questions about the signed-in user, calls,
 * forms and conversations. The page factory resolves one feature scope and takes the repository,
 * the chat state machine and a new bridge from it, so that all three belong to the same sign-in.
 * The bridge stores no user data: it asks the AuthenticationBloc anew at each call, and
 * listenSignIn() tells the page when to ask again. Ticket and task forms need a registered
 * CoreController and do nothing without one.
 */
#include "core/screens/features/chatting/staff_profile_bridge.h"

#include "auth/bloc/authentication_bloc.h"
#include "calling/screens/outgoing_call.h"
#include "chatting/internal_chat/internal_chat_bloc.h"
#include "chatting/internal_chat/internal_chat_repository.h"
#include "chatting/internal_chat/staff_profile_reading.h"
#include "chatting/screens/user/user_detail.h"
#include "core/controllers/core_controller.h"
#include "core/screens/features/calling/call_placing.h"
#include "core/screens/features/calling/web_socket_call_paths.h"
#include "core/screens/features/feature_scope.h"
#include "core/screens/navigation/screen_registry.h"
#include "core/screens/root/app.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "ui/sizing/static_relative_builder.h"

#include <QDebug>
#include <QPointer>

namespace zara {

namespace {

// Looked up at each use instead of being kept, so a controller registered later is still found.
std::shared_ptr<CoreController> coreController()
{
    auto &locator = ServiceLocator::instance();
    return locator.isRegistered<CoreController>() ? locator.get<CoreController>() : nullptr;
}

} // namespace

// The scope is borrowed, not owned, and has to outlive the bridge.
StaffProfileBridge::StaffProfileBridge(ProviderScope *scope)
    : m_scope(scope)
{
}

void StaffProfileBridge::install(App *app)
{
    if (!app)
        return;
    QPointer<App> root(app);
    ScreenRegistry::global().define(
        QLatin1String(screen_names::userDetail),
        [root](QWidget *context, const QVariantMap &args) -> QWidget * {
            ProviderScope *scope = featureScopeOf(root, context);
            chatting::UserDetailDeps deps;
            deps.reading = chatting::RepositoryStaffProfileReading::over(
                ProviderScope::tryRead<chatting::InternalChatRepository>(scope));
            deps.chats = ProviderScope::tryRead<chatting::InternalChatBloc>(scope);
            deps.shell = std::make_shared<StaffProfileBridge>(scope);
            chatting::UserDetail::Args page;
            // Without the argument the id is -1; a value that cannot be converted to a number
            // gives 0, as toInt() does.
            page.userId = args.value(QStringLiteral("userId"), -1).toInt();
            page.fullName = args.value(QStringLiteral("fullName")).toString();
            page.username = args.value(QStringLiteral("username")).toString();
            page.avatar = args.value(QStringLiteral("avatarUrl")).toString();
            // Set only when passed, so that a page without "heroTag" keeps the default tag instead
            // of an empty one.
            if (args.contains(QStringLiteral("heroTag")))
                page.tag = args.value(QStringLiteral("heroTag")).toString();
            return new chatting::UserDetail(std::move(deps), std::move(page));
        });
}

int StaffProfileBridge::signedInUserId() const
{
    auto auth = ProviderScope::tryRead<AuthenticationBloc>(m_scope);
    // -1 stands for a missing bloc. With one present, the id comes from informationOf() for
    // whatever state it is in.
    return auth ? informationOf(auth->state()).id : -1;
}

bool StaffProfileBridge::canChatInternally() const
{
    auto auth = ProviderScope::tryRead<AuthenticationBloc>(m_scope);
    // No bloc means no right, so the answer falls to false.
    return auth && permissionsCheckerOf(auth->state()).internal;
}

QMetaObject::Connection StaffProfileBridge::listenSignIn(QObject *context,
                                                         std::function<void()> onChange)
{
    auto auth = ProviderScope::tryRead<AuthenticationBloc>(m_scope);
    if (!auth)
        return {};
    // The callback carries no data and runs for every authentication state, so a receiver reads
    // signedInUserId() and canChatInternally() again.
    return auth->listen(
        context, [onChange = std::move(onChange)](const AuthenticationState &) { onChange(); });
}

void StaffProfileBridge::placeCall(QWidget *context, const QString &number, const QString &name)
{
    placeCallFrom(m_scope, context, number, name, "[Chat]");
}

void StaffProfileBridge::openTicketCreating(QWidget *context, int userId,
                                            const std::optional<ProcessUnit> &processUnit)
{
    if (auto controller = coreController())
        controller->onTicketCreating(context, userId, processUnit ? &*processUnit : nullptr);
}

void StaffProfileBridge::openTaskCreating(QWidget *context, int userId)
{
    if (auto controller = coreController())
        controller->onTaskCreating(context, userId);
}

QWidget *StaffProfileBridge::conversationView(QWidget *context, const ChatInfo &chat)
{
    // The chat travels inside a QVariant, so the screen must take it out as a ChatInfo under the
    // same key.
    return ScreenRegistry::global().create(QLatin1String(screen_names::internalChatDetail), context,
                                           {{QStringLiteral("chat"), QVariant::fromValue(chat)},
                                            {QStringLiteral("hideBackButton"), true}});
}

} // namespace zara
