#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace zara {

// One reply of the media stack (or the end of a negotiation) as a signal emitted once, that one
// coroutine waits for. A signal shared by all waiters could reach a waiter twice (each emission
// is queued), resuming it where it no longer waits. Internal to the WebRTC media session.
class WebRtcStepWaiter final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void done(const QByteArray &sdp, const QString &error);
};

} // namespace zara
