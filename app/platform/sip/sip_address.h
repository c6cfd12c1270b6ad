#pragma once

#include <QByteArray>

namespace zara {

// A name-addr or addr-spec as in From, To, Contact, Refer-To (RFC 3261 section 20.10): optional
// display name, the URI and the header parameters after it.
struct SipAddress
{
    QByteArray displayName;
    QByteArray uri;
    QByteArray parameters; // ";tag=..;expires=.." as written, may be empty

    static SipAddress parse(const QByteArray &value);
    QByteArray toString() const;

    // Parts of a sip:/sips: URI: "sip:user@host:port;params" gives user and host.
    static QByteArray userOf(const QByteArray &uri);
    static QByteArray hostOf(const QByteArray &uri);
};

} // namespace zara
