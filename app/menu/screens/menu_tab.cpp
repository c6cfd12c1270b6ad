/*
 * Wraps the menu page in a navigator of its own and keeps the page in the interface language. The
 * constructor installs the text tables first, then makes the page and the navigator whose routes
 * show it, and finally subscribes to the shell's settings. Each settings notification ends in
 * setLanguage, which does nothing unless the language differs.
 */
#include "menu/screens/menu_tab.h"

#include "menu/menu_shell.h"
#include "menu/screens/menu_main.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"

#include <QVBoxLayout>

namespace zara::menu {

MenuTab::MenuTab(MenuTabSetup setup, QWidget *parent)
    : QWidget(parent)
    , m_delegates(setup.delegates)
{
    setObjectName(QStringLiteral("Menu"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const LanguageType language = setup.shell ? setup.shell->settings().language : LanguageType::vi;
    m_language = language;
    LocalizationScope::install(
        this, QLocale(language == LanguageType::en ? QStringLiteral("en") : QStringLiteral("vi")),
        m_delegates);
    // setup is moved into the page below, so what is still needed later is copied out first.
    auto shell = setup.shell;
    NavigatorKey *key = setup.navigatorKey;
    m_main = new MenuMain(std::move(setup), this);
    Navigator::Options options;
    options.key = key;
    options.onGenerateRoute = [this](const RouteSettings &settings) -> Route * {
        return new PageRoute(m_main, settings);
    };
    m_navigator = new Navigator(options, this);
    layout->addWidget(m_navigator);
    if (shell) {
        shell->listenSettings(this, [this, shell] { setLanguage(shell->settings().language); });
    }
}

void MenuTab::setLanguage(LanguageType language)
{
    if (m_language == language)
        return;
    m_language = language;
    // Has to precede rebuild(), which builds the page from the installed tables.
    LocalizationScope::install(
        this, QLocale(language == LanguageType::en ? QStringLiteral("en") : QStringLiteral("vi")),
        m_delegates);
    if (m_main)
        m_main->rebuild();
}

} // namespace zara::menu
