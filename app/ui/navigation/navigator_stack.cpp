/*
 * Shows one of several navigators at a time through a stacked layout, which holds the list and the
 * current index and whose change signal is passed on.
 */
#include "ui/navigation/navigator_stack.h"

#include "ui/navigation/navigator.h"

#include <QStackedLayout>

namespace zara {

NavigatorStack::NavigatorStack(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QStackedLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(m_layout, &QStackedLayout::currentChanged, this, &NavigatorStack::currentChanged);
}

int NavigatorStack::addNavigator(Navigator *navigator)
{
    return m_layout->addWidget(navigator);
}

int NavigatorStack::count() const
{
    return m_layout->count();
}

Navigator *NavigatorStack::navigatorAt(int index) const
{
    // The layout answers null for an index out of range, such as the -1 of an empty stack, and the
    // cast passes it on.
    return qobject_cast<Navigator *>(m_layout->widget(index));
}

int NavigatorStack::currentIndex() const
{
    return m_layout->currentIndex();
}

Navigator *NavigatorStack::currentNavigator() const
{
    return navigatorAt(currentIndex());
}

void NavigatorStack::setCurrentIndex(int index)
{
    m_layout->setCurrentIndex(index);
}

} // namespace zara
