/*
 * Builds a dialog's state from the INVITE that opened it, seen from either end, and then makes and
 * recognises the requests inside it. Both factories sort the headers into local and remote, so
 * request(), ack() and matches() need not know who called. request() advances the local sequence
 * number; ack() leaves it alone.
 */
#include "platform/sip/sip_dialog.h"

#include "platform/sip/sip_address.h"

#include <algorithm>

namespace zara {

SipDialog SipDialog::asCaller(const SipMessage &invite, const SipMessage &response)
{
    SipDialog dialog;
    dialog.callId = invite.callId();
    dialog.localTag = invite.fromTag();
    dialog.remoteTag = response.toTag();
    dialog.localAddress = invite.header("From");
    dialog.remoteAddress = response.header("To");
    dialog.remoteTarget = SipAddress::parse(response.header("Contact")).uri;
    // Without a Contact in the response, requests keep going where the INVITE went.
    if (dialog.remoteTarget.isEmpty())
        dialog.remoteTarget = invite.requestUri();
    dialog.routeSet = response.headerValues("Record-Route");
    // Each proxy puts its Record-Route on top, so the caller reads them farthest first. A call
    // through P1 and then P2 lists P2, P1; reversed, the route starts at P1. The callee already
    // has its nearest proxy first and keeps the order.
    std::reverse(dialog.routeSet.begin(), dialog.routeSet.end());
    // The INVITE used this number, so after an INVITE with CSeq 1 the next request carries 2.
    dialog.localSeq = invite.cseqNumber();
    return dialog;
}

SipDialog SipDialog::asCallee(const SipMessage &invite, const QByteArray &localTag)
{
    SipDialog dialog;
    dialog.callId = invite.callId();
    dialog.localTag = localTag;
    dialog.remoteTag = invite.fromTag();
    dialog.localAddress = invite.header("To");
    // The first INVITE has no To tag yet; ours is added because this address becomes the From of
    // our requests.
    if (invite.toTag().isEmpty())
        dialog.localAddress += ";tag=" + localTag;
    dialog.remoteAddress = invite.header("From");
    dialog.remoteTarget = SipAddress::parse(invite.header("Contact")).uri;
    dialog.routeSet = invite.headerValues("Record-Route");
    dialog.remoteSeq = invite.cseqNumber();
    return dialog;
}

SipMessage SipDialog::request(const QByteArray &method)
{
    SipMessage message = SipMessage::request(method, remoteTarget);
    for (const QByteArray &route : routeSet)
        message.addHeader("Route", route);
    message.addHeader("From", localAddress);
    message.addHeader("To", remoteAddress);
    message.addHeader("Call-ID", callId);
    message.addHeader("CSeq", QByteArray::number(++localSeq) + ' ' + method);
    return message;
}

SipMessage SipDialog::ack(quint32 inviteSeq) const
{
    SipMessage message = SipMessage::request("ACK", remoteTarget);
    for (const QByteArray &route : routeSet)
        message.addHeader("Route", route);
    message.addHeader("From", localAddress);
    message.addHeader("To", remoteAddress);
    message.addHeader("Call-ID", callId);
    // An ACK repeats the number of its INVITE, even when other requests have raised localSeq
    // since.
    message.addHeader("CSeq", QByteArray::number(inviteSeq) + " ACK");
    message.addHeader("Max-Forwards", "70");
    return message;
}

void SipDialog::refreshTarget(const SipMessage &message)
{
    const QByteArray target = SipAddress::parse(message.header("Contact")).uri;
    if (!target.isEmpty())
        remoteTarget = target;
}

bool SipDialog::matches(const SipMessage &request) const
{
    // An incoming request is written from the far end's view: its To tag is ours and its From tag
    // is theirs.
    return request.callId() == callId && request.toTag() == localTag &&
           request.fromTag() == remoteTag;
}

} // namespace zara
