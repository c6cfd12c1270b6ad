/*
 * Work waits in a queue until an event filter on the application sees a widget paint or the
 * fallback timer fires. Both lead to arrive(), which acts once and leaves runPending() to the next
 * turn of the event loop. From then on then() runs work directly and no longer queues it.
 */
#include "platform/widgets/first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace zara {

FirstFrame::FirstFrame(std::chrono::milliseconds fallback)
    : m_fallback(fallback)
{
}

FirstFrame::~FirstFrame()
{
    // The program's own instance is a static and can outlive the application object.
    if (m_watching && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

FirstFrame &FirstFrame::program()
{
    static FirstFrame watch;
    return watch;
}

void FirstFrame::then(QObject *context, std::function<void()> work)
{
    if (m_stands || !QCoreApplication::instance()) {
        work();
        return;
    }
    // A null QPointer alone cannot tell a destroyed context from one never given, so that is noted
    // separately.
    m_pending.push_back(Pending{context, context != nullptr, std::move(work)});
    if (m_watching)
        return;
    m_watching = true;
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(m_fallback, this, [this] { arrive(); });
}

bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType() && !m_stands)
        arrive();
    // The paint is only observed; the widget still receives it.
    return false;
}

void FirstFrame::arrive()
{
    if (m_stands)
        return;
    m_stands = true;
    m_watching = false;
    QCoreApplication::instance()->removeEventFilter(this);
    // The paint under way finishes and reaches the screen first.
    QTimer::singleShot(0, this, [this] { runPending(); });
}

void FirstFrame::runPending()
{
    // Work may hand over further work, which then runs at once.
    std::vector<Pending> pending = std::move(m_pending);
    m_pending.clear();
    for (Pending &item : pending) {
        if (item.context || !item.tied)
            item.work();
    }
}

} // namespace zara
