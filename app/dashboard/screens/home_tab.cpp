#include "dashboard/screens/home_tab.h"

#include "dashboard/screens/home_screen.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace zara::dashboard {

HomeTab::HomeTab(HomeTabSetup setup, QWidget *parent)
    : QWidget(parent)
    , m_delegates(std::move(setup.delegates))
{
    setObjectName(QStringLiteral("Dashboard"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    LocalizationScope::install(this, QLocale(QStringLiteral("vi")), m_delegates);
    auto startup = std::make_unique<HomeStartup>(
        *setup.shell, *setup.dialPort, std::move(setup.launchLink), *setup.preferences, setup.user);
    m_home = new HomeScreen(std::move(startup), setup.today, m_stack);
    m_stack->addWidget(m_home);
}

void HomeTab::setLanguage(LanguageType language)
{
    LocalizationScope::install(
        this, QLocale(language == LanguageType::en ? QStringLiteral("en") : QStringLiteral("vi")),
        m_delegates);
}

void HomeTab::push(QWidget *screen)
{
    m_stack->addWidget(screen);
    m_stack->setCurrentWidget(screen);
}

void HomeTab::popToFirst()
{
    while (m_stack->count() > 1)
        pop();
}

void HomeTab::pop()
{
    if (m_stack->count() <= 1)
        return;
    QWidget *screen = m_stack->widget(m_stack->count() - 1);
    m_stack->removeWidget(screen);
    screen->deleteLater();
    m_stack->setCurrentIndex(m_stack->count() - 1);
}

int HomeTab::depth() const
{
    return m_stack->count();
}

QWidget *HomeTab::top() const
{
    return m_stack->currentWidget();
}

QWidget *createHomeTab(HomeTabSetup setup, QWidget *parent)
{
    return new HomeTab(std::move(setup), parent);
}

} // namespace zara::dashboard
