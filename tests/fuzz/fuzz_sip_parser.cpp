// SIP messages of any content: a message the parser takes writes out to text that reads back to
// the same message (start line, header fields in order, body); its head never held a NUL or a
// bare CR. The addresses of its From, To, Contact and Refer-To fields never take their URI from
// inside a quoted display name, and the header helpers answer for every field.
#include "fuzz_check.h"
#include "platform/sip/sip_address.h"
#include "platform/sip/sip_message.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

namespace {

using zara::SipAddress;
using zara::SipMessage;

// The end of a quoted string that value starts with (backslash escapes honoured), or -1.
qsizetype closingQuote(const QByteArray &value)
{
    if (!value.startsWith('"'))
        return -1;
    for (qsizetype i = 1; i < value.size(); ++i) {
        if (value[i] == '\\')
            ++i;
        else if (value[i] == '"')
            return i;
    }
    return -1;
}

void checkAddress(const QByteArray &field)
{
    const SipAddress address = SipAddress::parse(field);
    (void)SipAddress::userOf(address.uri);
    (void)SipAddress::hostOf(address.uri);
    const QByteArray value = field.trimmed();
    const qsizetype quoteEnd = closingQuote(value);
    const qsizetype open = SipMessage::indexOutsideQuotes(value, '<');
    if (quoteEnd < 0 || open < 0 || value.indexOf('>', open + 1) < 0 || address.uri.isEmpty())
        return;
    // A name-addr after a quoted display name: its URI is written after the name, never only
    // inside it.
    FUZZ_CHECK(value.indexOf(address.uri, quoteEnd + 1) >= 0,
               "the address's URI comes from inside the quoted display name");
}

bool sameMessage(const SipMessage &a, const SipMessage &b)
{
    if (a.isRequest() != b.isRequest() || a.method() != b.method() ||
        a.requestUri() != b.requestUri() || a.statusCode() != b.statusCode() ||
        a.reasonPhrase() != b.reasonPhrase() || a.body() != b.body())
        return false;
    QList<SipMessage::Header> left;
    QList<SipMessage::Header> right;
    for (const auto &h : a.headers()) {
        if (SipMessage::canonicalName(h.name) != "content-length")
            left.append(h);
    }
    for (const auto &h : b.headers()) {
        if (SipMessage::canonicalName(h.name) != "content-length")
            right.append(h);
    }
    if (left.size() != right.size())
        return false;
    for (qsizetype i = 0; i < left.size(); ++i) {
        if (left[i].name != right[i].name || left[i].value != right[i].value)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const auto message = SipMessage::parse(text, &error);
    if (!message) {
        FUZZ_CHECK(!error.isEmpty(), "a refused message has no reason");
        return 0;
    }
    FUZZ_CHECK(error.isEmpty(), "a message was taken with an error");

    const QByteArray written = message->serialize();
    const qsizetype headEnd = written.indexOf("\r\n\r\n");
    FUZZ_CHECK(headEnd >= 0, "a written message has no end of head");
    const QByteArray head = written.left(headEnd);
    FUZZ_CHECK(!head.contains('\0'), "a written head holds a NUL");
    FUZZ_CHECK(head.count('\r') == head.count("\r\n"), "a written head holds a bare CR");
    const auto again = SipMessage::parse(written);
    FUZZ_CHECK(again.has_value(), "a written message does not read back");
    FUZZ_CHECK(sameMessage(*message, *again), "a written message reads back different");

    (void)message->cseqNumber();
    (void)message->cseqMethod();
    (void)message->viaBranch();
    (void)message->fromTag();
    (void)message->toTag();
    for (const char *name : {"From", "To", "Contact", "Refer-To"}) {
        for (const QByteArray &value : message->headerValues(name)) {
            checkAddress(value);
            (void)SipMessage::parameter(value, "tag");
        }
    }
    return 0;
}
