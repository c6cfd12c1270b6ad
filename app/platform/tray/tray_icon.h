#pragma once

#include "platform/tray/tray_menu_item.h"

#include <QList>
#include <QObject>
#include <QString>

namespace zara {

// Port to the desktop's notification-area icon of the program: its image, its context menu and
// the clicks on it. The Qt implementation uses the system tray; tests use RecordingTrayIcon
// (there is no system tray offscreen). A call the desktop refuses throws.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~TrayIcon() override;

    // Shows the icon read from the image file at path; throws when the file cannot be read.
    virtual void setIcon(const QString &path) = 0;
    virtual QString iconPath() const = 0;
    virtual void setToolTip(const QString &text) = 0;
    // Replaces the context menu offered on a right click.
    virtual void setContextMenu(const QList<TrayMenuItem> &items) = 0;
    virtual QList<TrayMenuItem> contextMenu() const = 0;
    // Shows a balloon message beside the icon for about durationMs; it cannot be clicked through
    // to anything. Shows nothing by default.
    virtual void showMessage(const QString &title, const QString &body, int durationMs);

Q_SIGNALS:
    // The left button was released over the icon.
    void clicked();
    // The right button was released over the icon (the context menu opens by itself).
    void rightClicked();
    // A menu item was chosen; key is the item's key as given.
    void itemChosen(const QString &key);
};

} // namespace zara
