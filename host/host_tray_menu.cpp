/*
 * Turns the tray icon's click signals into window actions and a popup menu. A left click goes
 * straight to the window, a right click builds a menu whose entries raise the window or start the
 * program's exit. The window is held by a guarded pointer, so clicks that come after its
 * destruction do nothing to it.
 */
#include "host/host_tray_menu.h"

#include "core/startup/program_exit.h"
#include "host/host_trace.h"
#include "host/main_window.h"
#include "platform/tray/tray_icon.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMenu>

namespace zara {

HostTrayMenu::HostTrayMenu(TrayIcon &tray, MainWindow &window, QObject *parent)
    : QObject(parent)
    , m_window(&window)
{
    connect(&tray, &TrayIcon::clicked, this, [this] {
        if (m_window)
            m_window->showFromTray();
    });
    connect(&tray, &TrayIcon::rightClicked, this, &HostTrayMenu::popUp);
}

HostTrayMenu::~HostTrayMenu() = default;

QMenu *HostTrayMenu::openMenu() const
{
    // A closed menu stays allocated until the next right click, so its visibility is tested as
    // well.
    return m_menu && m_menu->isVisible() ? m_menu.get() : nullptr;
}

void HostTrayMenu::popUp()
{
    // A fresh menu for every click; the one before is gone.
    m_menu = std::make_unique<QMenu>();
    m_menu->addAction(QStringLiteral("Hiện cửa sổ"), this, [this] {
        if (m_window)
            m_window->bringToFront();
    });
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Thoát"), this, [] {
        HostTrace::print(QStringLiteral("exit"));
        ProgramExit::start();
    });
    if (m_window)
        m_window->activateWindow();
    // Left-aligned at the cursor, its bottom edge on the cursor.
    const QPoint cursor = QCursor::pos();
    // The size hint serves because the menu has not been laid out yet: with the cursor at (800,
    // 600) and a hint 60 high, the menu's top left corner goes to (800, 540).
    m_menu->popup(cursor - QPoint(0, m_menu->sizeHint().height()));
}

} // namespace zara
