/*
 * Opens the shell's chats, tickets, sheets and call screens for callers that know only ids, and
 * tears the session down at logout. The loading methods share one course: show a loader, await the
 * data, then put the named screen in the loader's place or close it on failure. Screens are made
 * by name through the registry and get their data as a variant map. Screens of WebSocket calls are
 * also recorded by call id, which lets isCallShown and closeCall find them later; those of the
 * native path are not.
 */
#include "core/screens/controllers/app_core_controller.h"

#include "auth/bloc/authentication_bloc.h"
#include "calling/web_rtc/sip_call.h"
#include "chatting/internal_chat/internal_chat_repository.h"
#include "core/bus/app_bloc.h"
#include "core/bus/ticket.h"
#include "core/controllers/logout_resets.h"
#include "core/controllers/shell_fetches.h"
#include "core/controllers/sip_paths.h"
#include "core/preloads/signed_out_user_clearing.h"
#include "core/screens/controllers/app_auth_controller.h"
#include "core/screens/navigation/navigation_keys.h"
#include "core/screens/navigation/screen_registry.h"
#include "data/models/chat_info.h"
#include "data/models/process_unit.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "platform/service_locator.h"
#include "platform/sip/sip_ua_call.h"
#include "ui/dialogs/my_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/navigator_key.h"
#include "ui/navigation/page_transition.h"
#include "ui/sheets/show_app_bottom_sheet.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>

namespace zara {

namespace {

// Whether the signed-in user's permissions, read from the sign-in state above context, grant
// the flag picked by grant.
bool coreGranted(QWidget *context, bool PermissionsChecker::*grant)
{
    ProviderScope *scope = context ? ProviderScope::of(context) : nullptr;
    // Without a scope there is no sign-in state to read, so the permission counts as refused.
    if (!scope)
        return false;
    const auto &checker = permissionsCheckerOf(scope->read<AuthenticationBloc>()->state());
    return checker.*grant;
}

// Both incoming-call handlers ask this first, so a call that is over by the time it is reported
// gets no screen.
bool coreCallFinished(CallSipState state)
{
    return state == CallSipState::failed || state == CallSipState::ended;
}

// Pushes a named screen on the navigator of context with a transition.
void corePush(QWidget *context, const char *name, const QVariantMap &args, PageTransitionType type)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return;
    // The page is made only once a navigator is known, since otherwise nothing would take it over.
    QWidget *page = ScreenRegistry::global().create(QLatin1String(name), context, args);
    auto route =
        navigator->push(new PageTransition(page, type, RouteSettings{QLatin1String(name), args}));
    Q_UNUSED(route);
}

// Replaces the loader on top of the navigator of context by a named screen.
void coreReplaceLoader(QWidget *context, const char *name, const QVariantMap &args)
{
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        return;
    QWidget *page = ScreenRegistry::global().create(QLatin1String(name), context, args);
    // Replaces whatever route is on top, so the caller's loader must still be there when the data
    // arrives.
    auto route = navigator->pushReplacement(new PageTransition(
        page, PageTransitionType::slideToLeft, RouteSettings{QLatin1String(name), args}));
    Q_UNUSED(route);
}

// Pops the top route of the navigator, which is the loader as long as nothing was pushed over it.
// The weak pointer matters because callers come here after an await, when their widget may have
// been destroyed.
void coreCloseLoader(const QPointer<QWidget> &context)
{
    if (!context)
        return;
    if (Navigator *navigator = Navigator::of(context))
        navigator->pop();
}

std::shared_ptr<ShellFetches> coreFetches()
{
    auto &locator = ServiceLocator::instance();
    // A null answer means that no fetches are registered. Callers also test the function they
    // need, as a registered object may leave it empty.
    return locator.isRegistered<ShellFetches>() ? locator.get<ShellFetches>() : nullptr;
}

// Opens a named sheet on context.
void coreSheet(QWidget *context, const char *name, const QVariantMap &args)
{
    if (!context)
        return;
    QWidget *content = ScreenRegistry::global().create(QLatin1String(name), context, args);
    auto shown = showAppBottomSheet(context, content);
    Q_UNUSED(shown);
}

} // namespace

AppCoreController::AppCoreController(bool foreground)
    : m_foreground(foreground)
{
}

QCoro::Task<> AppCoreController::onDirectChat(QWidget *context, int userId)
{
    // Tested before the loader appears, so a user without the permission sees no change at all.
    if (!coreGranted(context, &PermissionsChecker::internal))
        co_return;
    QPointer<QWidget> mounted(context);
    auto repository = ProviderScope::of(context)->read<chatting::InternalChatRepository>();
    MyDialog::showLoaderDialog(context);
    try {
        auto request = repository->directChat(userId);
        const ChatInfo chat = co_await request;
        // If the widget was destroyed while the request ran, the loaded chat is dropped.
        if (mounted)
            coreReplaceLoader(mounted, screen_names::internalChatDetail,
                              {{QStringLiteral("chat"), QVariant::fromValue(chat)},
                               {QStringLiteral("desktop"), false}});
    } catch (const std::exception &error) {
        // The failure is only logged; the user sees the loader go away and stays on the page they
        // came from.
        qDebug().noquote() << "onDirectChat:" << error.what();
        coreCloseLoader(mounted);
    }
}

