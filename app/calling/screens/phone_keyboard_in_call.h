#pragma once

#include "calling/screens/phone_pad.h"

namespace zara::calling {

// The DTMF pad of the in-call screen (calling screens): a read-only number; after every key and
// every deletion onTextChanged receives the whole text typed so far (the call screen sends only
// what is new).
class PhoneKeyboardInCall final : public PhonePad
{
    Q_OBJECT
public:
    PhoneKeyboardInCall(RelativeUnit sx, RelativeUnit sy,
                        std::function<void(const QString &)> onTextChanged, QWidget *top = nullptr,
                        std::function<void()> onOpen = {}, std::function<void()> onClose = {},
                        QWidget *parent = nullptr);

protected:
    void keyPressed() override;
    void deleted() override;

private:
    std::function<void(const QString &)> m_onTextChanged;
};

} // namespace zara::calling
