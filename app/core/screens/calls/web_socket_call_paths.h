#pragma once

#include "calling/session/call_notices.h"
#include "calling/session/call_screens.h"
#include "calling/session/call_session_store.h"
#include "calling/web_rtc/sip_web_rtc_api.h"
#include "core/controllers/sip_paths.h"
#include "platform/sip/dial_port.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace zara::calling {
class SipRestartBackoff;
struct SipWebRTCListenerPorts;
} // namespace zara::calling

namespace zara {

class App;
class CoreController;
class AppStatus;
class StateStorage;
class WindowManager;

// The shell's side of the telephony engine on the desktop: runs the WebSocket SIP path of
// SipWebRTCApi with the app-wide call listener, whose ports reach the root screen (current call,
// top navigator, toasts), the window and the session cache; and dials numbers handed in from
// outside on that path. Every listener it makes, a replacement after a restart included, starts
// from the app's current life-cycle state and internet status and follows their changes. It serves
// the shell's call screen ("web_rtc_call_processing") for the calls of its path, and is the
// listener's call screens, session cache and notices. There is no native (TLS) path on this
// platform: it never starts.
class WebSocketCallPaths final : public SipPaths,
                                 public DialPort,
                                 public calling::CallScreens,
                                 public calling::CallSessionStore,
                                 public calling::CallNotices
{
public:
    struct Dependencies
    {
        // The root screen: its providers hold the current call, its navigators the screens.
        App *app = nullptr;
        std::shared_ptr<CoreController> controller;
        // May be null: the window is then not brought forward.
        std::shared_ptr<WindowManager> window;
        // May be null: the path never starts.
        StateStorage *storage = nullptr;
        calling::SipWebRTCApi::AgentFactory agents;
        // May be null: every listener then takes the app as resumed and online.
        std::shared_ptr<AppStatus> status;
        // Brings the main window forward through the host ("showMainWindow"); by default over the
        // host channel of the process.
        std::function<QCoro::Task<>()> showMainWindow;
    };

    explicit WebSocketCallPaths(Dependencies dependencies);
    ~WebSocketCallPaths() override;

    // Makes the paths for the root screen with the real agents and registers them in the
    // service locator as SipPaths and DialPort, unless SipPaths is registered already (then
    // answers null).
    static std::shared_ptr<WebSocketCallPaths> install(App *app);

    bool webSocketStarted() const override;
    void startWebSocket() override;
    void disposeWebSocket() override;
    bool tlsStarted() const override { return false; }
    void startTls() override;
    void disposeTls() override {}
    QCoro::Task<> shutdown() override;

    // Places an outgoing call when the main agent is registered; otherwise logs and shows a
    // failure toast, and calls nobody.
    void dial(const QString &number) override;

    calling::SipWebRTCApi &api() { return *m_api; }

    // CallScreens: the window and the top navigator's call screens.
    QCoro::Task<> raiseWindow() override;
    QCoro::Task<> showCall(std::shared_ptr<SipUaCall> call) override;
    bool isCallShown(const std::shared_ptr<SipUaCall> &call) const override;
    void closeCall(const std::shared_ptr<SipUaCall> &call) override;
    void openRating(const QString &notificationId) override;
    // CallSessionStore: the signed-in session's cache.
    std::optional<QString> storedNotificationId() const override;
    QCoro::Task<> saveNotificationId(std::optional<QString> id) override;
    QCoro::Task<> clearCallState() override;
    // CallNotices: the language state's language, toasts (the internet status told once) and
    // the path's restart.
    LanguageType language() const override;
    void toast(bool success, const QString &text) override;
    void restartPath() override;

private:
    std::unique_ptr<calling::SipPathListener> makeListener(SipUserAgent &main);
    calling::SipWebRTCListenerPorts listenerPorts();
    void defineCallScreen();

    Dependencies m_deps;
    QPointer<App> m_app;
    std::shared_ptr<calling::SipRestartBackoff> m_backoff;
    // Shared with the call screens the registry makes, which hold it weakly.
    std::shared_ptr<calling::SipWebRTCApi> m_api;
    // The internet status the user was last told of (the listeners' messages are about it), so
    // that a listener made while offline does not say it again.
    std::optional<bool> m_toldOnline;
    bool m_quietToasts = false;
};

} // namespace zara
