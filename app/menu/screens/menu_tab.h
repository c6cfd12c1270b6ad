#pragma once

#include "data/models/language_type.h"
#include "menu/screens/menu_screens_setup.h"

#include <QWidget>

namespace zara {
class Navigator;
}

namespace zara::menu {

class MenuMain;

// The root of the "Menu" tab: the tab's own navigator (its key from the setup) with the menu page
// first, and the menu's text tables installed for the interface language; a change of language
// installs the other tables and builds the page again.
class MenuTab final : public QWidget
{
    Q_OBJECT
public:
    explicit MenuTab(MenuTabSetup setup, QWidget *parent = nullptr);

    void setLanguage(LanguageType language);

    MenuMain *menuMain() const { return m_main; }
    Navigator *navigator() const { return m_navigator; }

private:
    LocalizationsDelegates m_delegates;
    MenuMain *m_main = nullptr;
    Navigator *m_navigator = nullptr;
    std::optional<LanguageType> m_language;
};

} // namespace zara::menu
