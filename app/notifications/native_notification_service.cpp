/*
 * Shows chat messages as desktop notifications, falls back to a tray balloon, and routes clicks
 * back to the conversation. initialize() decides which way show() goes; without a successful
 * set-up every message becomes a balloon. After posting, show() stores the click data under the
 * notifier's id, and onActivated() looks it up and starts onClick(), which raises the window and
 * then opens the conversation. Caller contexts are held as QPointer, because widgets may be
 * destroyed while a coroutine waits or before a click comes.
 */
#include "notifications/native_notification_service.h"

#include "platform/channels/binary_messenger.h"
#include "platform/channels/method_channel.h"
#include "platform/guarded_zone.h"
#include "platform/notifications/desktop_notifier.h"
#include "platform/provider_scope.h"
#include "platform/tray/tray_icon.h"

#include <QDebug>
#include <QLoggingCategory>
#include <qcoro/qcorosignal.h>
#include <stdexcept>

namespace zara::notifications {

const QString NativeNotificationService::AppName = QStringLiteral("ZARA");

namespace {
// Why a desktop notification was not shown, and what the native side handed back; off unless
// the logging rules ask for it.
Q_LOGGING_CATEGORY(nativeNotificationLog, "zara.notifications", QtWarningMsg)
const QString notificationChannelName = QStringLiteral("zara.channel");
} // namespace

NativeNotificationService::NativeNotificationService(std::shared_ptr<DesktopNotifier> notifier,
                                                     std::shared_ptr<TrayIcon> tray,
                                                     BinaryMessenger *appSide,
                                                     OpenConversation openConversation,
                                                     QObject *parent)
    : QObject(parent)
    , m_notifier(std::move(notifier))
    , m_tray(std::move(tray))
    , m_appSide(appSide)
    , m_openConversation(std::move(openConversation))
{
    // The notifier may be null; initialize() then reports the facility as unavailable.
    if (m_notifier) {
        // Naming this as the receiver ends both connections with the service, even if the shared
        // notifier lives on.
        connect(m_notifier.get(), &DesktopNotifier::activated, this,
                &NativeNotificationService::onActivated);
        // A closed notification needs no click data; an activation reported afterwards finds no
        // entry and is ignored.
        connect(m_notifier.get(), &DesktopNotifier::closed, this,
                [this](quint32 id) { m_clicks.erase(id); });
    }
}

NativeNotificationService::~NativeNotificationService() = default;

QCoro::Task<> NativeNotificationService::initialize()
{
    // Raised before the first wait, so that a show() called during the set-up waits for its end.
    m_initializing = true;
    try {
        // Thrown into the handler below, so a missing notifier ends like a failed set-up.
        if (!m_notifier)
            throw std::runtime_error("no desktop notifier");
        auto setUp = m_notifier->initialize(AppName);
        co_await setUp;
        m_initialized = true;
    } catch (const std::exception &error) {
        qCDebug(nativeNotificationLog).noquote()
            << "[NOTI] desktop notifications unavailable:" << error.what();
        m_initialized = false;
    }
    // Cleared before the signal: a show() started from one of its slots would otherwise wait for a
    // signal that has already been sent.
    m_initializing = false;
    Q_EMIT initializationEnded();
}

QCoro::Task<> NativeNotificationService::show(QString title, QString body, int conversationId,
                                              QString kind, QObject *context)
{
    if (m_initializing) {
        // The caller may be destroyed during the wait; the QPointer then yields null in place of a
        // dangling pointer.
        QPointer<QObject> caller(context);
        auto ended = qCoro(this, &NativeNotificationService::initializationEnded);
        co_await ended;
        context = caller.data();
    }
    if (m_initialized) {
        QPointer<QObject> caller(context);
        try {
            // Throws without a host channel, before anything is posted, so the message goes to the
            // balloon and no notification appears whose click could not raise the window.
            installHostHandler();
            auto shown = m_notifier->notify(title, body);
            const quint32 id = co_await shown;
            remember(id, Click{conversationId, kind, caller});
            // Leaves before the balloon; a failure above is logged and falls through to it, so the
            // message is not shown twice.
            co_return;
        } catch (const std::exception &error) {
            qCDebug(nativeNotificationLog).noquote()
                << "[NOTI] notification not shown:" << error.what();
        }
    }
    showBalloon(title, body);
}

void NativeNotificationService::installHostHandler()
{
    if (!m_appSide)
        throw std::runtime_error("no host channel");
    // The handler only logs the method name and answers success to whatever the host calls. It
    // captures nothing and so does not depend on this service staying alive.
    MethodChannel(notificationChannelName, m_appSide)
        .setMethodCallHandler([](MethodCall call) -> QCoro::Task<MethodResult> {
            qCDebug(nativeNotificationLog).noquote()
                << QStringLiteral("[NOTI] Payload from native: ") + call.method;
            co_return MethodResult::success();
        });
}

// The last resort: without a tray icon the message is dropped with a debug line. No click data is
// stored for a balloon.
void NativeNotificationService::showBalloon(const QString &title, const QString &body)
{
    // The title and body are handed over as data; nothing of them is ever run.
    if (m_tray)
        m_tray->showMessage(title, body, kBalloonMs);
    else
        qCDebug(nativeNotificationLog).noquote() << "[NOTI] no tray icon for the balloon";
}

void NativeNotificationService::remember(quint32 id, Click click)
{
    // Only an id without an entry is queued; one that is still remembered keeps its place and gets
    // the new click data.
    if (!m_clicks.count(id))
        m_clickOrder.push_back(id);
    m_clicks[id] = std::move(click);
    // With 100 ids queued, a new one makes 101, so the front id is dropped together with its click
    // data.
    while (m_clickOrder.size() > kRememberedClicks) {
        m_clicks.erase(m_clickOrder.front());
        m_clickOrder.pop_front();
    }
}

void NativeNotificationService::onActivated(quint32 id)
{
    const auto found = m_clicks.find(id);
    if (found == m_clicks.end())
        return;
    // Copied because the entry may be erased while the click is still being handled.
    const Click click = found->second;
    // The spawned coroutine checks this guard before it touches the service, which may be gone by
    // then.
    QPointer<NativeNotificationService> self(this);
    spawn(
        [self, click]() -> QCoro::Task<> {
            if (!self)
                co_return;
            auto action = self->onClick(click.conversationId, click.kind, click.context);
            co_await action;
        },
        QStringLiteral("notification click"));
}

// Unlike show(), this lets failures out as exceptions: a missing host channel or a refused raise
// stops the click before any conversation is opened.
QCoro::Task<> NativeNotificationService::onClick(int conversationId, QString kind,
                                                 QPointer<QObject> context)
{
    if (!m_appSide)
        throw std::runtime_error("no host channel");
    auto raise = MethodChannel(notificationChannelName, m_appSide)
                     .invokeMethod(QStringLiteral("showMainWindow"));
    const MethodResult raised = co_await raise;
    if (!raised.isSuccess())
        throw std::runtime_error("the host did not bring the window to the front");
    // Looked up only after the wait, so a context destroyed meanwhile reads as null. The window
    // has then been raised and the click ends there, as it does without a scope or an open
    // function.
    ProviderScope *scope = context ? ProviderScope::of(context) : nullptr;
    if (!scope || !m_openConversation)
        co_return;
    m_openConversation(*scope, conversationId, kind);
}

} // namespace zara::notifications
