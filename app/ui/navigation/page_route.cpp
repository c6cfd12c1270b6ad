#include "ui/navigation/page_route.h"

#include <QWidget>

namespace zara {

PageRoute::PageRoute(QWidget *page, RouteSettings settings)
    : Route(std::move(settings))
    , m_page(page)
{
}

PageRoute::~PageRoute()
{
    // A page that never reached a navigator belongs to the route.
    if (m_page && !m_page->parent())
        delete m_page;
}

QWidget *PageRoute::createView(QWidget *navigator)
{
    if (!m_page)
        m_page = new QWidget;
    m_page->setParent(navigator);
    return m_page;
}

} // namespace zara
