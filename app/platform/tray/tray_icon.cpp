#include "platform/tray/tray_icon.h"

namespace zara {

TrayIcon::~TrayIcon() = default;

} // namespace zara
