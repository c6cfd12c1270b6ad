#pragma once

#include "calling/customer/models/customer_data.h"
#include "calling/screens/customer_view1.h"
#include "calling/screens/web_rtc_call_processing.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace zara::calling {

// The pages of the calling screens that the shell's page registry makes by name.

// The call screen of a WebSocket call.
QWidget *createCallScreen(std::shared_ptr<SipUaCall> call, CallSessionBloc &session,
                          WebRtcCallProcessingPorts ports, QWidget *parent = nullptr);

// The call screen's pads on the account given: the DTMF pad reports the whole text after every
// change; the transfer pad submits its number, and its contact search closes it and, 200 ms
// later, pushes the phone book in forwarding mode (with a phone book of its own, loading at
// once, made by contacts) on the call screen's navigator, whose choice is submitted as the
// number would be.
QWidget *createInCallKeypad(std::function<void(const QString &)> onText,
                            std::optional<SipAccount> account);
QWidget *createReferKeypad(std::function<void(const QString &)> onSubmit,
                           std::optional<SipAccount> account,
                           std::function<std::shared_ptr<ContactsBloc>()> contacts);
// The customer panel of a call (CustomerView1) for the look-up data of phone; what it needs of
// other features comes through ports (none: no cart button).
QWidget *createCustomerPanel(const CustomerData &data, const QString &phone, bool vietnamese,
                             CustomerPanelPorts ports = {});

} // namespace zara::calling
