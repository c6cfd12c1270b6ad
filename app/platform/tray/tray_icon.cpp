/*
 * Holds the tray port's destructor and a message call that shows nothing unless overridden.
 */
#include "platform/tray/tray_icon.h"

namespace zara {

TrayIcon::~TrayIcon() = default;

void TrayIcon::showMessage(const QString &, const QString &, int)
{
}

} // namespace zara
