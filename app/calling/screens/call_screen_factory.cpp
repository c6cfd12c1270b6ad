#include "calling/screens/call_screen_factory.h"

#include "calling/calling_module.h"
#include "calling/contacts/contacts_bloc.h"
#include "calling/localization/calling_texts.h"
#include "calling/screens/calling_style.h"
#include "calling/screens/phone_keyboard_forward_call.h"
#include "calling/screens/phone_keyboard_in_call.h"
#include "calling/screens/phonebook.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"

#include <QTimer>
#include <QVBoxLayout>

namespace zara::calling {

QWidget *createCallScreen(std::shared_ptr<SipUaCall> call, CallSessionBloc &session,
                          WebRtcCallProcessingPorts ports, QWidget *parent)
{
    auto account = ports.account;
    const auto current = [account]() -> std::optional<SipAccount> {
        return account ? account() : std::nullopt;
    };
    if (!ports.makeInCallKeypad)
        ports.makeInCallKeypad = [current](std::function<void(const QString &)> onText, bool) {
            return createInCallKeypad(std::move(onText), current());
        };
    auto contacts = ports.forwardingContacts;
    if (!contacts)
        contacts = [] { return makeForwardingContacts(); };
    if (!ports.makeReferKeypad)
        ports.makeReferKeypad = [current, contacts](std::function<void(const QString &)> onSubmit,
                                                    bool) {
            return createReferKeypad(std::move(onSubmit), current(), contacts);
        };
    if (!ports.makeCustomerPanel)
        ports.makeCustomerPanel = [](const CustomerData &data, const QString &phone, bool vi) {
            return createCustomerPanel(data, phone, vi);
        };
    return new WebRtcCallProcessing(std::move(call), session, std::move(ports), parent);
}

namespace {

double callPadUnit(double units)
{
    return units;
}

// The page that the transfer pad's contact search opens: the phone book in forwarding mode over
// a phone book state of its own, which lives as long as the page.
QWidget *forwardingPhonebook(std::shared_ptr<ContactsBloc> bloc,
                             std::function<void(const QString &)> onForward)
{
    auto *page = new Phonebook(*bloc, &callPadUnit, &callPadUnit, {}, true, std::move(onForward));
    QObject::connect(page, &QObject::destroyed, [bloc] {});
    bloc->add(GetContactsEvent{});
    return page;
}

} // namespace

QWidget *createInCallKeypad(std::function<void(const QString &)> onText,
                            std::optional<SipAccount> account)
{
    auto *pad = new PhoneKeyboardInCall(&callPadUnit, &callPadUnit, std::move(onText));
    pad->setAccount(account);
    return pad;
}

QWidget *createReferKeypad(std::function<void(const QString &)> onSubmit,
                           std::optional<SipAccount> account,
                           std::function<std::shared_ptr<ContactsBloc>()> contacts)
{
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto search = [holder, onSubmit, contacts] {
        QWidget *pad = holder->data();
        WebRtcCallProcessing *screen = nullptr;
        for (QWidget *up = pad; up && !screen; up = up->parentWidget())
            screen = qobject_cast<WebRtcCallProcessing *>(up);
        if (!screen)
            return;
        screen->closeSheet();
        QPointer<WebRtcCallProcessing> target(screen);
        const auto forward = [target, onSubmit](const QString &alias) {
            if (target)
                onSubmit(alias);
        };
        QTimer::singleShot(
            CallingStyle::padContactSearchDelayMs, screen, [target, forward, contacts] {
                Navigator *navigator = target ? Navigator::of(target) : nullptr;
                auto bloc = navigator && contacts ? contacts() : nullptr;
                if (bloc)
                    navigator->push(new PageRoute(forwardingPhonebook(bloc, forward)));
            });
    };
    auto *pad = new PhoneKeyboardForwardCall(&callPadUnit, &callPadUnit, std::move(onSubmit),
                                             std::move(search));
    *holder = pad;
    pad->setAccount(account);
    return pad;
}

QWidget *createCustomerPanel(const CustomerData &data, const QString &phone, bool vietnamese,
                             CustomerPanelPorts ports)
{
    return new CustomerView1(data, &callPadUnit, &callPadUnit, phone, std::move(ports), vietnamese);
}

} // namespace zara::calling
