#pragma once

#include "calling/session/call_session_state.h"
#include "data/models/sip_account.h"
#include "ui/sizing/relative_unit.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QGridLayout;

namespace zara {
class MyAnimatedSwitcher;
class SipUaCall;
} // namespace zara

namespace zara::calling {

class CallSessionBloc;
class ContactsBloc;
struct CallLogModel;
enum class CallingText;

// What the call screen needs from the shell besides the call session. Empty members do nothing
// (answer false or nothing). The screen speaks the language of the localization scope above it.
struct WebRtcCallProcessingPorts
{
    // The signed-in user's phone-masking rule.
    std::function<QString(const QString &)> maskNumber;
    // Failure toast; the default shows the kit's failure toast.
    std::function<void(const QString &text)> failureToast;
    // The signed-in user's SIP account: the pads' keys work only with a complete one.
    std::function<std::optional<SipAccount>()> account;
    // A phone book state of its own for each contact search of the transfer pad; none: one over
    // the calling module's repository on the session's server.
    std::function<std::shared_ptr<ContactsBloc>()> forwardingContacts;
    // The keypads and the customer panel, as the shell's registry makes them, in the screen's
    // language. The keypad reports the whole text typed so far; the transfer sheet reports the
    // target to submit.
    std::function<QWidget *(std::function<void(const QString &)> onText, bool vietnamese)>
        makeInCallKeypad;
    std::function<QWidget *(std::function<void(const QString &)> onSubmit, bool vietnamese)>
        makeReferKeypad;
    std::function<QWidget *(const CustomerData &data, const QString &phone, bool vietnamese)>
        makeCustomerPanel;
};

// The in-call screen of the WebSocket path (calling screens): who is on the line, the call
// status or running time, a summary of the number's customer, and the call's controls (answer
// or decline, transfer, audio output, hold, end, mute, keypad). It shows the call session's
// state of its call and sends the session what the user does; it asks to be closed when the
// call ends or fails; leaving it never ends the call.
class WebRtcCallProcessing final : public QWidget
{
    Q_OBJECT

public:
    // Opens the session on `call`.
    WebRtcCallProcessing(std::shared_ptr<SipUaCall> call, CallSessionBloc &session,
                         WebRtcCallProcessingPorts ports, QWidget *parent = nullptr);
    ~WebRtcCallProcessing() override;

    // A live "CALL" event of the real-time client.
    void onCallEvent(const CallLogModel &event);

    // What a person sees.
    QString remoteText() const;
    QString customerNameText() const;
    QString statusText() const;
    // "incoming", "empty" or "controls".
    QString controlArea() const;
    // Whether the session follows this screen's call (until then the screen shows defaults).
    bool isFollowed() const;
    MyTimerType labelType() const { return view().phase; }
    bool isAnswered() const { return view().answered; }
    bool isEnding() const { return view().ending; }
    bool isMuted() const { return view().muted; }
    bool isHeld() const { return view().held; }
    AudioRoute audioRoute() const { return view().route; }
    const CustomerDetailModel1 &customerDetail() const { return view().customer; }
    const QString &loadedPhone() const { return view().loadedPhone; }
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

Q_SIGNALS:
    // The call ended or failed while the screen was shown: close it.
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *build(QWidget *context, const RelativeUnit &sy, const RelativeUnit &sx);
    QWidget *buildControls();
    void onSession();
    void rebuildControls();
    void refresh();
    QString text(CallingText entry) const;
    QString mask(const QString &number) const;
    // The session's state of this call, or a call that nothing is known of yet.
    const CallSessionLive &view() const;
    std::optional<QString> targetName() const;
    void placeSheet();

    std::shared_ptr<SipUaCall> m_call;
    QPointer<CallSessionBloc> m_session;
    WebRtcCallProcessingPorts m_ports;
    bool m_closing = false;
    // The session's failure count this screen has told of (-1: its call not seen yet).
    int m_toldFailures = -1;

    QString m_keypadText;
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
};

} // namespace zara::calling
