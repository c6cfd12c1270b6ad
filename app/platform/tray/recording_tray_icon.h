#pragma once

#include "platform/tray/tray_icon.h"

#include <QStringList>

namespace zara {

// A tray icon without a desktop, for tests and headless runs: it keeps the icon path and menu it
// was given, writes each call into calls(), and plays clicks and menu choices on demand.
class RecordingTrayIcon final : public TrayIcon
{
    Q_OBJECT
public:
    explicit RecordingTrayIcon(QObject *parent = nullptr);

    const QStringList &calls() const { return m_calls; }
    QString toolTip() const { return m_toolTip; }
    // setIcon throws from now on, as if the desktop refused the icon.
    void failSetIcon() { m_failSetIcon = true; }

    void click() { Q_EMIT clicked(); }
    void rightClick() { Q_EMIT rightClicked(); }
    // Chooses the enabled item with this key; answers false when there is none.
    bool choose(const QString &key);

    void setIcon(const QString &path) override;
    QString iconPath() const override { return m_iconPath; }
    void setToolTip(const QString &text) override;
    void setContextMenu(const QList<TrayMenuItem> &items) override;
    QList<TrayMenuItem> contextMenu() const override { return m_menu; }
    // Recorded as "showMessage" in calls(); the title and body are kept in messages().
    void showMessage(const QString &title, const QString &body, int durationMs) override;
    const QList<QStringList> &messages() const { return m_messages; }

private:
    QStringList m_calls;
    QString m_iconPath;
    QString m_toolTip;
    QList<TrayMenuItem> m_menu;
    QList<QStringList> m_messages;
    bool m_failSetIcon = false;
};

} // namespace zara
