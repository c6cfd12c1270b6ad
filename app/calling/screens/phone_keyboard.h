#pragma once

#include "calling/screens/phone_pad.h"

namespace zara::calling {

// The dial pad of the calling tab (calling screens): an editable number field that keeps the
// focus, keys that append, Enter (the keypad's too, auto-repeat ignored) and the call button
// hand the trimmed number to onCall, and a long press on the field pastes the clipboard's text
// without its white space.
class PhoneKeyboard final : public PhonePad
{
    Q_OBJECT
public:
    PhoneKeyboard(RelativeUnit sx, RelativeUnit sy, std::function<void(const QString &)> onCall,
                  QWidget *top = nullptr, std::function<void()> onOpen = {},
                  std::function<void()> onClose = {}, QWidget *parent = nullptr);
    ~PhoneKeyboard() override;

    // Replaces the number with the clipboard's text, white space removed (nothing when that is
    // empty).
    void pasteFromClipboard();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressed() override;
    void action() override;
    void showEvent(QShowEvent *event) override;

private:
    std::function<void(const QString &)> m_onCall;
    QTimer *m_pressTimer = nullptr;
};

} // namespace zara::calling
