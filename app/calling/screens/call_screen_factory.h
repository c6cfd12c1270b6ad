#pragma once

#include "calling/customer/models/customer_data.h"
#include "calling/screens/web_rtc_call_processing.h"

#include <QWidget>
#include <functional>
#include <memory>

namespace zara::calling {

// The pages of the calling screens that the shell's page registry makes by name.

// The call screen of a WebSocket call.
QWidget *createCallScreen(std::shared_ptr<SipUaCall> call, CallSessionBloc &session,
                          WebRtcCallProcessingPorts ports, QWidget *parent = nullptr);

// Stand-ins until the calling screens' own keypads and customer panel exist: the in-call keypad
// (keys 0-9, "*", "#" and a delete key; reports the whole text after every change), the
// transfer keypad (a target field and a transfer button, enabled with text) and the customer
// panel (its title and the customer's name).
QWidget *createInCallKeypad(std::function<void(const QString &)> onText, bool vietnamese);
QWidget *createReferKeypad(std::function<void(const QString &)> onSubmit, bool vietnamese);
QWidget *createCustomerPanel(const CustomerData &data, const QString &phone, bool vietnamese);

} // namespace zara::calling
