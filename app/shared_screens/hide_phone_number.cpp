#include "shared_screens/hide_phone_number.h"

#include "shared_screens/phone_mask.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

namespace zara {

Hidephonenumber::Hidephonenumber(const QString &phone, const HidePhoneNumberOptions &rule,
                                 Look look, QWidget *parent)
    : PlainLabel(parent)
    , m_phone(phone)
    , m_rule(rule)
{
    setObjectName(QStringLiteral("Hidephonenumber"));
    QFont font = AppFonts::inter(look.fontSize, look.weight);
    font.setUnderline(look.underline);
    setFont(font);
    setAlignment(look.alignment);
    // The number comes from records other people write: it is shown as text, never as markup.
    setTextFormat(Qt::PlainText);
    setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(look.colour).name()));
    refresh();
}

void Hidephonenumber::setRule(const HidePhoneNumberOptions &rule)
{
    m_rule = rule;
    refresh();
}

void Hidephonenumber::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void Hidephonenumber::refresh()
{
    const QString shown = maskPhoneNumber(m_phone, m_rule);
    setToolTip(QString()); // the whole number is never revealed on hover
    setText(width() > 0 ? fontMetrics().elidedText(shown, Qt::ElideRight, width()) : shown);
}

} // namespace zara
