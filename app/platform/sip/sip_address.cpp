/*
 * Splits an address header value into display name, URI and header parameters, and joins the three
 * again. parse() fills a SipAddress that toString() writes back, while userOf() and hostOf() cut a
 * bare URI such as the one parse() leaves in `uri`. None of them reports an error to the caller.
 */
#include "platform/sip/sip_address.h"

#include "platform/sip/sip_message.h"

namespace zara {

SipAddress SipAddress::parse(const QByteArray &text)
{
    SipAddress address;
    const QByteArray value = text.trimmed();
    // A quoted display name may itself hold '<' or a whole URI; only a '<' outside it opens the
    // address.
    const qsizetype open = SipMessage::indexOutsideQuotes(value, '<');
    const qsizetype close = value.indexOf('>', open + 1);
    if (open >= 0 && close > open) {
        QByteArray name = value.left(open).trimmed();
        if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
            name = name.mid(1, name.size() - 2).replace("\\\"", "\"");
        address.displayName = name;
        address.uri = value.mid(open + 1, close - open - 1).trimmed();
        address.parameters = value.mid(close + 1).trimmed();
    } else {
        // addr-spec: every ';' parameter belongs to the header (RFC 3261 section 20.10).
        const qsizetype semi = value.indexOf(';');
        address.uri = semi < 0 ? value : value.left(semi).trimmed();
        address.parameters = semi < 0 ? QByteArray() : value.mid(semi);
    }
    return address;
}

QByteArray SipAddress::toString() const
{
    QByteArray out;
    if (!displayName.isEmpty())
        out += '"' + QByteArray(displayName).replace("\"", "\\\"") + "\" ";
    // The brackets are written even without a name, so that the URI's own ';' parameters do not
    // read as header parameters.
    out += '<' + uri + '>' + parameters;
    return out;
}

QByteArray SipAddress::userOf(const QByteArray &uri)
{
    const qsizetype colon = uri.indexOf(':');
    const qsizetype at = uri.indexOf('@');
    if (colon < 0 || at < colon)
        return {};
    return uri.mid(colon + 1, at - colon - 1);
}

QByteArray SipAddress::hostOf(const QByteArray &uri)
{
    const qsizetype colon = uri.indexOf(':');
    const qsizetype at = uri.indexOf('@');
    qsizetype start = at >= 0 ? at + 1 : colon + 1;
    QByteArray rest = uri.mid(start);
    for (char stop : {';', '?', '>'}) {
        const qsizetype i = rest.indexOf(stop);
        if (i >= 0)
            rest.truncate(i);
    }
    // An IPv6 host holds colons itself, so it ends at ']' before the port is looked for:
    // "[::1]:5060" gives "[::1]".
    if (rest.startsWith('[')) {
        const qsizetype end = rest.indexOf(']');
        return end < 0 ? rest : rest.left(end + 1);
    }
    const qsizetype port = rest.indexOf(':');
    return port < 0 ? rest : rest.left(port);
}

} // namespace zara
