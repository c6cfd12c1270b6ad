#pragma once

#include "platform/provider_scope.h"

#include <QString>
#include <QWidget>

class QStackedWidget;

namespace zara {

class BaseModules;
class HomeTabRail;

// The signed-in workspace: the tab rail on the left and one page per tab on the right; every tab
// keeps its page while another one shows. Provides the state machines and repositories of the
// feature modules below it.
class Home final : public QWidget
{
    Q_OBJECT
public:
    // The page keys in rail order; the shell starts on "Home".
    static const QStringList &pageKeys();

    Home(const BaseModules &modules, ProviderScope *parentScope, QWidget *parent = nullptr);
    ~Home() override;

    int selectedIndex() const { return m_selectedIndex; }
    QString currentPageKey() const;
    HomeTabRail *rail() const { return m_rail; }
    // The page of a tab.
    QWidget *page(int index) const;

    void selectTab(int index);

private:
    ProviderScope m_repositories;
    ProviderScope m_blocs;
    HomeTabRail *m_rail = nullptr;
    QStackedWidget *m_pages = nullptr;
    int m_selectedIndex = 3;
};

} // namespace zara
