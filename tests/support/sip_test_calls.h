#pragma once

#include "platform/fake_sip_transport.h"
#include "platform/sip/sip_message.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "support/async.h"
#include "support/fake_media_session.h"

#include <QPointer>

namespace zara::test {

// Remembers the last call an agent reported.
struct LastCallRecorder : SipUserAgentListener
{
    void callStateChanged(const std::shared_ptr<SipUaCall> &c, CallSipState) override { call = c; }
    std::shared_ptr<SipUaCall> call;
};

// The far end's INVITE to the account 1001 from `from` (with a display name when `name` is not
// empty), offering audio both ways.
inline SipMessage incomingInvite(const QByteArray &callId, const QByteArray &from,
                                 const QByteArray &name = {})
{
    SipMessage m = SipMessage::request("INVITE", "sip:1001@x.invalid;transport=ws");
    m.addHeader("Via", "SIP/2.0/WSS 127.0.0.1:8443;branch=z9hG4bK" + callId);
    m.addHeader("From", (name.isEmpty() ? QByteArray() : '"' + name + "\" ") + "<sip:" + from +
                            "@pbx.example>;tag=far");
    m.addHeader("To", "<sip:1001@pbx.example>");
    m.addHeader("Call-ID", callId);
    m.addHeader("CSeq", "1 INVITE");
    m.addHeader("Contact", "<sip:" + from + "@127.0.0.1:5070>");
    m.setBody(FakeMediaSession::sdp(SipMediaDirection::sendrecv), "application/sdp");
    return m;
}

// The far end's ACK to our 200 for its INVITE.
inline SipMessage ackFor(const SipMessage &ok)
{
    SipMessage ack = SipMessage::request("ACK", "sip:1001@127.0.0.1");
    ack.addHeader("Via", "SIP/2.0/WSS 127.0.0.1:8443;branch=z9hG4bKack");
    ack.addHeader("From", ok.header("From"));
    ack.addHeader("To", ok.header("To"));
    ack.addHeader("Call-ID", ok.header("Call-ID"));
    ack.addHeader("CSeq", "1 ACK");
    return ack;
}

// The account 1001 on pbx.example: a started user agent over the in-memory transport with fake
// media, and the last call it reported. Test fixtures inherit it.
class SipAgentBed
{
public:
    SipAgentBed()
    {
        agent.addListener(&recorder);
        SipUserAgentSettings s;
        s.webSocketUrl = QUrl(QStringLiteral("wss://pbx.example/ws"));
        s.sipUri = QStringLiteral("sip:1001@pbx.example");
        await(agent.start(s));
        waitUntil([&] { return transport && transport->isOpen(); });
    }
    // The agent reports the end of its calls while it goes; the recorder is gone by then.
    ~SipAgentBed() { agent.removeListener(&recorder); }

    // The far end calls from `from` (with the display name `name` when not empty).
    std::shared_ptr<SipUaCall> ring(const QByteArray &callId, const QByteArray &from,
                                    const QByteArray &name = {})
    {
        recorder.call.reset();
        transport->deliver(incomingInvite(callId, from, name));
        waitUntil([&] { return recorder.call != nullptr; });
        return recorder.call;
    }

    // The far end acknowledges the last 200 we sent.
    bool acknowledge()
    {
        if (!waitUntil([&] { return transport->lastResponse(200).has_value(); }))
            return false;
        transport->deliver(ackFor(*transport->lastResponse(200)));
        return true;
    }

    std::shared_ptr<FakeMediaLog> media = std::make_shared<FakeMediaLog>();
    QPointer<FakeSipTransport> transport;
    SipUserAgent agent{fakeMediaFactory(media), [this](const SipUserAgentSettings &) {
                           auto t = std::make_unique<FakeSipTransport>();
                           transport = t.get();
                           return t;
                       }};
    LastCallRecorder recorder;
};

} // namespace zara::test
