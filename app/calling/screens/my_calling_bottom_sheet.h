#pragma once

#include "calling/contacts/contact.h"
#include "calling/screens/call_setting_sheets.h"
#include "calling/screens/phonebook.h"
#include "data/models/sip_account.h"

#include <functional>
#include <optional>

namespace zara {
class ModalSheetRoute;
}

namespace zara::calling {

// The calling tab's sheets (calling screens): a white panel 400 pixels wide at the bottom left
// of the window, over a barrier of black at 20 %; a tap anywhere no button takes closes it, as
// does a drag down. Each returns the sheet's route at once (null without a navigator).
class MyCallingBottomSheet final
{
public:
    // The contact sheet of a phone-book entry, above an empty band of 75 pixels. An entry
    // without SIP accounts shows its header and no account lines.
    static ModalSheetRoute *showContact(const Contact &entry, QWidget *context, RelativeUnit sx,
                                        RelativeUnit sy, PhonebookPorts ports);

    // The dial pad; its number goes to onCall and the pad stays open. followTabs, when given,
    // registers a handler of the main window's tab changes: a tab other than the calling tab
    // (index 2) closes the sheet.
    static ModalSheetRoute *
    showPhoneKeyboard(QWidget *context, std::function<void()> onClose, std::function<void()> onOpen,
                      std::function<void(const QString &)> onCall, RelativeUnit sx, RelativeUnit sy,
                      std::optional<SipAccount> account,
                      std::function<void(std::function<void(int index)>)> followTabs = {});

    // The call-settings sheet, and the forwarding sheet over whatever is open; both show and
    // change the call setting through ports.
    static ModalSheetRoute *showCallSetting(QWidget *context, RelativeUnit sx, RelativeUnit sy,
                                            CallSettingPorts ports);
    static ModalSheetRoute *showForwardCall(QWidget *context, RelativeUnit sx, RelativeUnit sy,
                                            CallSettingPorts ports);
};

} // namespace zara::calling
