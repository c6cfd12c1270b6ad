#include "calling/phone/call_phone_rules.h"

#include "data/utils/sip_link_number.h"

#include <QRegularExpression>

namespace zara::calling {

namespace {

bool callRulesWhole(const char *pattern, const QString &text)
{
    const QRegularExpression rule(QRegularExpression::anchoredPattern(QLatin1String(pattern)));
    return rule.match(text).hasMatch();
}

} // namespace

bool CallPhoneRules::isValidPhoneNumber(const QString &text)
{
    return callRulesWhole(R"((0|\+84)([0-9]{9}))", text);
}

bool CallPhoneRules::isValidVietnamPhoneNumber(const QString &text)
{
    return callRulesWhole(R"((?:\+84|0)(3|5|7|8|9)[0-9]{8})", text);
}

bool CallPhoneRules::containsLetters(const QString &text)
{
    static const QRegularExpression letter(QStringLiteral("[a-zA-Z]"));
    return text.size() >= 9 && letter.match(text).hasMatch();
}

qint64 CallPhoneRules::lookupNumber(const QString &text)
{
    QString digits = text;
    if (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    return digits.toLongLong();
}

QString CallPhoneRules::dialable(const QString &text)
{
    // One reader for every number the program dials: separators are dropped, "+" only leads, and
    // anything else refuses the whole target so that text such as header lines is never glued into
    // the digits that are dialled.
    return SipLinkNumber::dialable(text).value_or(QString());
}

} // namespace zara::calling
