#pragma once

#include "calling/session/audio_route.h"
#include "calling/session/call_session_state.h"
#include "calling/web_rtc/sip_call.h"
#include "calling/web_rtc/sip_helper_listener.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace zara {
class MyAnimatedSwitcher;
struct HidePhoneNumberOptions;
} // namespace zara

namespace zara::calling {

class AudioOutputService;
class CurrentCallBloc;
class MyTimer;
class SipHelper;

// What the native call screen needs from the shell. Empty members answer nothing.
struct SipCallProcessingPorts
{
    // The party dialled: its name (or number) and its number.
    std::function<std::optional<QString>()> targetName;
    std::function<std::optional<QString>()> targetPhone;
    std::function<HidePhoneNumberOptions()> masking;
    // Null: no audio output service (every request is unavailable).
    AudioOutputService *audio = nullptr;
    // Failure toast; the default shows the kit's failure toast.
    std::function<void(const QString &text)> failureToast;
};

// The in-call screen of the native ("tls") path (calling screens): who is on the line, the
// status line, and answer or decline, end, mute and the audio output; hold, transfer and the
// keypad are not offered there. It listens to the SIP helper while shown; leaving it never ends
// the call, and the shell removes it when the call ends or fails.
class SipCallProcessing final : public QWidget, public SipHelperListener
{
    Q_OBJECT

public:
    // Without the helper (the path stopped) the controls do nothing.
    SipCallProcessing(SipCall call, std::weak_ptr<SipHelper> helper, CurrentCallBloc &currentCall,
                      SipCallProcessingPorts ports, QWidget *parent = nullptr);
    ~SipCallProcessing() override;

    // What a person sees.
    QString remoteText() const;
    QString statusText() const;
    // "incoming", "empty" or "controls".
    QString controlArea() const;
    MyTimerType labelType() const { return m_type; }
    bool isMuted() const { return m_muted; }
    bool isPickedUp() const { return m_pickedUp; }
    bool isEnding() const { return m_ending; }
    AudioRoute audioRoute() const { return m_route; }
    // The in-call control with this name ("Audio output", "End", "Mute"...), when shown.
    QWidget *control(const QString &name) const;

    // The controls, as the buttons run them.
    void answer();
    void endCall();
    void toggleMute();
    void changeAudio();

    void callStateChanged(const SipCall &call, CallSipState state) override;

private:
    QWidget *build(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *buildControls();
    void startUp();
    void refresh();
    void setType(MyTimerType type);
    bool helperIncoming() const;
    SipCall currentCall() const;
    void failed(const char *what, const std::exception &error);

    SipCall m_call;
    std::weak_ptr<SipHelper> m_helper;
    QPointer<CurrentCallBloc> m_currentCall;
    SipCallProcessingPorts m_ports;

    MyTimerType m_type = MyTimerType::connecting;
    bool m_pickedUp = false;
    bool m_ending = false;
    bool m_muted = false;
    AudioRoute m_route = AudioRoute::receiver;

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QString m_shownLook;
    QPointer<QLabel> m_remoteLabel;
    QPointer<MyTimer> m_timer;
    QPointer<MyAnimatedSwitcher> m_switcher;
};

} // namespace zara::calling
