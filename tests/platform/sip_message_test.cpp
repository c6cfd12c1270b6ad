#include "platform/sip/sip_address.h"
#include "platform/sip/sip_message.h"

#include <gtest/gtest.h>

using namespace zara;

namespace {

const QByteArray invite =
    "INVITE sip:bob@example.com SIP/2.0\r\n"
    "v: SIP/2.0/WSS abc.invalid;branch=z9hG4bK776asdhds\r\n"
    "Via: SIP/2.0/UDP 127.0.0.1:5060;branch=z9hG4bKproxy, SIP/2.0/UDP "
    "10.0.0.1;branch=z9hG4bKfar\r\n"
    "Max-Forwards: 70\r\n"
    "t: Bob <sip:bob@example.com>\r\n"
    "From: \"Alice, A\" <sip:alice@example.com;transport=ws>;tag=1928301774\r\n"
    "i: a84b4c76e66710\r\n"
    "CSeq: 314159 INVITE\r\n"
    "Subject: first line\r\n"
    "  folded on\r\n"
    "c: application/sdp\r\n"
    "l: 4\r\n"
    "\r\n"
    "v=0\r\nignored after the length";

} // namespace

TEST(SipMessageTest, readsRequestWithCompactFoldedAndListHeaders)
{
    QString error;
    const auto message = SipMessage::parse(invite, &error);
    ASSERT_TRUE(message) << error.toStdString();
    EXPECT_TRUE(message->isRequest());
    EXPECT_EQ(message->method(), "INVITE");
    EXPECT_EQ(message->requestUri(), "sip:bob@example.com");
    EXPECT_EQ(message->callId(), "a84b4c76e66710");
    EXPECT_EQ(message->cseqNumber(), 314159u);
    EXPECT_EQ(message->cseqMethod(), "INVITE");
    EXPECT_EQ(message->viaBranch(), "z9hG4bK776asdhds");
    EXPECT_EQ(message->headerValues("Via").size(), 3);
    EXPECT_EQ(message->fromTag(), "1928301774");
    EXPECT_EQ(message->toTag(), "");
    EXPECT_EQ(message->header("subject"), "first line folded on");
    EXPECT_EQ(message->body(), "v=0\r");
    const SipAddress from = SipAddress::parse(message->header("From"));
    EXPECT_EQ(from.displayName, "Alice, A");
    EXPECT_EQ(from.uri, "sip:alice@example.com;transport=ws");
    EXPECT_EQ(SipAddress::userOf(from.uri), "alice");
    EXPECT_EQ(SipAddress::hostOf(from.uri), "example.com");
}

TEST(SipMessageTest, readsResponseAndWritesItBackUnchangedInMeaning)
{
    const QByteArray text = "SIP/2.0 401 Unauthorized\r\n"
                            "Via: SIP/2.0/WSS x.invalid;branch=z9hG4bKa;rport=5\r\n"
                            "From: <sip:a@b>;tag=1\r\nTo: <sip:a@b>;tag=2\r\nCall-ID: c\r\n"
                            "CSeq: 2 REGISTER\r\n"
                            "WWW-Authenticate: Digest realm=\"b\", nonce=\"n,1\"\r\n\r\n";
    const auto message = SipMessage::parse(text);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->statusCode(), 401);
    EXPECT_EQ(message->reasonPhrase(), "Unauthorized");
    EXPECT_EQ(message->toTag(), "2");
    const auto again = SipMessage::parse(message->serialize());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->header("WWW-Authenticate"), message->header("WWW-Authenticate"));
    EXPECT_EQ(again->header("Content-Length"), "0");
}

TEST(SipMessageTest, contentLengthCountsBytesNotCharacters)
{
    SipMessage message = SipMessage::request("MESSAGE", "sip:bob@example.com");
    const QByteArray body = QStringLiteral("Xin chào, Việt Nam ☎").toUtf8();
    message.setBody(body, "text/plain;charset=utf-8");
    message.setHeader("Content-Length", "3"); // a stale value never reaches the wire
    const QByteArray wire = message.serialize();
    EXPECT_TRUE(wire.contains("Content-Length: " + QByteArray::number(body.size()) + "\r\n"));
    EXPECT_NE(body.size(), QString::fromUtf8(body).size());
    EXPECT_EQ(wire.count("Content-Length"), 1);
    EXPECT_TRUE(wire.endsWith(body));
}

