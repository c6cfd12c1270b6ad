/*
 * Carries a message to the handler that the linked end holds for its channel and brings the reply
 * back.
 */
#include "platform/channels/binary_messenger.h"

#include <chrono>
#include <qcoro/qcorotimer.h>

namespace zara {

BinaryMessenger::BinaryMessenger(QObject *parent)
    : QObject(parent)
{
}

void BinaryMessenger::link(BinaryMessenger &a, BinaryMessenger &b)
{
    a.m_peer = &b;
    b.m_peer = &a;
}

QCoro::Task<QByteArray> BinaryMessenger::send(QString channel, QByteArray message)
{
    QPointer<BinaryMessenger> self(this);
    // Either end may be destroyed during this wait; the QPointers then read null and the reply is
    // empty.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self || !self->m_peer)
        co_return QByteArray();
    // A copy: the handler may be replaced while this message is being answered.
    const Handler handler = self->m_peer->m_handlers.value(channel);
    if (!handler)
        co_return QByteArray();
    co_return co_await handler(std::move(message));
}

void BinaryMessenger::setMessageHandler(const QString &channel, Handler handler)
{
    // An empty function is never stored, so a channel found in m_handlers has a handler that can
    // be called.
    if (handler)
        m_handlers.insert(channel, std::move(handler));
    else
        m_handlers.remove(channel);
}

bool BinaryMessenger::hasMessageHandler(const QString &channel) const
{
    return m_handlers.contains(channel);
}

} // namespace zara
