/*
 * Adapts the desktop's tray icon to the tray port. Desktop activations come in and leave as the
 * port's two click signals, while tooltip and image are passed on to the desktop. The icon is
 * first shown when an image has been accepted, so setIcon() has to succeed before there is
 * anything to click.
 */
#include "host/host_tray_icon.h"

#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QSystemTrayIcon>
#include <stdexcept>

namespace zara {

HostTrayIcon::HostTrayIcon(QObject *parent)
    : TrayIcon(parent)
    , m_icon(new QSystemTrayIcon(this))
{
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A double click counts as a left click; other reasons, such as a middle click,
                // emit nothing.
                switch (reason) {
                case QSystemTrayIcon::Trigger:
                case QSystemTrayIcon::DoubleClick:
                    Q_EMIT clicked();
                    break;
                case QSystemTrayIcon::Context:
                    Q_EMIT rightClicked();
                    break;
                default:
                    break;
                }
            });
}

HostTrayIcon::~HostTrayIcon()
{
    m_icon->hide();
}

void HostTrayIcon::setIcon(const QString &path)
{
    // Checked before anything is changed, so when this throws the previous image and path stay in
    // place.
    if (!QFileInfo(path).isReadable() || !QImageReader(path).canRead())
        throw std::runtime_error("Tray icon file cannot be read as an image: " +
                                 path.toStdString());
    m_icon->setIcon(QIcon(path));
    m_iconPath = path;
    m_icon->show();
}

void HostTrayIcon::setToolTip(const QString &text)
{
    m_icon->setToolTip(text);
}

void HostTrayIcon::setContextMenu(const QList<TrayMenuItem> &items)
{
    m_items = items;
}

} // namespace zara
