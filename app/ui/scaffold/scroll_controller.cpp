/*
 * Reads and moves the vertical scroll bar of the one attached scroll area; its QPointer turns null
 * when that area is destroyed, so offset then answers 0.
 */
#include "ui/scaffold/scroll_controller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace zara {

void ScrollController::attach(QAbstractScrollArea *area)
{
    m_area = area;
}

QAbstractScrollArea *ScrollController::area() const
{
    return m_area;
}

bool ScrollController::hasClients() const
{
    return !m_area.isNull();
}

int ScrollController::offset() const
{
    return m_area ? m_area->verticalScrollBar()->value() : 0;
}

void ScrollController::jumpTo(int offset)
{
    if (m_area)
        m_area->verticalScrollBar()->setValue(offset);
}

} // namespace zara
