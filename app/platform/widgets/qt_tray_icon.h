#pragma once

#include "platform/tray/tray_icon.h"

#include <memory>

class QMenu;
class QSystemTrayIcon;

namespace zara {

// The tray port over Qt's system tray icon. With MenuOwner::Desktop the context menu is a QMenu
// rebuilt from the items and opens on a right click by itself. With MenuOwner::Caller the owner
// answers the clicks itself (the host's own tray menu): the items are kept but never opened by the
// desktop, and a double click counts as a click.
class QtTrayIcon final : public TrayIcon
{
    Q_OBJECT
public:
    enum class MenuOwner { Desktop, Caller };

    explicit QtTrayIcon(MenuOwner owner = MenuOwner::Desktop, QObject *parent = nullptr);
    ~QtTrayIcon() override;

    // Whether the desktop offers a notification area at all.
    static bool isSystemTrayAvailable();

    // The context menu as built from the items.
    QMenu *menu() const { return m_menu.get(); }

    void setIcon(const QString &path) override;
    QString iconPath() const override { return m_iconPath; }
    void setToolTip(const QString &text) override;
    void setContextMenu(const QList<TrayMenuItem> &items) override;
    QList<TrayMenuItem> contextMenu() const override { return m_items; }
    void showMessage(const QString &title, const QString &body, int durationMs) override;

private:
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon *m_icon = nullptr;
    QString m_iconPath;
    QList<TrayMenuItem> m_items;
};

} // namespace zara
