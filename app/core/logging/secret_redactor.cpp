#include "core/logging/secret_redactor.h"

#include <QRegularExpression>

namespace zara {

QString redactSecrets(const QString &text)
{
    constexpr auto ci = QRegularExpression::CaseInsensitiveOption;
    // "Authorization: Bearer abc" keeps its scheme; "Authorization=abc" loses the whole value.
    static const QRegularExpression authorizationWithScheme(
        QStringLiteral(R"((authorization["']?\s*[:=]\s*["']?)(bearer|basic)\s+[^\s"',;&}]+)"), ci);
    static const QRegularExpression authorizationBare(
        QStringLiteral(
            R"((authorization["']?\s*[:=]\s*["']?)(?!bearer\s|basic\s|\*\*\*)[^\s"',;&}]+)"),
        ci);
    static const QRegularExpression credentials(
        QStringLiteral(R"(\b(bearer|basic)\s+(?!\*\*\*)[A-Za-z0-9\-._~+/]+=*)"), ci);
    // A name that holds a secret, then ":" or "=", then the value (quoted or not).
    static const QRegularExpression pair(
        QStringLiteral(R"re(((?:[A-Za-z_]*(?:token|password|passwd|secret)|pwd|api_?key))re"
                       R"re(["']?\s*[:=]\s*)(?:"[^"]*"|'[^']*'|[^\s"',;&}]+))re"),
        ci);

    QString result = text;
    result.replace(authorizationWithScheme, QStringLiteral("\\1\\2 ***"));
    result.replace(authorizationBare, QStringLiteral("\\1***"));
    result.replace(credentials, QStringLiteral("\\1 ***"));
    result.replace(pair, QStringLiteral("\\1***"));
    return result;
}

} // namespace zara
