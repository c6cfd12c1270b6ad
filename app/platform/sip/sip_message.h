#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace zara {

// One SIP message (RFC 3261 section 7): a request or a response, its header fields in wire order
// and its body as bytes. Header names compare case-insensitively and compact forms (RFC 3261
// section 7.3.3) are understood on reading. Serialising always writes a Content-Length that
// counts the bytes of the body.
class SipMessage
{
public:
    struct Header
    {
        QByteArray name;
        QByteArray value;
    };

    static SipMessage request(const QByteArray &method, const QByteArray &requestUri);
    static SipMessage response(int statusCode, const QByteArray &reasonPhrase);

    // Reads one message as carried by one WebSocket frame (RFC 7118 section 5). Answers nothing
    // and fills `error` when the text is not a well-formed SIP message with the mandatory fields.
    static std::optional<SipMessage> parse(const QByteArray &data, QString *error = nullptr);
    QByteArray serialize() const;

    bool isRequest() const { return m_statusCode == 0; }
    bool isResponse() const { return m_statusCode != 0; }
    const QByteArray &method() const { return m_method; }
    const QByteArray &requestUri() const { return m_requestUri; }
    void setRequestUri(const QByteArray &uri) { m_requestUri = uri; }
    int statusCode() const { return m_statusCode; }
    const QByteArray &reasonPhrase() const { return m_reasonPhrase; }

    // The first field of that name (compact forms accepted), or empty.
    QByteArray header(QByteArrayView name) const;
    bool hasHeader(QByteArrayView name) const;
    // Every value of that name, comma-separated lists split into their elements.
    QList<QByteArray> headerValues(QByteArrayView name) const;
    const QList<Header> &headers() const { return m_headers; }
    // Replaces every field of that name with one field.
    void setHeader(const QByteArray &name, const QByteArray &value);
    void addHeader(const QByteArray &name, const QByteArray &value);
    void prependHeader(const QByteArray &name, const QByteArray &value);
    void removeHeader(QByteArrayView name);

    const QByteArray &body() const { return m_body; }
    void setBody(const QByteArray &body, const QByteArray &contentType = {});

    QByteArray callId() const { return header("Call-ID"); }
    quint32 cseqNumber() const;
    QByteArray cseqMethod() const;
    // The branch of the topmost Via.
    QByteArray viaBranch() const;
    QByteArray fromTag() const;
    QByteArray toTag() const;

    // Helpers on header values.
    // Splits a field value at commas outside quotes and angle brackets.
    static QList<QByteArray> splitList(const QByteArray &value);
    // The value of a `;name=value` parameter after the address part, or nullopt when absent
    // (an empty value for a parameter without one).
    static std::optional<QByteArray> parameter(const QByteArray &value, QByteArrayView name);
    // The index of `wanted` at or after `from` outside quoted strings (backslash escapes
    // honoured), or -1.
    static qsizetype indexOutsideQuotes(const QByteArray &value, char wanted, qsizetype from = 0);
    // Lower-case canonical long name of a header name (compact forms expanded).
    static QByteArray canonicalName(QByteArrayView name);

private:
    QByteArray m_method;
    QByteArray m_requestUri;
    int m_statusCode = 0;
    QByteArray m_reasonPhrase;
    QList<Header> m_headers;
    QByteArray m_body;
};

} // namespace zara
