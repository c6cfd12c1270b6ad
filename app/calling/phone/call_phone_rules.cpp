#include "calling/phone/call_phone_rules.h"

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
    // Separators are dropped; any other character refuses the whole target so that text such as
    // header lines is never glued into the digits that are dialled. "+" only leads the number: one
    // further on would be dropped into another number than the one asked for.
    static const QString separators = QStringLiteral(" \t-.()[]");
    QString out;
    for (const QChar c : text) {
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('*') ||
            c == QLatin1Char('#') || (c == QLatin1Char('+') && out.isEmpty()))
            out.append(c);
        else if (!separators.contains(c))
            return {};
    }
    return out;
}

} // namespace zara::calling