QCoro::Task<> AppCoreController::onDirectChatDesktop(QWidget *context, int userId)
{
    if (!coreGranted(context, &PermissionsChecker::internal))
        co_return;
    QPointer<QWidget> mounted(context);
    ProviderScope *scope = ProviderScope::of(context);
    auto repository = scope->read<chatting::InternalChatRepository>();
    // Taken before the await, because the context may no longer exist afterwards.
    auto bus = scope->read<AppBloc>();
    MyDialog::showLoaderDialog(context);
    try {
        auto request = repository->directChat(userId);
        const ChatInfo chat = co_await request;
        // Unlike onDirectChat, this pushes no page: the chat is handed over as bus events, the
        // index change ahead of the chat. They are sent even when the widget has gone, and only
        // closing the loader depends on it.
        bus->add(app_events::ChangeIndex{1});
        bus->add(app_events::OpenChatDesktop{chat});
        coreCloseLoader(mounted);
    } catch (const std::exception &error) {
        qDebug().noquote() << "onDirectChatDesktop:" << error.what();
        coreCloseLoader(mounted);
    }
}

QCoro::Task<> AppCoreController::onSocialChat(QWidget *context, int conversationId)
{
    if (!coreGranted(context, &PermissionsChecker::social))
        co_return;
    QPointer<QWidget> mounted(context);
    MyDialog::showLoaderDialog(context);
    try {
        auto fetches = coreFetches();
        // Throwing into the catch below gives a missing source the same ending as a failed fetch:
        // a log line and a closed loader.
        if (!fetches || !fetches->conversationInfo)
            throw std::runtime_error("no conversation information source");
        auto request = fetches->conversationInfo(conversationId);
        const QVariant conversation = co_await request;
        if (mounted)
            coreReplaceLoader(mounted, screen_names::socialChatDetail,
                              {{QStringLiteral("conversation"), conversation}});
    } catch (const std::exception &error) {
        qDebug().noquote() << "onSocialChat:" << error.what();
        coreCloseLoader(mounted);
    }
}

void AppCoreController::onViewUserDetail(QWidget *context, const QString &avatarUrl,
                                         const QString &fullName, int userId,
                                         const QString &username,
                                         const std::optional<QString> &heroTag)
{
    QVariantMap args{{QStringLiteral("userId"), userId},
                     {QStringLiteral("fullName"), fullName},
                     {QStringLiteral("username"), username},
                     {QStringLiteral("avatarUrl"), avatarUrl}};
    // Without a tag the key is left out altogether, so the page can tell an absent tag from an
    // empty one.
    if (heroTag)
        args.insert(QStringLiteral("heroTag"), *heroTag);
    corePush(context, screen_names::userDetail, args, PageTransitionType::slideToLeft);
}

void AppCoreController::onLogOut(QWidget *context)
{
    // The paths are stopped before the scope is looked up, so calls end at logout even when the
    // context is null. The clearing and the resets do need a scope and are skipped without one.
    if (auto paths = AppAuthController::registeredSipPaths()) {
        paths->disposeWebSocket();
        paths->disposeTls();
    }
    ProviderScope *scope = context ? ProviderScope::of(context) : nullptr;
    if (!scope)
        return;
    clearSignedOutUserData(*scope);
    LogoutResets::global().run(*scope);
}

void AppCoreController::onCallSetting(QWidget *context)
{
    coreSheet(context, screen_names::callSettingSheet, {});
}

QCoro::Task<> AppCoreController::onViewFeedbackDetail(QWidget *context, int ticketId)
{
    QPointer<QWidget> mounted(context);
    ProviderScope *scope = context ? ProviderScope::of(context) : nullptr;
    if (!scope)
        co_return;
    auto bus = scope->read<AppBloc>();
    MyDialog::showLoaderDialog(context);
    try {
        auto fetches = coreFetches();
        if (!fetches || !fetches->ticketInfo)
            throw std::runtime_error("no ticket source");
        auto request = fetches->ticketInfo(ticketId);
        const QVariant ticket = co_await request;
        if (mounted) {
            // Whatever the page reports, the bus hears of the ticket as it was loaded.
            std::function<void(QVariant)> onUpdate = [bus, ticket](const QVariant &) {
                // The callback owns copies of the bus and the ticket, so it still works after this
                // coroutine has finished. A loaded value that is not a Ticket sends nothing.
                if (ticket.canConvert<Ticket>())
                    bus->add(app_events::RefreshTicket{ticket.value<Ticket>()});
            };
            coreReplaceLoader(mounted, screen_names::ticketDetail,
                              {{QStringLiteral("ticket"), ticket},
                               {QStringLiteral("onUpdate"), QVariant::fromValue(onUpdate)}});
        }
    } catch (const std::exception &error) {
        qDebug().noquote() << "onViewFeedbackDetail:" << error.what();
        coreCloseLoader(mounted);
    }
}

