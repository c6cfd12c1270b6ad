#pragma once

#include "calling/session/call_notices.h"
#include "calling/session/call_screens.h"
#include "calling/session/call_session_store.h"
#include "calling/web_rtc/sip_web_rtc_api.h"
#include "core/controllers/sip_paths.h"
#include "data/models/sip_account.h"
#include "platform/sip/dial_port.h"

#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace zara::calling {
class AudioOutputService;
class MicService;
class OutgoingCall;
class SipHelper;
class SipListener;
class SipRestartBackoff;
struct SipWebRTCListenerPorts;
} // namespace zara::calling

namespace zara {

class App;
class BinaryMessenger;
class CoreController;
class AppStatus;
class StateStorage;
class WindowManager;

// The shell's side of the telephony engine on the desktop: runs the WebSocket SIP path of
// SipWebRTCApi with the app-wide call listener, whose ports reach the root screen (current call,
// top navigator, toasts), the window and the session cache; runs the native ("tls") path's SIP
// helper over the channel "com.voip.sdk.channel" (nothing serves it on the desktop, so it stays
// connecting); and owns the outgoing-call procedure, through which numbers handed in from
// outside are dialled. Every listener it makes, a replacement after a restart included, starts
// from the app's current life-cycle state and internet status and follows their changes. It serves
// the shell's call screens ("web_rtc_call_processing", "sip_call_processing") for the calls of
// its paths, and is the listeners' call screens, session cache and notices.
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
        // The application's end of the native channel; by default the process's.
        BinaryMessenger *messenger = nullptr;
        // "host:port" of the native path's STUN server; by default the deployment's.
        std::optional<QString> stunServer;
        // The native path's audio output and mic services; by default unavailable.
        std::shared_ptr<calling::AudioOutputService> audio;
        std::shared_ptr<calling::MicService> mic;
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
    bool tlsStarted() const override { return m_helper != nullptr; }
    void startTls() override;
    void disposeTls() override;
    bool tlsIncoming() const override;
    QCoro::Task<> shutdown() override;

    // Dials at once through the outgoing-call procedure (the WebSocket path only once
    // registered); a refusal is logged and shown as a failure toast.
    void dial(const QString &number) override;

    calling::SipWebRTCApi &api() { return *m_api; }
    // The native path's helper while it runs.
    const std::shared_ptr<calling::SipHelper> &helper() const { return m_helper; }
    calling::OutgoingCall &outgoingCall() { return *m_outgoing; }

    // CallScreens: the window and the top navigator's call screens.
    QCoro::Task<> raiseWindow() override;
    QCoro::Task<> showCall(std::shared_ptr<SipUaCall> call) override;
    bool isCallShown(const std::shared_ptr<SipUaCall> &call) const override;
    void closeCall(const std::shared_ptr<SipUaCall> &call) override;
    void showNativeCall(const calling::SipCall &call) override;
    bool isNativeCallShown() const override;
    void closeNativeCall() override;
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
    void defineNativeCallScreen();
    std::optional<SipAccount> account() const;

    Dependencies m_deps;
    QPointer<App> m_app;
    std::shared_ptr<calling::SipRestartBackoff> m_backoff;
    // Shared with the call screens the registry makes, which hold it weakly.
    std::shared_ptr<calling::SipWebRTCApi> m_api;
    // The native path: its helper (shared with its call screens, which hold it weakly) and its
    // listener, while it runs.
    std::shared_ptr<calling::SipHelper> m_helper;
    std::unique_ptr<calling::SipListener> m_nativeListener;
    QMetaObject::Connection m_nativeLifecycle;
    // Lives as long as these paths: the native call screen's maker reads the helper only then.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::shared_ptr<calling::OutgoingCall> m_outgoing;
    // The internet status the user was last told of (the listeners' messages are about it), so
    // that a listener made while offline does not say it again.
    std::optional<bool> m_toldOnline;
    bool m_quietToasts = false;
};

} // namespace zara
