/*
 * Turns the bytes of one SIP message into a start line, an ordered list of header fields and a
 * body, and writes them back. parse() refuses a malformed head with a text for the caller, so code
 * behind it can rely on the mandatory fields being there. Header lookups go through
 * canonicalName(), which makes "v", "VIA" and "Via" the same field while the list keeps the
 * spelling it was given. The tag, branch and CSeq getters read the header list anew on each call,
 * using splitList() and parameter(), so they follow later header changes.
 */
#include "platform/sip/sip_message.h"

#include <QObject>

namespace zara {

namespace {

// The letters are lower case because canonicalName() lowers a name before it searches the table.
struct CompactForm
{
    char letter;
    const char *name;
};

// RFC 3261 section 7.3.3 and the registries of RFC 3515 and RFC 4028.
constexpr CompactForm compactForms[] = {
    {'i', "call-id"},
    {'m', "contact"},
    {'e', "content-encoding"},
    {'l', "content-length"},
    {'c', "content-type"},
    {'f', "from"},
    {'s', "subject"},
    {'k', "supported"},
    {'t', "to"},
    {'v', "via"},
    {'r', "refer-to"},
    {'o', "event"},
    {'x', "session-expires"},
    {'b', "referred-by"},
    {'u', "allow-events"},
};

// parse() applies this to the method and to header names, so a space or control character inside
// one of them refuses the message.
bool isTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           QByteArrayView("-.!%*_+`'~").contains(c);
}

// `error` may be null when the caller does not want the text.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// "I" becomes "i" and then "call-id". A single letter that is not in the table stays as it is, so
// it still matches itself.
QByteArray SipMessage::canonicalName(QByteArrayView name)
{
    QByteArray lower = name.trimmed().toByteArray().toLower();
    if (lower.size() == 1) {
        for (const auto &form : compactForms) {
            if (form.letter == lower.at(0))
                return form.name;
        }
    }
    return lower;
}

// The status code stays 0, which is what marks the message as a request for isRequest().
SipMessage SipMessage::request(const QByteArray &method, const QByteArray &requestUri)
{
    SipMessage message;
    message.m_method = method;
    message.m_requestUri = requestUri;
    return message;
}

// `statusCode` must not be 0, or the message would count as a request and be serialised as one.
SipMessage SipMessage::response(int statusCode, const QByteArray &reasonPhrase)
{
    SipMessage message;
    message.m_statusCode = statusCode;
    message.m_reasonPhrase = reasonPhrase;
    return message;
}

std::optional<SipMessage> SipMessage::parse(const QByteArray &data, QString *error)
{
    // The head ends at the first empty line. CRLF is tried first, bare LF second; bodyStart skips
    // the four or two bytes of the separator.
    qsizetype headEnd = data.indexOf("\r\n\r\n");
    qsizetype bodyStart = headEnd + 4;
    if (headEnd < 0) {
        headEnd = data.indexOf("\n\n");
        bodyStart = headEnd + 2;
    }
    if (headEnd < 0) {
        // A message without a body may end right after its last header line.
        headEnd = data.size();
        bodyStart = data.size();
    }
    const QByteArray head = data.left(headEnd);
    if (head.contains('\0')) {
        fail(error, QStringLiteral("NUL in the message head"));
        return std::nullopt;
    }
    // A CR only ever ends a line together with its LF; a bare one could split a header in two
    // for another reader.
    for (qsizetype cr = head.indexOf('\r'); cr >= 0; cr = head.indexOf('\r', cr + 1)) {
        // The next byte is looked up in `data`, not in `head`: when "\r\n\n" ends the head, the
        // last CR is inside `head` but its LF is just past it.
        if (cr + 1 >= data.size() || data.at(cr + 1) != '\n') {
            fail(error, QStringLiteral("bare CR in the message head"));
            return std::nullopt;
        }
    }
    QList<QByteArray> lines;
    for (QByteArray line : head.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // A line that starts with a space or tab continues the header before it and is joined to
        // it with one space. Directly after the start line there is no header to continue.
        if (!lines.isEmpty() && !line.isEmpty() && (line.at(0) == ' ' || line.at(0) == '\t')) {
            if (lines.size() == 1) {
                fail(error, QStringLiteral("continuation line after the start line"));
                return std::nullopt;
            }
            lines.last() += ' ' + line.trimmed(); // folded header (RFC 3261 section 7.3.1)
        } else {
            lines.append(line);
        }
    }
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    if (lines.isEmpty()) {
        fail(error, QStringLiteral("empty message"));
        return std::nullopt;
    }

    SipMessage message;
    const QList<QByteArray> start = lines.first().split(' ');
    if (lines.first().startsWith("SIP/2.0 ")) {
        bool ok = false;
        const int code = start.value(1).toInt(&ok);
        // The length check refuses forms that toInt() would accept, such as "0200".
        if (!ok || start.value(1).size() != 3 || code < 100 || code > 699) {
            fail(error, QStringLiteral("bad status line"));
            return std::nullopt;
        }
        message.m_statusCode = code;
        // "SIP/2.0 " takes 8 characters, the code 3 and the space after it 1, so the reason starts
        // at 12. It may contain spaces, and it is empty when the line ends after the code.
        message.m_reasonPhrase = lines.first().mid(12);
    } else {
        if (start.size() != 3 || start.at(2) != "SIP/2.0" || start.at(0).isEmpty() ||
            start.at(1).isEmpty() ||
            !std::all_of(start.at(0).begin(), start.at(0).end(), isTokenChar)) {
            fail(error, QStringLiteral("bad request line"));
            return std::nullopt;
        }
        message.m_method = start.at(0);
        message.m_requestUri = start.at(1);
    }

    // Folded lines are already joined and leading blank lines removed, so the number in an error
    // text counts logical lines, with 1 for the first header.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            fail(error, QStringLiteral("bad header line %1").arg(i));
            return std::nullopt;
        }
        const QByteArray name = line.left(colon).trimmed();
        if (name.isEmpty() || !std::all_of(name.begin(), name.end(), isTokenChar)) {
            fail(error, QStringLiteral("bad header name at line %1").arg(i));
            return std::nullopt;
        }
        // The split is at the first colon, so later colons, as in "sip:a@b:5060", stay in the
        // value.
        message.m_headers.append({name, line.mid(colon + 1).trimmed()});
    }

    for (const char *mandatory : {"via", "from", "to", "call-id", "cseq"}) {
        if (!message.hasHeader(mandatory)) {
            fail(error, QStringLiteral("missing %1").arg(QString::fromLatin1(mandatory)));
            return std::nullopt;
        }
    }
    // "314159 INVITE" must give exactly a number that fits 32 bits and a method. For a request the
    // method has to repeat the one of the start line, except that ACK and CANCEL are not compared.
    const QList<QByteArray> cseq = message.header("CSeq").simplified().split(' ');
    bool cseqOk = false;
    cseq.value(0).toUInt(&cseqOk);
    if (cseq.size() != 2 || !cseqOk ||
        (message.isRequest() && cseq.at(1) != message.m_method && message.m_method != "ACK" &&
         message.m_method != "CANCEL")) {
        fail(error, QStringLiteral("bad CSeq"));
        return std::nullopt;
    }

    // Without a Content-Length the body is all that follows the head. A smaller length cuts the
    // surplus off, a larger one means that bytes are lacking and refuses the message.
    QByteArray body = data.mid(bodyStart);
    if (message.hasHeader("Content-Length")) {
        bool ok = false;
        const qlonglong length = message.header("Content-Length").toLongLong(&ok);
        if (!ok || length < 0 || length > body.size()) {
            fail(error, QStringLiteral("Content-Length does not match the body"));
            return std::nullopt;
        }
        body.truncate(length);
    }
    message.m_body = body;
    return message;
}

