#include "chatting/screens/cards/chat_hide_phone_number.h"

#include "chatting/phone/chat_phone_mask.h"
#include "chatting/screens/chatting_style.h"
#include "chatting/screens/text/chat_text_colour.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

namespace zara::chatting {

Hidephonenumber::Hidephonenumber(const QString &phone, const HidePhoneNumberOptions &rule,
                                 double fontSize, QWidget *parent)
    : PlainLabel(parent)
    , m_phone(phone)
    , m_rule(rule)
{
    setObjectName(QStringLiteral("Hidephonenumber"));
    setFont(AppFonts::inter(fontSize));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ChatTextColour::apply(this, ChattingStyle::text);
    refresh();
}

void Hidephonenumber::setRule(const HidePhoneNumberOptions &rule)
{
    m_rule = rule;
    refresh();
}

QString Hidephonenumber::shownText() const
{
    return m_rule.enable ? ChatPhoneMask::getHiddenPhone(m_phone, m_rule.prefix, m_rule.suffix)
                         : m_phone;
}

void Hidephonenumber::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refresh();
}

void Hidephonenumber::refresh()
{
    const QString shown = shownText();
    setText(width() > 0 ? fontMetrics().elidedText(shown, Qt::ElideRight, width()) : shown);
}

} // namespace zara::chatting