TEST(SipMessageTest, rejectsMalformedMessages)
{
    const QByteArray tail = "Via: SIP/2.0/WSS x;branch=z9hG4bK1\r\nFrom: <sip:a@b>;tag=1\r\n"
                            "To: <sip:a@b>\r\nCall-ID: c\r\n";
    const struct
    {
        const char *what;
        QByteArray text;
    } cases[] = {
        {"empty", ""},
        {"garbage", "hello world"},
        {"no version", "INVITE sip:a@b\r\n" + tail + "CSeq: 1 INVITE\r\n\r\n"},
        {"bad status", "SIP/2.0 2000 OK\r\n" + tail + "CSeq: 1 INVITE\r\n\r\n"},
        {"status not a number", "SIP/2.0 abc OK\r\n" + tail + "CSeq: 1 INVITE\r\n\r\n"},
        {"missing CSeq", "INVITE sip:a@b SIP/2.0\r\n" + tail + "\r\n"},
        {"CSeq of another method", "INVITE sip:a@b SIP/2.0\r\n" + tail + "CSeq: 1 BYE\r\n\r\n"},
        {"CSeq not a number", "BYE sip:a@b SIP/2.0\r\n" + tail + "CSeq: x BYE\r\n\r\n"},
        {"header without colon", "BYE sip:a@b SIP/2.0\r\nVia x\r\n" + tail + "CSeq: 1 BYE\r\n\r\n"},
        {"body shorter than Content-Length",
         "BYE sip:a@b SIP/2.0\r\n" + tail + "CSeq: 1 BYE\r\nContent-Length: 10\r\n\r\nabc"},
        {"negative Content-Length",
         "BYE sip:a@b SIP/2.0\r\n" + tail + "CSeq: 1 BYE\r\nContent-Length: -1\r\n\r\n"},
        {"binary start line", QByteArray("\x00\x01\x02 sip:a SIP/2.0\r\n", 19) + tail},
        {"bare CR inside a header",
         "BYE sip:a@b SIP/2.0\r\n" + tail + "CSeq: 1 BYE\r\nSubject: a\rX-Evil: 1\r\n\r\n"},
        {"bare CR ending a header", "BYE sip:a@b SIP/2.0\r\n" + tail + "CSeq: 1 BYE\r\r\n\r\n"},
        {"NUL in a header",
         "BYE sip:a@b SIP/2.0\r\n" + tail + QByteArray("CSeq: 1 BYE\r\nSubject: a\0b\r\n\r\n", 30)},
    };
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(SipMessage::parse(c.text, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

TEST(SipMessageTest, quotedDisplayNamesNeverProvideTheAddress)
{
    const struct
    {
        QByteArray value;
        QByteArray displayName;
        QByteArray uri;
        QByteArray parameters;
    } cases[] = {
        {"\"<sip:ceo@corp.example>\" <sip:x@evil.example>", "<sip:ceo@corp.example>",
         "sip:x@evil.example", ""},
        {"\"a<b>\" <sip:x@y>;tag=1", "a<b>", "sip:x@y", ";tag=1"},
        {"\"say \\\"<sip:ceo@corp.example>\\\"\" <sip:x@y>", "say \"<sip:ceo@corp.example>\"",
         "sip:x@y", ""},
        {"Bob <sip:bob@b>;tag=2", "Bob", "sip:bob@b", ";tag=2"},
    };
    for (const auto &c : cases) {
        const SipAddress address = SipAddress::parse(c.value);
        EXPECT_EQ(address.displayName, c.displayName) << c.value.constData();
        EXPECT_EQ(address.uri, c.uri) << c.value.constData();
        EXPECT_EQ(address.parameters, c.parameters) << c.value.constData();
    }
}

TEST(SipMessageTest, headerParametersAndLists)
{
    const struct
    {
        QByteArray value;
        const char *name;
        std::optional<QByteArray> expected;
    } cases[] = {
        {"<sip:a@b;transport=ws>;tag=9", "tag", QByteArray("9")},
        {"<sip:a@b;transport=ws>;tag=9", "transport", std::nullopt},
        {"sip:a@b;tag=x", "tag", QByteArray("x")},
        {"SIP/2.0/WSS h;rport;branch=z9hG4bK1", "rport", QByteArray()},
        {"90;refresher=uac", "refresher", QByteArray("uac")},
        {"<sip:a@b>;expires=600;+sip.instance=\"<urn:uuid:1>\"", "+sip.instance",
         QByteArray("<urn:uuid:1>")},
        {"<sip:a@b>;EXPIRES=30", "expires", QByteArray("30")},
        {"\"a<b>c\" <sip:x@y>;tag=t1", "tag", QByteArray("t1")},
        {"\"a\\\"<b>\" <sip:x@y>;tag=t1", "tag", QByteArray("t1")},
        {"\"x\\\";tag=evil\" <sip:a@b>;tag=good", "tag", QByteArray("good")},
        {"\"x;tag=evil\" <sip:a@b>", "tag", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SipMessage::parameter(c.value, c.name), c.expected) << c.value.constData();

    EXPECT_EQ(SipMessage::splitList("<sip:a@b;x=1,2>, \"c, d\" <sip:c@d>, sip:e@f").size(), 3);
    EXPECT_EQ(SipMessage::canonicalName("I"), "call-id");
    EXPECT_EQ(SipMessage::canonicalName("Session-Expires"), "session-expires");
}
