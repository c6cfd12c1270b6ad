/*
 * Watches a child's resize events through an event filter and passes new sizes to a callback from
 * the event loop, not from inside the layout pass.
 */
#include "ui/sizing/measure_size_widget.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace zara {

MeasureSizeWidget::MeasureSizeWidget(std::function<void(QSize)> onChange, QWidget *child,
                                     QWidget *parent)
    : QWidget(parent)
    , m_onChange(std::move(onChange))
    , m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    child->installEventFilter(this);
}

bool MeasureSizeWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_child && event->type() == QEvent::Resize)
        measure(m_child->size());
    // The event is only observed; the child still receives it.
    return QWidget::eventFilter(watched, event);
}

void MeasureSizeWidget::measure(QSize size)
{
    if (m_lastReported == size)
        return;
    // Recorded when the report is scheduled, not when it runs, so a repeat of the same size does
    // not queue a second one.
    m_lastReported = size;
    // The callback is read when the timer fires, so one set meanwhile gets the pending report.
    // With this as context, the report is dropped if the widget is destroyed first.
    QTimer::singleShot(0, this, [this, size] {
        if (m_onChange)
            m_onChange(size);
    });
}

} // namespace zara
