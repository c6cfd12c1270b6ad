#include "platform/http/serial_queue.h"

#include <qcoro/qcorosignal.h>

namespace zara {

namespace {

// Opens its gate when dropped, but never before the gate ahead of it opened, so that a turn
// abandoned while waiting does not let the next one overtake the current holder.
struct TurnGuard
{
    std::shared_ptr<SerialQueue::Gate> mine;
    std::shared_ptr<SerialQueue::Gate> ahead;

    ~TurnGuard()
    {
        if (ahead && !ahead->isOpen()) {
            auto gate = mine;
            QObject::connect(ahead.get(), &SerialQueue::Gate::opened, gate.get(),
                             [gate] { gate->open(); });
        } else {
            mine->open();
        }
    }
};

} // namespace

void SerialQueue::Gate::open()
{
    if (m_open)
        return;
    m_open = true;
    Q_EMIT opened();
}

QCoro::Task<SerialQueue::Ticket> SerialQueue::acquire()
{
    auto guard = std::make_shared<TurnGuard>();
    guard->mine = std::make_shared<Gate>();
    guard->ahead = std::exchange(m_tail, guard->mine);
    if (guard->ahead && !guard->ahead->isOpen())
        co_await qCoro(guard->ahead.get(), &Gate::opened);
    guard->ahead.reset();
    co_return guard;
}

} // namespace zara
