#include "core/screens/home/home.h"

#include "core/modules/base_modules.h"
#include "core/screens/home/home_style.h"
#include "core/screens/home/home_tab_rail.h"
#include "core/screens/home/tab_placeholder.h"
#include "platform/module/base_module.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QStackedWidget>

namespace zara {

namespace {
// The shell's own modules stand above the whole screen tree; the feature modules' providers
// live with the shell.
bool isShellModule(const BaseModule &module)
{
    return module.name() == QLatin1String("core") || module.name() == QLatin1String("auth");
}
} // namespace

const QStringList &Home::pageKeys()
{
    static const QStringList keys = {
        QStringLiteral("ChatSocial"), QStringLiteral("ChatInternal"),  QStringLiteral("Calling"),
        QStringLiteral("Home"),       QStringLiteral("Notifications"), QStringLiteral("Menu")};
    return keys;
}

Home::Home(const BaseModules &modules, ProviderScope *parentScope, QWidget *parent)
    : QWidget(parent)
    , m_repositories(parentScope)
    , m_blocs(&m_repositories)
{
    setObjectName(QStringLiteral("Home"));
    for (const auto &module : modules.modules()) {
        if (!isShellModule(*module))
            m_repositories.add(module->repositoryProviders());
    }
    for (const auto &module : modules.modules()) {
        if (!isShellModule(*module))
            m_blocs.add(module->blocProviders());
    }
    m_blocs.attachTo(this);

    setAutoFillBackground(true);
    QPalette looks = palette();
    looks.setColor(QPalette::Window, QColor::fromRgba(home_style::pageBackground));
    setPalette(looks);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_rail = new HomeTabRail(this);
    layout->addWidget(m_rail);
    auto *divider = new QFrame(this);
    divider->setFixedWidth(home_style::dividerWidth);
    divider->setAutoFillBackground(true);
    QPalette line = divider->palette();
    line.setColor(QPalette::Window, QColor::fromRgba(home_style::dividerColor));
    divider->setPalette(line);
    layout->addWidget(divider);
    m_pages = new QStackedWidget(this);
    for (const QString &key : pageKeys())
        m_pages->addWidget(new TabPlaceholder(key, m_pages));
    layout->addWidget(m_pages, 1);

    connect(m_rail, &HomeTabRail::destinationSelected, this, &Home::selectTab);
    selectTab(m_selectedIndex);
}

Home::~Home() = default;

QString Home::currentPageKey() const
{
    return pageKeys().value(m_selectedIndex);
}

QWidget *Home::page(int index) const
{
    return m_pages->widget(index);
}

void Home::selectTab(int index)
{
    if (index < 0 || index >= pageKeys().size())
        return;
    m_selectedIndex = index;
    m_rail->setSelectedIndex(index);
    m_pages->setCurrentIndex(index);
}

} // namespace zara
