#pragma once

#include "calling/session/call_session_event.h"
#include "data/models/sip_account.h"
#include "ui/sizing/relative_unit.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace zara {
class SipUserAgent;
class UrlLauncher;
} // namespace zara

namespace zara::calling {

class CallSessionBloc;
class CurrentCallBloc;
class SipHelperPort;

// The one procedure behind every call button (calling screens). It asks before ending an
// ongoing call, places the call on the path the SIP account selects (the call session's agent
// for "wss", the native helper for "tls"), records the party dialled in the call session, says when
// the switchboard is out of reach, and without any switchboard offers the device's dialler.
// A number is dialled only as digits, '+', '*' and '#' (blanks and separators dropped);
// anything else is refused and logged. It keeps no state of its own.
class OutgoingCall final
{
public:
    // A phone-book entry as dial() matches it.
    struct Contact
    {
        QString name;
        QString extension;
    };

    // Empty members answer nothing (no account, no agent, no helper, an empty phone book).
    struct Ports
    {
        QPointer<CurrentCallBloc> currentCall;
        QPointer<CallSessionBloc> session;
        std::function<std::optional<SipAccount>()> account;
        std::function<SipUserAgent *()> agent;
        std::function<SipHelperPort *()> helper;
        std::function<QList<Contact>()> contacts;
        // Null: the application's launcher.
        UrlLauncher *launcher = nullptr;
        // Failure toast; the default shows the kit's failure toast.
        std::function<void(const QString &text)> failureToast;
    };

    explicit OutgoingCall(Ports ports);

    // The full procedure, for a caller that knows the party's name. `context` places the
    // question sheets and gives their language.
    void call(QWidget *context, const QString &number, const QString &targetName, RelativeUnit sx,
              RelativeUnit sy);
    // The dial-pad procedure: the name is looked up by extension in the phone book; no toast,
    // no device dialler.
    void dial(QWidget *context, const QString &number, RelativeUnit sx, RelativeUnit sy);
    // A bare dial without any question; the party is left as it was. Answers whether the call
    // request was handed to a path; `refused` runs when the WebSocket agent refuses it later.
    bool dialDirect(const QString &number, std::function<void()> refused = {});

    // The dialable form of `number`, or nothing (refused, logged).
    static std::optional<QString> normalise(const QString &number);

private:
    bool ongoing() const;
    // Ends the ongoing call on the account's path.
    void endOngoing(const std::optional<SipAccount> &account);
    // Hands the call to the account's path; answers whether a path took it.
    bool place(const std::optional<SipAccount> &account, const QString &number,
               std::function<void()> refused = {});
    // Hands the call to the session, which places it on its agent and records `party` once the
    // agent took it; answers whether an agent and a session are there.
    bool placeWebSocket(const QString &number, std::optional<CallSessionDialled> party,
                        std::function<void()> refused);
    void recordParty(const QString &name, const std::optional<QString> &number);
    void askAboutOngoing(QWidget *context, RelativeUnit sx, RelativeUnit sy,
                         std::function<void()> thenPlace);
    UrlLauncher &launcher() const;

    Ports m_ports;
};

} // namespace zara::calling
