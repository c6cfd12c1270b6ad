#pragma once

#include "platform/sip/sip_message.h"

#include <QByteArray>
#include <QList>

namespace zara {

// The state of one dialog (RFC 3261 section 12): its identifiers, the route set, the far end's
// target and both sequence numbers; builds the requests sent inside it.
struct SipDialog
{
    QByteArray callId;
    QByteArray localTag;
    QByteArray remoteTag;
    QByteArray localAddress;  // From of our requests, tag included
    QByteArray remoteAddress; // To of our requests, tag included
    QByteArray remoteTarget;
    QList<QByteArray> routeSet;
    quint32 localSeq = 0;
    quint32 remoteSeq = 0;

    // As the caller, from our INVITE and a 2xx (or a provisional answer with a tag).
    static SipDialog asCaller(const SipMessage &invite, const SipMessage &response);
    // As the callee, from the received INVITE and our tag.
    static SipDialog asCallee(const SipMessage &invite, const QByteArray &localTag);

    // A new request in the dialog with the next local sequence number.
    SipMessage request(const QByteArray &method);
    // The ACK of the 2xx to the INVITE with sequence number `inviteSeq`.
    SipMessage ack(quint32 inviteSeq) const;
    // Takes a new remote target from a target refresh (RFC 3261 section 12.2.1.2).
    void refreshTarget(const SipMessage &message);
    // Whether `request` is inside this dialog.
    bool matches(const SipMessage &request) const;
};

} // namespace zara
