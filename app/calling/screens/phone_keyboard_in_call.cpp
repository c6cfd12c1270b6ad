/*
 * Reports the whole typed number to one callback after each key press and each deletion. PhonePad
 * edits the field first and then calls the hooks, so number() is already up to date: "12" plus the
 * key "3" reports "123", and a deletion after that reports "12".
 */
#include "calling/screens/phone_keyboard_in_call.h"

#include "calling/screens/calling_style.h"

namespace zara::calling {

// No actionIcon is given, so the base class makes no action button and does not call action().
PhoneKeyboardInCall::PhoneKeyboardInCall(RelativeUnit sx, RelativeUnit sy,
                                         std::function<void(const QString &)> onTextChanged,
                                         QWidget *top, std::function<void()> onOpen,
                                         std::function<void()> onClose, QWidget *parent)
    : PhonePad(Options{.sx = std::move(sx),
                       .sy = std::move(sy),
                       .keyDiameter = CallingStyle::padKeyInCall,
                       .numberFont = CallingStyle::padNumberFont,
                       .top = top,
                       .onOpen = std::move(onOpen),
                       .onClose = std::move(onClose)},
               parent)
    , m_onTextChanged(std::move(onTextChanged))
{
    setObjectName(QStringLiteral("inCallKeypad"));
}

void PhoneKeyboardInCall::keyPressed()
{
    if (m_onTextChanged)
        m_onTextChanged(number());
}

void PhoneKeyboardInCall::deleted()
{
    if (m_onTextChanged)
        m_onTextChanged(number());
}

} // namespace zara::calling
