/*
 * Takes the place of a desktop tray icon by storing what it is given and logging the calls in
 * order. choose() searches the menu set last, so setContextMenu() has to come first.
 */
#include "platform/tray/recording_tray_icon.h"

#include <stdexcept>

namespace zara {

RecordingTrayIcon::RecordingTrayIcon(QObject *parent)
    : TrayIcon(parent)
{
}

bool RecordingTrayIcon::choose(const QString &key)
{
    for (const TrayMenuItem &item : m_menu) {
        if (item.type == TrayMenuItem::Type::Normal && item.enabled && item.key == key) {
            Q_EMIT itemChosen(item.key);
            return true;
        }
    }
    return false;
}

void RecordingTrayIcon::setIcon(const QString &path)
{
    // Logged before the possible throw, so a refused icon still shows among the calls while
    // iconPath() keeps the previous path.
    m_calls << QStringLiteral("setIcon ") + path;
    if (m_failSetIcon)
        throw std::runtime_error("Tray icon refused: " + path.toStdString());
    m_iconPath = path;
}

void RecordingTrayIcon::setToolTip(const QString &text)
{
    m_calls << QStringLiteral("setToolTip ") + text;
    m_toolTip = text;
}

void RecordingTrayIcon::setContextMenu(const QList<TrayMenuItem> &items)
{
    m_calls << QStringLiteral("setContextMenu");
    m_menu = items;
}

void RecordingTrayIcon::showMessage(const QString &title, const QString &body, int)
{
    m_calls << QStringLiteral("showMessage");
    m_messages << QStringList{title, body};
}

} // namespace zara
