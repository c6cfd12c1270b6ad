#pragma once

#include <QObject>
#include <memory>
#include <qcoro/qcorotask.h>

namespace zara {

// A first-come, first-served turn for coroutines on the UI thread: acquire() completes when
// every earlier holder has released its turn; the turn is released when the returned ticket is
// dropped (also when the waiting coroutine is destroyed before its turn came).
class SerialQueue final
{
public:
    class Gate;
    using Ticket = std::shared_ptr<void>;

    QCoro::Task<Ticket> acquire();

private:
    std::shared_ptr<Gate> m_tail;
};

class SerialQueue::Gate final : public QObject
{
    Q_OBJECT
public:
    bool isOpen() const { return m_open; }
    void open();

Q_SIGNALS:
    void opened();

private:
    bool m_open = false;
};

} // namespace zara
