#pragma once

#include "calling/screens/phone_pad.h"

namespace zara::calling {

// The transfer pad of the in-call screen (calling screens): a read-only number, the transfer
// button that hands it to onTransfer unchanged (the pad stays open), and the contact search,
// which hands the choice of a colleague to onSearchContacts.
class PhoneKeyboardForwardCall final : public PhonePad
{
    Q_OBJECT
public:
    PhoneKeyboardForwardCall(RelativeUnit sx, RelativeUnit sy,
                             std::function<void(const QString &)> onTransfer,
                             std::function<void()> onSearchContacts, QWidget *status = nullptr,
                             std::function<void()> onOpen = {}, std::function<void()> onClose = {},
                             QWidget *parent = nullptr);

protected:
    void action() override;

private:
    std::function<void(const QString &)> m_onTransfer;
};

} // namespace zara::calling
