#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace zara {

// One end of the in-process connection between the application and its host. A message sent
// on a channel from one end reaches the handler that the OTHER end registered for that channel,
// on a later turn of the event loop (never inside the sender's call), and the handler's reply
// comes back to the sender. An empty reply means nobody answered: no handler is registered for
// the channel, or the handler does not know the message.
//
// Handlers belong to the end, not to the channel objects that register them: a handler stays
// until it is replaced or removed.
class BinaryMessenger final : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<QCoro::Task<QByteArray>(QByteArray message)>;

    explicit BinaryMessenger(QObject *parent = nullptr);

    // Joins two ends so that each delivers to the other.
    static void link(BinaryMessenger &a, BinaryMessenger &b);

    QCoro::Task<QByteArray> send(QString channel, QByteArray message);

    // Registers the handler for messages that the other end sends on channel; an empty handler
    // removes it.
    void setMessageHandler(const QString &channel, Handler handler);
    bool hasMessageHandler(const QString &channel) const;

private:
    QPointer<BinaryMessenger> m_peer;
    QHash<QString, Handler> m_handlers;
};

} // namespace zara
