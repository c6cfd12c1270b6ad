#pragma once

#include "auth/models/hide_phone_number_options.h"
#include "ui/text/plain_label.h"

#include <QLabel>

namespace zara {

// A phone number shown by the signed-in user's masking rule (the dashboard edition, which masks
// numbers of every length), on one line cut with an ellipsis; the phone-stock detail shows it
// underlined.
class Hidephonenumber final : public PlainLabel
{
public:
    struct Look
    {
        double fontSize = 14;
        QRgb colour = 0xFF000000;
        int weight = 400;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        bool underline = false;
    };

    Hidephonenumber(const QString &phone, const HidePhoneNumberOptions &rule, Look look,
                    QWidget *parent = nullptr);

    // Every state of the signed-in user gives its rule again.
    void setRule(const HidePhoneNumberOptions &rule);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();

    QString m_phone;
    HidePhoneNumberOptions m_rule;
};

} // namespace zara
