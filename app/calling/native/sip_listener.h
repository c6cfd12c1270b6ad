#pragma once

#include "calling/web_rtc/sip_helper_listener.h"
#include "platform/lifecycle/app_lifecycle.h"

#include <QPointer>

namespace zara::calling {

class CallScreens;
class CallSessionBloc;
class CallSessionStore;
class CurrentCallBloc;
class MicService;
class SipHelper;

// The app-wide listener of the native path (logic layer), the counterpart of the WebSocket
// path's call listener: keeps the current call, opens the native call screen for a call that
// has none, and when a call ends or fails removes that screen, resets the current call, forgets
// the party dialled and opens the rating of a notified call. A lost registration is asked for
// again while the engine is connected. In the background it unregisters when no call runs, and
// asks the microphone service to keep a running call's audio.
class SipListener final : public SipHelperListener
{
public:
    struct Ports
    {
        CallScreens *screens = nullptr;
        CallSessionStore *store = nullptr;
        CallSessionBloc *session = nullptr;
        MicService *mic = nullptr;
    };

    // Joins the helper's listeners and asks for a registration when there is none.
    SipListener(SipHelper &helper, CurrentCallBloc &currentCall, Ports ports);
    ~SipListener() override;

    void callStateChanged(const SipCall &call, CallSipState state) override;
    void registrationStateChanged(SipRegistrationState state) override;
    void lifecycleChanged(AppLifecycle state);

private:
    void callOver(CallSipState state);

    SipHelper &m_helper;
    QPointer<CurrentCallBloc> m_currentCall;
    Ports m_ports;
    bool m_inCall = false;
};

} // namespace zara::calling
