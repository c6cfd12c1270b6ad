#pragma once

#include "platform/provider_scope.h"

#include <QLocale>
#include <QWidget>

namespace zara {

class BaseModules;
class Home;

// The root screen, built into the main window at the end of start-up and kept for the whole run.
// It provides the sign-in and core modules' repositories and state machines to everything below
// it, installs the text tables of the interface language, and shows the home shell.
class App final : public QWidget
{
    Q_OBJECT
public:
    explicit App(const BaseModules &modules, QWidget *parent = nullptr);
    ~App() override;

    ProviderScope &providers() { return m_blocs; }
    Home *home() const { return m_home; }

private:
    ProviderScope m_repositories;
    ProviderScope m_blocs;
    Home *m_home = nullptr;
};

} // namespace zara
