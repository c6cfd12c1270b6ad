#include "platform/secret_redactor.h"

#include <QRegularExpression>

namespace zara {

QString redactSecrets(const QString &text)
{
    constexpr auto ci = QRegularExpression::CaseInsensitiveOption;
    // Secrets reach a log in plain text, inside JSON, inside JSON that was itself put into a JSON
    // text (quotes escaped by backslashes) and percent-encoded in addresses and form bodies; the
    // pieces below accept each of these forms.
    // A quote around a name or a value: plain, backslash-escaped or percent-encoded.
    static const QString quote = QStringLiteral(R"((?:\\*["']|%2[27]))");
    // The sign between a name and its value: ":" or "=", plain or percent-encoded.
    static const QString separator = QStringLiteral(R"((?:\s|%20)*(?:[:=]|%3[ad])(?:\s|%20)*)");
    // The space after "Bearer" or "Basic": plain, percent-encoded or the "+" of a form body.
    static const QString space = QStringLiteral(R"((?:\s|%20|\+)+)");
    // An unquoted value: up to a space, a quote, a backslash or a list separator (percent-encoded
    // quotes, commas and ampersands included).
    static const QString bareValue =
        QStringLiteral(R"((?:%(?!2[27c6])[0-9a-f]{2}|[^\s"'\\,;&}%])+)");
    // A quoted value: in plain, single, backslash-escaped or percent-encoded quotes.
    static const QString quotedValue =
        QStringLiteral(R"((?:"[^"]*"|'[^']*'|\\+"(?:(?!\\+").)*\\+"|%22(?:(?!%22).)*%22))");

    // "Authorization: Bearer abc" keeps its scheme; "Authorization=abc" loses the whole value.
    static const QRegularExpression authorizationWithScheme(
        QStringLiteral("(authorization") + quote + u'?' + separator + quote +
            QStringLiteral("?)(bearer|basic)") + space + bareValue,
        ci);
    static const QRegularExpression authorizationBare(
        QStringLiteral("(authorization") + quote + u'?' + separator + quote +
            QStringLiteral("?)(?!(?:bearer|basic)") + space + QStringLiteral(R"(|\*\*\*))") +
            bareValue,
        ci);
    static const QRegularExpression credentials(
        QStringLiteral(R"(\b(bearer|basic))") + space +
            QStringLiteral(R"((?!\*\*\*)[A-Za-z0-9\-._~+/%]+=*)"),
        ci);
    // A name that holds a secret, then ":" or "=", then the value.
    static const QRegularExpression pair(
        QStringLiteral(R"(((?:[A-Za-z_]*(?:token|password|passwd|secret)|pwd|api_?key))") + quote +
            u'?' + separator + QStringLiteral(")(?:") + quotedValue + u'|' + bareValue + u')',
        ci);
    // The password in an address's user information ("https://agent:pw@host"), also encoded.
    static const QRegularExpression userInfo(
        QStringLiteral(R"(((?:://|%3a%2f%2f)(?:%(?!3a|40)[0-9a-f]{2}|[^\s/@:%"'<>\\])*(?::|%3a)))"
                       R"([^\s/@"'<>\\]*?(@|%40))"),
        ci);

    QString result = text;
    result.replace(userInfo, QStringLiteral("\\1***\\2"));
    result.replace(authorizationWithScheme, QStringLiteral("\\1\\2 ***"));
    result.replace(authorizationBare, QStringLiteral("\\1***"));
    result.replace(credentials, QStringLiteral("\\1 ***"));
    result.replace(pair, QStringLiteral("\\1***"));
    return result;
}

} // namespace zara
