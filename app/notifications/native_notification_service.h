#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {
class BinaryMessenger;
class DesktopNotifier;
class ProviderScope;
class TrayIcon;
} // namespace zara

namespace zara::notifications {

// Shows a desktop notification for a live chat message and turns a click on it into two steps:
// the host brings the main window to the front ("showMainWindow" on "zara.channel"), then the
// shell opens the conversation through the providers found from the caller's context. When the
// desktop facility cannot be used the message goes to the tray icon's balloon, which cannot be
// clicked through. No process is ever started for a notification.
class NativeNotificationService final : public QObject
{
    Q_OBJECT
public:
    // Clicks are remembered for this many notifications at most (the oldest are forgotten).
    static constexpr size_t kRememberedClicks = 100;
    static constexpr int kBalloonMs = 5000;
    static const QString AppName;

    // The shell's part of a click: opens the conversation of this kind ("INTERNAL_CHAT",
    // "CHAT", ...) with the providers of the notification's context.
    using OpenConversation =
        std::function<void(ProviderScope &scope, int conversationId, const QString &kind)>;

    // appSide: the application's end of the host channels.
    NativeNotificationService(std::shared_ptr<DesktopNotifier> notifier,
                              std::shared_ptr<TrayIcon> tray, BinaryMessenger *appSide,
                              OpenConversation openConversation, QObject *parent = nullptr);
    ~NativeNotificationService() override;

    bool isInitialized() const { return m_initialized; }

    // Sets up the desktop facility as "ZARA"; never fails outward.
    QCoro::Task<> initialize();
    // Shows the notification (once a set-up under way has ended); never fails outward.
    // context: the widget (or object) whose providers hold the event bus; a click after it is
    // gone only raises the window.
    QCoro::Task<> show(QString title, QString body, int conversationId, QString kind,
                       QObject *context);

    // The click action of a notification (also used by tests).
    QCoro::Task<> onClick(int conversationId, QString kind, QPointer<QObject> context);

Q_SIGNALS:
    // initialize() has ended, whether the desktop facility can be used or not.
    void initializationEnded();

private:
    struct Click
    {
        int conversationId = -1;
        QString kind;
        QPointer<QObject> context;
    };

    void installHostHandler();
    void showBalloon(const QString &title, const QString &body);
    void onActivated(quint32 id);
    void remember(quint32 id, Click click);

    std::shared_ptr<DesktopNotifier> m_notifier;
    std::shared_ptr<TrayIcon> m_tray;
    QPointer<BinaryMessenger> m_appSide;
    OpenConversation m_openConversation;
    bool m_initialized = false;
    bool m_initializing = false;
    std::map<quint32, Click> m_clicks;
    std::deque<quint32> m_clickOrder;
};

} // namespace zara::notifications
