#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

namespace zara {

// HTTP digest authentication as SIP uses it (RFC 3261 section 22, RFC 2617, RFC 7616 for
// SHA-256): reads a WWW-Authenticate / Proxy-Authenticate challenge and answers it.
class SipDigest
{
public:
    struct Challenge
    {
        QByteArray realm;
        QByteArray nonce;
        QByteArray opaque;
        QByteArray algorithm; // as sent; empty means MD5
        QList<QByteArray> qop;
        bool stale = false;
    };

    struct Answer
    {
        QByteArray username;
        QByteArray password;
        QByteArray method;
        QByteArray uri;
        QByteArray body;   // for qop=auth-int
        QByteArray cnonce; // generated when empty
        quint32 nonceCount = 1;
    };

    // Answers nullopt for a scheme other than Digest, a missing nonce or an algorithm this
    // agent cannot compute.
    static std::optional<Challenge> parseChallenge(const QByteArray &headerValue);
    // The value of the Authorization / Proxy-Authorization field.
    static QByteArray authorization(const Challenge &challenge, Answer answer);
    // The bare response hash (lower-case hex); `qop` empty for the RFC 2069 form.
    static QByteArray response(const Challenge &challenge, const Answer &answer,
                               const QByteArray &qop);
};

} // namespace zara
