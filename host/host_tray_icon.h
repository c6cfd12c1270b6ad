#pragma once

#include "platform/tray/tray_icon.h"

class QSystemTrayIcon;

namespace zara {

// The program's tray icon as the host runs it: the image and tooltip that the application sets,
// and clicks reported as the port's signals. The host answers the clicks itself (HostTrayMenu),
// so the application's menu items are kept but never opened by the desktop.
class HostTrayIcon final : public TrayIcon
{
    Q_OBJECT
public:
    explicit HostTrayIcon(QObject *parent = nullptr);
    ~HostTrayIcon() override;

    void setIcon(const QString &path) override;
    QString iconPath() const override { return m_iconPath; }
    void setToolTip(const QString &text) override;
    void setContextMenu(const QList<TrayMenuItem> &items) override;
    QList<TrayMenuItem> contextMenu() const override { return m_items; }

private:
    QSystemTrayIcon *m_icon = nullptr;
    QString m_iconPath;
    QList<TrayMenuItem> m_items;
};

} // namespace zara