QByteArray SipMessage::serialize() const
{
    QByteArray out;
    out.reserve(512 + m_body.size());
    if (isRequest())
        out += m_method + ' ' + m_requestUri + " SIP/2.0\r\n";
    else
        out += "SIP/2.0 " + QByteArray::number(m_statusCode) + ' ' + m_reasonPhrase + "\r\n";
    for (const Header &h : m_headers) {
        // A stored length, also in its compact form "l", is left out, because the line after the
        // loop writes the real one. Two differing lengths would make the message ambiguous.
        if (canonicalName(h.name) == "content-length")
            continue;
        out += h.name + ": " + h.value + "\r\n";
    }
    out += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n";
    out += m_body;
    return out;
}

// An absent field and a field with an empty value look the same here; hasHeader() tells them
// apart.
QByteArray SipMessage::header(QByteArrayView name) const
{
    const QByteArray wanted = canonicalName(name);
    for (const Header &h : m_headers) {
        if (canonicalName(h.name) == wanted)
            return h.value;
    }
    return {};
}

bool SipMessage::hasHeader(QByteArrayView name) const
{
    const QByteArray wanted = canonicalName(name);
    return std::any_of(m_headers.begin(), m_headers.end(),
                       [&](const Header &h) { return canonicalName(h.name) == wanted; });
}

// Two Via fields and one Via field with a comma give the same list, in wire order. A field whose
// commas are plain text, such as Date, has to be read with header() instead.
QList<QByteArray> SipMessage::headerValues(QByteArrayView name) const
{
    const QByteArray wanted = canonicalName(name);
    QList<QByteArray> values;
    for (const Header &h : m_headers) {
        if (canonicalName(h.name) == wanted)
            values += splitList(h.value);
    }
    return values;
}

void SipMessage::setHeader(const QByteArray &name, const QByteArray &value)
{
    const QByteArray wanted = canonicalName(name);
    for (qsizetype i = 0; i < m_headers.size(); ++i) {
        if (canonicalName(m_headers[i].name) == wanted) {
            // The new field takes the place of the first match, so the order of the others is
            // kept. Duplicates are removed from the back, so that a removal does not shift an
            // index still to be visited.
            m_headers[i] = {name, value};
            for (qsizetype j = m_headers.size() - 1; j > i; --j) {
                if (canonicalName(m_headers[j].name) == wanted)
                    m_headers.removeAt(j);
            }
            return;
        }
    }
    m_headers.append({name, value});
}

