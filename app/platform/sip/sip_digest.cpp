/*
 * Answers a Digest challenge with the value of a credentials header. parseChallenge() turns the
 * header text into a Challenge and refuses those that cannot be answered; authorization() then
 * picks the qop, makes sure there is a cnonce, and has response() compute the hash that it writes
 * out beside the same values. The far end repeats the calculation from the written fields, so what
 * is hashed and what is sent must agree.
 */
#include "platform/sip/sip_digest.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace zara {

namespace {

std::optional<QCryptographicHash::Algorithm> hashOf(const QByteArray &algorithm)
{
    // Whole names only (RFC 7616 section 6.1), in any case; no name means MD5.
    const QByteArray name = algorithm.toUpper();
    if (name.isEmpty() || name == "MD5" || name == "MD5-SESS")
        return QCryptographicHash::Md5;
    if (name == "SHA-256" || name == "SHA-256-SESS")
        return QCryptographicHash::Sha256;
    return std::nullopt;
}

QByteArray hex(QCryptographicHash::Algorithm algorithm, const QByteArray &data)
{
    return QCryptographicHash::hash(data, algorithm).toHex();
}

QByteArray quoted(const QByteArray &value)
{
    // Backslashes are doubled first; the other order would double the ones just added before the
    // quotes.
    return '"' + QByteArray(value).replace("\\", "\\\\").replace("\"", "\\\"") + '"';
}

// auth-param list: name=token or name="quoted string", comma separated.
QList<std::pair<QByteArray, QByteArray>> authParams(const QByteArray &text)
{
    // A quoted value is read to its closing quote, so qop="auth,auth-int" stays one parameter
    // although it holds a comma. Names come out in lower case, which lets the caller compare them
    // directly.
    QList<std::pair<QByteArray, QByteArray>> params;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text.at(i) == ',' || text.at(i) == ' ' || text.at(i) == '\t'))
            ++i;
        const qsizetype eq = text.indexOf('=', i);
        if (eq < 0)
            break;
        const QByteArray name = text.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        while (i < text.size() && text.at(i) == ' ')
            ++i;
        QByteArray value;
        if (i < text.size() && text.at(i) == '"') {
            ++i;
            while (i < text.size() && text.at(i) != '"') {
                // The backslash is dropped and the character after it taken as it is, so an
                // escaped quote does not end the value.
                if (text.at(i) == '\\' && i + 1 < text.size())
                    ++i;
                value += text.at(i++);
            }
            // Steps over the closing quote. When the quote was never closed, this moves past the
            // end of the text and the outer loop stops.
            ++i;
        } else {
            const qsizetype comma = text.indexOf(',', i);
            const qsizetype end = comma < 0 ? text.size() : comma;
            value = text.mid(i, end - i).trimmed();
            i = end;
        }
        params.append({name, value});
    }
    return params;
}

} // namespace

std::optional<SipDigest::Challenge> SipDigest::parseChallenge(const QByteArray &headerValue)
{
    const QByteArray value = headerValue.trimmed();
    const qsizetype space = value.indexOf(' ');
    if (space < 0 || value.left(space).compare("Digest", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    Challenge challenge;
    for (const auto &[name, v] : authParams(value.mid(space + 1))) {
        if (name == "realm")
            challenge.realm = v;
        else if (name == "nonce")
            challenge.nonce = v;
        else if (name == "opaque")
            challenge.opaque = v;
        else if (name == "algorithm")
            challenge.algorithm = v;
        else if (name == "stale")
            challenge.stale = v.compare("true", Qt::CaseInsensitive) == 0;
        else if (name == "qop") {
            for (const QByteArray &q : v.split(','))
                if (!q.trimmed().isEmpty())
                    challenge.qop.append(q.trimmed().toLower());
        }
    }
    // Without a nonce there is nothing to answer, and an unknown algorithm is refused here because
    // response() dereferences hashOf() unchecked.
    if (challenge.nonce.isEmpty() || !hashOf(challenge.algorithm))
        return std::nullopt;
    return challenge;
}

QByteArray SipDigest::response(const Challenge &challenge, const Answer &answer,
                               const QByteArray &qop)
{
    const auto algorithm = *hashOf(challenge.algorithm);
    QByteArray ha1 =
        hex(algorithm, answer.username + ':' + challenge.realm + ':' + answer.password);
    // The session variants hash the first result again with both nonces, which ties it to this
    // nonce and cnonce.
    if (challenge.algorithm.toUpper().endsWith("-SESS"))
        ha1 = hex(algorithm, ha1 + ':' + challenge.nonce + ':' + answer.cnonce);
    QByteArray a2 = answer.method + ':' + answer.uri;
    if (qop == "auth-int")
        a2 += ':' + hex(algorithm, answer.body);
    const QByteArray ha2 = hex(algorithm, a2);
    // Without a qop the short form applies: neither the count nor the cnonce enters this last
    // hash.
    if (qop.isEmpty())
        return hex(algorithm, ha1 + ':' + challenge.nonce + ':' + ha2);
    // The count is hashed as eight hexadecimal digits, so 1 becomes 00000001 and 10 becomes
    // 0000000a. authorization() must write it in exactly this form.
    const QByteArray nc = QByteArray::number(answer.nonceCount, 16).rightJustified(8, '0');
    return hex(algorithm, ha1 + ':' + challenge.nonce + ':' + nc + ':' + answer.cnonce + ':' + qop +
                              ':' + ha2);
}

QByteArray SipDigest::authorization(const Challenge &challenge, Answer answer)
{
    QByteArray qop;
    // Plain "auth" wins when both are offered; "auth-int" also hashes the body. If neither is
    // offered, qop stays empty and the short form is used.
    if (challenge.qop.contains("auth"))
        qop = "auth";
    else if (challenge.qop.contains("auth-int"))
        qop = "auth-int";
    // `answer` is a copy, so the cnonce made here reaches both the hash and the header without
    // changing the caller's object.
    if (answer.cnonce.isEmpty())
        answer.cnonce = QByteArray::number(QRandomGenerator::global()->generate64(), 16);

    QByteArray out = "Digest username=" + quoted(answer.username) +
                     ", realm=" + quoted(challenge.realm) + ", nonce=" + quoted(challenge.nonce) +
                     ", uri=" + quoted(answer.uri) +
                     ", response=" + quoted(response(challenge, answer, qop));
    if (!challenge.algorithm.isEmpty())
        out += ", algorithm=" + challenge.algorithm;
    if (!challenge.opaque.isEmpty())
        out += ", opaque=" + quoted(challenge.opaque);
    if (!qop.isEmpty()) {
        out += ", qop=" + qop +
               ", nc=" + QByteArray::number(answer.nonceCount, 16).rightJustified(8, '0') +
               ", cnonce=" + quoted(answer.cnonce);
    }
    return out;
}

} // namespace zara
