#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "ui/text/plain_label.h"

#include <QLabel>

namespace zara::chatting {

// A customer's phone number in the chat screens' customer-link rows, masked by the signed-in
// user's rule (the chat edition, ChatPhoneMask::getHiddenPhone): black, weight 400, one line
// cut with an ellipsis. The owner hands in the rule again whenever the signed-in user changes.
class Hidephonenumber final : public PlainLabel
{
    Q_OBJECT
public:
    Hidephonenumber(const QString &phone, const HidePhoneNumberOptions &rule, double fontSize = 14,
                    QWidget *parent = nullptr);

    void setRule(const HidePhoneNumberOptions &rule);
    // The number as the rule shows it (before eliding).
    QString shownText() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    QString m_phone;
    HidePhoneNumberOptions m_rule;
};

} // namespace zara::chatting
