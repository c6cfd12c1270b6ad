#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <map>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

class BinaryMessenger;
class DesktopNotifier;
class TrayIcon;

// Shows a desktop notification for a live chat message and turns a click on it into two steps:
// the host brings the main window to the front ("showMainWindow" on "zara.channel"), then the
// app-wide event bus found from the caller's context opens the conversation ("INTERNAL_CHAT":
// the internal chat tab, "CHAT": the social one). When the desktop facility cannot be used the
// message goes to the tray icon's balloon, which cannot be clicked through. No process is ever
// started for a notification.
class NativeNotificationService final : public QObject
{
    Q_OBJECT
public:
    // Clicks are remembered for this many notifications at most (the oldest are forgotten).
    static constexpr size_t kRememberedClicks = 100;
    static constexpr int kBalloonMs = 5000;
    static const QString AppName;

    // appSide: the application's end of the host channels.
    NativeNotificationService(std::shared_ptr<DesktopNotifier> notifier,
                              std::shared_ptr<TrayIcon> tray, BinaryMessenger *appSide,
                              QObject *parent = nullptr);
    ~NativeNotificationService() override;

    bool isInitialized() const { return m_initialized; }

    // Sets up the desktop facility as "ZARA"; never fails outward.
    QCoro::Task<> initialize();
    // Shows the notification; never fails outward. context: the widget (or object) whose
    // providers hold the event bus; a click after it is gone only raises the window.
    QCoro::Task<> show(QString title, QString body, int conversationId, QString kind,
                       QObject *context);

    // The click action of a notification (also used by tests).
    QCoro::Task<> onClick(int conversationId, QString kind, QPointer<QObject> context);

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
    bool m_initialized = false;
    std::map<quint32, Click> m_clicks;
    std::deque<quint32> m_clickOrder;
};

} // namespace zara
