/*
 * Passes the tray calls on to a QSystemTrayIcon and turns its activations and menu choices into
 * the base class's signals. The path and the items are also kept here, and the getters answer from
 * these copies. The picture takes a detour through FirstFrame, so iconPath() can name an icon that
 * is not shown yet.
 */
#include "platform/widgets/qt_tray_icon.h"

#include "platform/widgets/first_frame.h"

#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QMenu>
#include <QSystemTrayIcon>
#include <stdexcept>

namespace zara {

QtTrayIcon::QtTrayIcon(MenuOwner owner, QObject *parent)
    : TrayIcon(parent)
    , m_menu(std::make_unique<QMenu>())
    , m_icon(new QSystemTrayIcon(this))
{
    const bool desktopMenu = owner == MenuOwner::Desktop;
    // The tray icon does not take ownership of the menu; m_menu keeps it.
    if (desktopMenu)
        m_icon->setContextMenu(m_menu.get());
    // With the desktop's menu a double click emits nothing of its own. Other reasons, such as a
    // middle click, emit nothing in either mode.
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this, desktopMenu](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::Trigger ||
                    (!desktopMenu && reason == QSystemTrayIcon::DoubleClick))
                    Q_EMIT clicked();
                else if (reason == QSystemTrayIcon::Context)
                    Q_EMIT rightClicked();
            });
}

QtTrayIcon::~QtTrayIcon()
{
    // The icon is a child object, deleted only after m_menu is gone, so it leaves the tray while
    // its menu still exists.
    m_icon->hide();
}

bool QtTrayIcon::isSystemTrayAvailable()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::setIcon(const QString &path)
{
    // Both checks run at once although showing waits, so the caller gets the exception and the
    // earlier path stays in force.
    if (!QFileInfo(path).isReadable())
        throw std::runtime_error("Tray icon file cannot be read: " + path.toStdString());
    if (!QImageReader(path).canRead())
        throw std::runtime_error("Tray icon file is not an image: " + path.toStdString());
    m_iconPath = path;
    // The picture is decoded and the icon shown once the program's first frame stands: nothing
    // of it is in the window.
    FirstFrame::program().then(this, [this, path] {
        // Two calls before the first frame queue two tasks; the first finds the second path here
        // and returns, so only the last picture is decoded.
        if (path != m_iconPath)
            return; // a later icon replaced it
        m_icon->setIcon(QIcon(path));
        m_icon->show();
    });
}

void QtTrayIcon::setToolTip(const QString &text)
{
    m_icon->setToolTip(text);
}

void QtTrayIcon::showMessage(const QString &title, const QString &body, int durationMs)
{
    m_icon->showMessage(title, body, QSystemTrayIcon::Information, durationMs);
}

void QtTrayIcon::setContextMenu(const QList<TrayMenuItem> &items)
{
    m_menu->clear();
    for (const TrayMenuItem &item : items) {
        if (item.type == TrayMenuItem::Type::Separator) {
            m_menu->addSeparator();
            continue;
        }
        QAction *action = m_menu->addAction(item.label);
        action->setEnabled(item.enabled);
        // The key is copied, because the item belongs to the caller's list and the action outlives
        // this call.
        connect(action, &QAction::triggered, this,
                [this, key = item.key] { Q_EMIT itemChosen(key); });
    }
    m_items = items;
}

} // namespace zara