void SipMessage::addHeader(const QByteArray &name, const QByteArray &value)
{
    m_headers.append({name, value});
}

// Puts the field above those already there. Via needs this, since the topmost one tells where the
// response goes.
void SipMessage::prependHeader(const QByteArray &name, const QByteArray &value)
{
    m_headers.prepend({name, value});
}

void SipMessage::removeHeader(QByteArrayView name)
{
    const QByteArray wanted = canonicalName(name);
    m_headers.removeIf([&](const Header &h) { return canonicalName(h.name) == wanted; });
}

// An empty body without a type also drops Content-Type. A non-empty body without a type keeps the
// Content-Type already set.
void SipMessage::setBody(const QByteArray &body, const QByteArray &contentType)
{
    m_body = body;
    if (!contentType.isEmpty())
        setHeader("Content-Type", contentType);
    else if (body.isEmpty())
        removeHeader("Content-Type");
}

// Gives 0 when there is no readable CSeq, which can happen for a message built here but not for a
// parsed one.
quint32 SipMessage::cseqNumber() const
{
    return header("CSeq").simplified().split(' ').value(0).toUInt();
}

QByteArray SipMessage::cseqMethod() const
{
    return header("CSeq").simplified().split(' ').value(1);
}

// The Via list is split first, since several hops may share one field and parameter() expects a
// single element.
QByteArray SipMessage::viaBranch() const
{
    const QList<QByteArray> vias = headerValues("Via");
    if (vias.isEmpty())
        return {};
    return parameter(vias.first(), "branch").value_or(QByteArray());
}

QByteArray SipMessage::fromTag() const
{
    return parameter(header("From"), "tag").value_or(QByteArray());
}

QByteArray SipMessage::toTag() const
{
    return parameter(header("To"), "tag").value_or(QByteArray());
}

// The value a, "b,c", <d,e> gives three elements: commas count only outside quotes and at angle
// depth 0. A stray '>' is ignored, so the depth cannot drop below 0.
QList<QByteArray> SipMessage::splitList(const QByteArray &value)
{
    QList<QByteArray> parts;
    bool quoted = false;
    int angle = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (c == '"' && (i == 0 || value.at(i - 1) != '\\'))
            quoted = !quoted;
        else if (!quoted && c == '<')
            ++angle;
        else if (!quoted && c == '>' && angle > 0)
            --angle;
        else if (!quoted && angle == 0 && c == ',') {
            parts.append(value.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    // An empty value gives an empty list, but "a," gives "a" and an empty element.
    const QByteArray last = value.mid(start).trimmed();
    if (!last.isEmpty() || !parts.isEmpty())
        parts.append(last);
    return parts;
}

std::optional<QByteArray> SipMessage::parameter(const QByteArray &value, QByteArrayView name)
{
    // Parameters start after the closing '>' of a name-addr, else after the first ';'.
    // A display name is a quoted string, so '<' and ';' inside it count for nothing.
    qsizetype from = 0;
    const qsizetype open = indexOutsideQuotes(value, '<');
    const qsizetype semi = indexOutsideQuotes(value, ';');
    // A ';' inside the angle brackets belongs to the URI. In "<sip:a@b;x=1>;tag=7" the scan starts
    // behind '>', so "tag" is found and "x" is not.
    if (open >= 0 && (semi < 0 || open < semi)) {
        const qsizetype close = value.indexOf('>', open);
        if (close >= 0)
            from = close + 1;
    }
    QList<QByteArray> params;
    qsizetype start = -1;
    // Each pass closes the parameter begun by the previous ';', and the text before the first ';'
    // is skipped. For "<sip:a@b>;tag=7" `from` is 9, the first pass sets start to 10, and the
    // second finds no ';' and takes the 5 characters up to the end at 15.
    for (qsizetype i = from; i <= value.size(); ++i) {
        i = indexOutsideQuotes(value, ';', i);
        if (i < 0)
            i = value.size();
        if (start >= 0)
            params.append(value.mid(start, i - start).trimmed());
        start = i + 1;
    }
    // Header field parameters split by ',' are not parameters of this element.
    for (const QByteArray &p : params) {
        const qsizetype eq = p.indexOf('=');
        const QByteArray key = (eq < 0 ? p : p.left(eq)).trimmed();
        if (key.compare(name.toByteArray(), Qt::CaseInsensitive) == 0) {
            QByteArray v = eq < 0 ? QByteArray() : p.mid(eq + 1).trimmed();
            // The outer quotes are removed; backslash escapes between them stay as they are.
            if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"'))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return std::nullopt;
}

// The scan assumes that `from` is itself outside quotes. After an opening quote that is not closed
// nothing matches, and the result is -1.
qsizetype SipMessage::indexOutsideQuotes(const QByteArray &value, char wanted, qsizetype from)
{
    bool quoted = false;
    for (qsizetype i = std::max<qsizetype>(from, 0); i < value.size(); ++i) {
        const char c = value.at(i);
        if (quoted && c == '\\')
            ++i; // quoted-pair
        else if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == wanted)
            return i;
    }
    return -1;
}

} // namespace zara