void AppCoreController::onSipCallRating(QWidget *context, const QString &callId)
{
    corePush(context, screen_names::callRating, {{QStringLiteral("callId"), callId}},
             PageTransitionType::fade);
}

QCoro::Task<> AppCoreController::onWebRTCCallIncoming(std::shared_ptr<SipUaCall> call)
{
    // The null test has to come first, as the state is read from the call. In the background the
    // call is passed over here and not kept for later.
    if (!call || coreCallFinished(call->state()) || !m_foreground)
        co_return;
    showWebRtcCallScreen(call);
}

void AppCoreController::onSipCallIncoming(QWidget *context, const calling::SipCall &call)
{
    // The foreground flag plays no part on this path; only a finished call is held back.
    if (coreCallFinished(call.state))
        return;
    corePush(context, screen_names::sipCallProcessing,
             {{QStringLiteral("call"), QVariant::fromValue(call)}}, PageTransitionType::fade);
}

void AppCoreController::showWebRtcCallScreen(const std::shared_ptr<SipUaCall> &call)
{
    Navigator *navigator = NavigationKeys::navState().currentState();
    if (!call || !navigator)
        return;
    const QVariantMap args{{QStringLiteral("call"), QVariant::fromValue(call)}};
    // The navigator itself serves as the context, since a call can come in without any page having
    // asked for it.
    QWidget *page = ScreenRegistry::global().create(
        QLatin1String(screen_names::webRtcCallProcessing), navigator, args);
    auto *route =
        new PageTransition(page, PageTransitionType::fade,
                           RouteSettings{QLatin1String(screen_names::webRtcCallProcessing), args});
    // One call can have several entries: opening it twice stores two routes under its id, and
    // closeCall then removes both. The pointers are weak, so a route deleted elsewhere leaves a
    // null entry behind.
    m_callRoutes.insert(call->id(), QPointer<Route>(route));
    auto pushed = navigator->push(route);
    Q_UNUSED(pushed);
}

void AppCoreController::showSipCallScreen(const calling::SipCall &call)
{
    Navigator *navigator = NavigationKeys::navState().currentState();
    if (!navigator)
        return;
    // This screen is not entered in m_callRoutes, so closeCall does not reach it.
    corePush(navigator, screen_names::sipCallProcessing,
             {{QStringLiteral("call"), QVariant::fromValue(call)}}, PageTransitionType::fade);
}

bool AppCoreController::isCallShown(const std::shared_ptr<SipUaCall> &call) const
{
    Navigator *navigator = NavigationKeys::navState().currentState();
    if (!call || !navigator)
        return false;
    const auto &routes = navigator->routes();
    // An entry alone proves nothing, because popping a screen does not remove it from the hash.
    // The route must still exist and be in the navigator's stack; with two entries, one popped and
    // one open, the answer is true.
    for (const QPointer<Route> &route : m_callRoutes.values(call->id())) {
        if (route && std::find(routes.begin(), routes.end(), route.data()) != routes.end())
            return true;
    }
    return false;
}

void AppCoreController::closeCall(const std::shared_ptr<SipUaCall> &call)
{
    if (!call)
        return;
    // Copied out before the entries are dropped, as the loop below still needs them. The hash is
    // cleaned even when there is no navigator, and a nested closeCall for the same call would find
    // nothing left to remove.
    const QList<QPointer<Route>> pushed = m_callRoutes.values(call->id());
    m_callRoutes.remove(call->id());
    Navigator *navigator = NavigationKeys::navState().currentState();
    if (!navigator)
        return;
    for (const QPointer<Route> &route : pushed) {
        // The stack is read afresh in each round, because removeRoute changes it. Routes that have
        // already left it are skipped.
        const auto &routes = navigator->routes();
        if (route && std::find(routes.begin(), routes.end(), route.data()) != routes.end())
            navigator->removeRoute(route);
    }
}

void AppCoreController::onTaskCreating(QWidget *context, int userId)
{
    coreSheet(context, screen_names::taskCreatingSheet, {{QStringLiteral("userId"), userId}});
}

void AppCoreController::onTicketCreating(QWidget *context, int userId,
                                         const ProcessUnit *processUnit)
{
    QVariantMap args{{QStringLiteral("userId"), userId}};
    // The unit is copied into the arguments, so the caller's pointer need not outlive this call.
    // When it is null the key is absent.
    if (processUnit)
        args.insert(QStringLiteral("processUnit"), QVariant::fromValue(*processUnit));
    coreSheet(context, screen_names::ticketCreatingSheet, args);
}

} // namespace zara
