/*
 * Takes a number from a call button to the path that can carry it. Each public entry normalises
 * the number first and stops if nothing dialable is left, then reads the account, whose type
 * decides between the call session and the native helper. call() and dial() ask before replacing
 * an ongoing call, while dialDirect() goes straight to place(). The object holds only its ports,
 * so account, agent and helper are looked up anew for each request, and work that waits for an
 * answer carries its own copies of the data.
 */
#include "calling/screens/outgoing_call.h"

#include "calling/localization/calling_texts.h"
#include "calling/screens/calling_language.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "calling/web_rtc/sip_helper_port.h"
#include "data/utils/sip_link_number.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/widgets/url_launcher.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/route.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <algorithm>

namespace zara::calling {

OutgoingCall::OutgoingCall(Ports ports)
    : m_ports(std::move(ports))
{
    // Filled in once here, so call() can copy and use the toast without testing it for null.
    if (!m_ports.failureToast)
        m_ports.failureToast = [](const QString &text) { MyToast::show(text, MyToastType::fail); };
}

std::optional<QString> OutgoingCall::normalise(const QString &number)
{
    std::optional<QString> digits = SipLinkNumber::dialable(number);
    if (!digits)
        qWarning().noquote() << "Call refused: the number holds more than a phone number";
    return digits;
}

UrlLauncher &OutgoingCall::launcher() const
{
    return m_ports.launcher ? *m_ports.launcher : UrlLauncher::global();
}

bool OutgoingCall::ongoing() const
{
    return m_ports.currentCall && m_ports.currentCall->hasCall();
}

// The WebSocket path's calls are the session's to place and end.
void OutgoingCall::endOngoing(const std::optional<SipAccount> &account)
{
    if (account && account->isWss()) {
        const auto *loaded = std::get_if<CallLoaded>(&m_ports.currentCall->state());
        // The hang-up event needs the call object, so a loaded state without a webRtcCall sends
        // nothing.
        if (loaded && loaded->webRtcCall && m_ports.session)
            m_ports.session->add(CallSessionHangUp{loaded->webRtcCall});
        return;
    }
    if (SipHelperPort *helper = m_ports.helper ? m_ports.helper() : nullptr)
        helper->hangUp();
}

bool OutgoingCall::placeWebSocket(const QString &number, std::optional<CallSessionDialled> party,
                                  std::function<void()> refused)
{
    // The agent is only tested for presence; the session does the placing. True therefore means
    // that the request was queued, and a later refusal comes through refused.
    SipUserAgent *agent = m_ports.agent ? m_ports.agent() : nullptr;
    if (!agent || !m_ports.session)
        return false;
    m_ports.session->add(CallSessionPlace{number, std::move(party), std::move(refused)});
    return true;
}

bool OutgoingCall::place(const std::optional<SipAccount> &account, const QString &number,
                         std::function<void()> refused)
{
    // No party goes along here, so callers of place() that know one record it themselves. Every
    // account other than a "wss" one, and no account at all, falls through to the helper, where
    // refused is not used.
    if (account && account->isWss())
        return placeWebSocket(number, std::nullopt, std::move(refused));
    SipHelperPort *helper = m_ports.helper ? m_ports.helper() : nullptr;
    if (!helper)
        return false;
    helper->call(number);
    return true;
}

void OutgoingCall::recordParty(const QString &name, const std::optional<QString> &number)
{
    if (m_ports.session)
        m_ports.session->add(CallSessionDialled{name, number});
}

void OutgoingCall::askAboutOngoing(QWidget *context, RelativeUnit sx, RelativeUnit sy,
                                   std::function<void()> thenPlace)
{
    const CallingTexts &texts = callingTexts(context);
    // The callbacks need the route, which exists only once showConfirmation() has returned. They
    // share this holder, which is filled by the assignment, and its QPointer turns null if the
    // route is deleted first.
    auto route = std::make_shared<QPointer<Route>>();
    // Read before the answer, so the ongoing call is ended on the path that was current when the
    // question was asked.
    const std::optional<SipAccount> account = m_ports.account ? m_ports.account() : std::nullopt;
    *route = MyBottomSheet::showConfirmation(
        context, texts.text(CallingText::makeAnotherCallMessage),
        [this, route, account, thenPlace] {
            // The sheet closes first, then the old call is ended before thenPlace() asks for the
            // new one.
            Navigator::closeRoute(*route);
            endOngoing(account);
            thenPlace();
        },
        [route] { Navigator::closeRoute(*route); }, sx, sy,
        texts.text(CallingText::makeAnotherCallTitle));
}

void OutgoingCall::call(QWidget *context, const QString &number, const QString &targetName,
                        RelativeUnit sx, RelativeUnit sy)
{
    const std::optional<QString> digits = normalise(number);
    if (!digits)
        return;
    const std::optional<SipAccount> account = m_ports.account ? m_ports.account() : std::nullopt;
    if (ongoing()) {
        // The answer comes after call() has returned, so the digits, name and account are captured
        // by value.
        askAboutOngoing(context, sx, sy, [this, account, digits = *digits, targetName] {
            recordParty(targetName, digits);
            place(account, digits);
        });
        return;
    }
    if (account && account->isWss()) {
        const QString lost = callingTexts(context).text(CallingText::lostSwitchboard);
        std::function<void(const QString &)> toast = m_ports.failureToast;
        // The party travels inside the request, so it is recorded only if the agent takes the
        // call. The refusal callback holds copies of the toast and its text and needs neither this
        // object nor the context widget by then.
        placeWebSocket(*digits, CallSessionDialled{targetName, *digits},
                       [toast, lost] { toast(lost); });
        return;
    }
    // The helper answers at once whether it is there, so the party is recorded only after place()
    // returned true.
    if (account && account->isTls()) {
        if (place(account, *digits))
            recordParty(targetName, *digits);
        return;
    }
    // Reached with no account or with one that is neither "wss" nor "tls": the device's dialler is
    // offered instead.
    const CallingTexts &texts = callingTexts(context);
    auto route = std::make_shared<QPointer<Route>>();
    *route = MyBottomSheet::showConfirmation(
        context, texts.text(CallingText::noSwitchboardMessage),
        [this, route, digits = *digits] {
            launcher().openTel(digits);
            Navigator::closeRoute(*route);
        },
        [route] { Navigator::closeRoute(*route); }, sx, sy,
        texts.text(CallingText::noSwitchboardTitle));
}

void OutgoingCall::dial(QWidget *context, const QString &number, RelativeUnit sx, RelativeUnit sy)
{
    const std::optional<QString> digits = normalise(number);
    if (!digits)
        return;
    const std::optional<SipAccount> account = m_ports.account ? m_ports.account() : std::nullopt;
    // The party: the phone-book entry whose extension is the number as typed, else the number.
    const QList<Contact> contacts = m_ports.contacts ? m_ports.contacts() : QList<Contact>();
    // Compares the number as typed, not its normalised digits: "1 01" dials 101 but does not match
    // the extension "101".
    const auto found = std::find_if(contacts.begin(), contacts.end(),
                                    [&number](const Contact &c) { return c.extension == number; });
    const QString name = found != contacts.end() ? found->name : number;
    // A number that stands in for the name is not recorded twice. Typing 101 for an entry
    // "Reception" gives that name with phone 101; an unknown 205 gives the name "205" and no
    // phone.
    const std::optional<QString> phone =
        name == number ? std::nullopt : std::optional<QString>(*digits);
    const auto dialNow = [this, account, digits = *digits, name, phone] {
        recordParty(name, phone);
        place(account, digits);
    };
    // Both branches run the same closure, so the party is recorded before the call is placed
    // whether or not a question came first.
    if (ongoing()) {
        askAboutOngoing(context, sx, sy, dialNow);
        return;
    }
    dialNow();
}

bool OutgoingCall::dialDirect(const QString &number, std::function<void()> refused)
{
    const std::optional<QString> digits = normalise(number);
    if (!digits)
        return false;
    const std::optional<SipAccount> account = m_ports.account ? m_ports.account() : std::nullopt;
    // An ongoing call is not looked at here, so a caller that cares has to check for one
    // beforehand.
    return place(account, *digits, std::move(refused));
}

} // namespace zara::calling
