#pragma once

#include "data/models/sip_account.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class QGridLayout;
class QLineEdit;
class QTimer;
class QVBoxLayout;

namespace zara::calling {

// What the three number pads of the calling screens share (calling screens): the SIP status
// line on top, the number field, the keys 0-9, "*" and "#" (enabled only with a complete SIP
// account), an optional action button under "0" and the delete key, which removes one character
// on a tap and, once a long press is recognised, one more every 50 ms until it is released.
// The number is the field's text; nothing of it outlives the pad.
class PhonePad : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        RelativeUnit sx;
        RelativeUnit sy;
        double keyDiameter = 70;
        double numberFont = 36;
        bool editable = false;
        // Sits above the field (the SIP status line, or the transfer pad's row); may be null.
        QWidget *top = nullptr;
        // The button under "0", with its icon; no path: none.
        QString actionIcon;
        std::function<void()> onOpen;
        std::function<void()> onClose;
    };

    ~PhonePad() override;

    QString number() const;
    QLineEdit *field() const { return m_field; }
    QAbstractButton *actionButton() const { return m_action; }
    // The account the keys follow (enabled only when it is present and not empty).
    void setAccount(const std::optional<SipAccount> &account);
    bool isRepeatingDelete() const;

protected:
    explicit PhonePad(Options options, QWidget *parent = nullptr);

    // A key's character was appended / the last character removed.
    virtual void keyPressed() {}
    virtual void deleted() {}
    virtual void action() {}
    void setNumber(const QString &number);

private:
    void appendKey(const QString &key);
    void clearNumber();
    void startRepeat();
    void stopRepeat();
    void follow();

    Options m_options;
    QLineEdit *m_field = nullptr;
    QList<QAbstractButton *> m_keys;
    QAbstractButton *m_action = nullptr;
    QAbstractButton *m_delete = nullptr;
    QTimer *m_holdTimer = nullptr;
    QTimer *m_repeatTimer = nullptr;
};

} // namespace zara::calling
