#pragma once

#include "calling/audio_route.h"
#include "calling/models/customer_detail_model1.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QGridLayout;

namespace zara {

class CallingRepository;
class CurrentCallBloc;
class MyAnimatedSwitcher;
class SipUaCall;
class SipUserAgent;
struct CallLogModel;

// What the status label shows.
enum class MyTimerType { connecting, progress, accepted, ending, end, failed };

// What the call screen needs from the shell, the session and the platform. Empty members do
// nothing (answer false or nothing).
struct WebRtcCallProcessingPorts
{
    SipUserAgent *agent = nullptr; // the main user agent, when it exists
    CurrentCallBloc *currentCall = nullptr;
    // The process-wide name (or number) of the party last called.
    std::function<std::optional<QString>()> targetName;
    std::function<bool()> acceptedFromNotification;
    // The session cache's "callState".
    std::function<bool()> cachedCallState;
    // The platform call-kit reported that the user accepted the call.
    std::function<bool()> callKitAccepted;
    // A new repository for each customer look-up.
    std::function<std::shared_ptr<CallingRepository>()> repository;
    // Null: the host serves no audio routing.
    std::shared_ptr<AudioRouteChannel> audio;
    std::function<bool()> vietnamese;
    // The signed-in user's phone-masking rule.
    std::function<QString(const QString &)> maskNumber;
    std::function<std::optional<qint64>()> signedInUserId;
    // Failure toast; the default shows the kit's failure toast.
    std::function<void(const QString &text)> failureToast;
    // The keypads and the customer panel, as the shell's registry makes them. The keypad reports
    // the whole text typed so far; the transfer sheet reports the target to submit.
    std::function<QWidget *(std::function<void(const QString &)> onText)> makeInCallKeypad;
    std::function<QWidget *(std::function<void(const QString &)> onSubmit)> makeReferKeypad;
    std::function<QWidget *(const calling::CustomerData &data, const QString &phone)>
        makeCustomerPanel;
};

// The in-call screen of the WebSocket path (calling screens): who is on the line, the call
// status or running time, a summary of the number's customer, and the call's controls (answer
// or decline, transfer, audio output, hold, end, mute, keypad). It listens to the main user
// agent while shown and asks to be closed when the call ends or fails; leaving it never ends
// the call.
class WebRtcCallProcessing final : public QWidget, public SipUserAgentListener
{
    Q_OBJECT

public:
    WebRtcCallProcessing(std::shared_ptr<SipUaCall> call, WebRtcCallProcessingPorts ports,
                         QWidget *parent = nullptr);
    ~WebRtcCallProcessing() override;

    // A live "CALL" event of the real-time client.
    void onCallEvent(const CallLogModel &event);

    // What a person sees.
    QString remoteText() const;
    QString customerNameText() const;
    QString statusText() const;
    // "incoming", "empty" or "controls".
    QString controlArea() const;
    MyTimerType labelType() const { return m_labelType; }
    bool isAnswered() const { return m_answered; }
    bool isEnding() const { return m_ending; }
    bool isMuted() const { return m_muted; }
    bool isHeld() const { return m_held; }
    AudioRoute audioRoute() const { return m_route; }
    const calling::CustomerDetailModel1 &customerDetail() const { return m_customer; }
    const QString &loadedPhone() const { return m_loadedPhone; }
    QWidget *openSheet() const { return m_sheet; }
    const std::shared_ptr<SipUaCall> &call() const { return m_call; }
    // The in-call control with this English label ("Call transfer", "Pause", ...), when shown.
    QWidget *control(const QString &englishLabel) const;

    // The controls, as the buttons run them.
    void answer();
    void endCall();
    void toggleMute();
    void toggleHold();
    void changeAudio();
    void showKeypad();
    void showTransfer();
    void showCustomerPanel();
    void closeSheet();
    // The keypad reported its whole text: only a new last key goes out as DTMF.
    void keypadText(const QString &text);
    void submitTransfer(const QString &target);

    // SipUserAgentListener
    void callStateChanged(const std::shared_ptr<SipUaCall> &call, CallSipState state) override;

Q_SIGNALS:
    // The call ended or failed while the screen was shown: close it.
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *build(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *buildControls();
    void startUp();
    void setUpAudio();
    void lookUp(const QString &phone);
    void rebuildControls();
    void refresh();
    void fail(const char *what, const std::exception &error);
    QString text(const char *vi, const char *en) const;
    QString mask(const QString &number) const;
    bool isIncoming() const;
    void placeSheet();

    std::shared_ptr<SipUaCall> m_call;
    WebRtcCallProcessingPorts m_ports;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_callKitAccepted = false;
    bool m_closing = false;

    calling::CustomerDetailModel1 m_customer;
    QString m_loadedPhone;
    MyTimerType m_labelType = MyTimerType::connecting;
    bool m_answered = false;
    bool m_ending = false;
    bool m_muted = false;
    bool m_held = false;
    AudioRoute m_route = AudioRoute::receiver;
    QString m_keypadText;
    qint64 m_elapsedMs = -1;
    QString m_shownArea;
    QString m_shownLook;

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLabel> m_remoteLabel;
    QPointer<QLabel> m_statusLabel;
    QPointer<QWidget> m_purchaseBlock;
    QPointer<QLabel> m_purchaseKeys;
    QPointer<QLabel> m_purchaseValues;
    QPointer<MyAnimatedSwitcher> m_switcher;
    QPointer<QWidget> m_sheet;
    QMetaObject::Connection m_timerConnection;
};

} // namespace zara
