#pragma once

#include "platform/localization/localization_scope.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zara {
class AuthenticationBloc;
class FileDialogPort;
class NavigatorKey;
class PrivateFileArea;
} // namespace zara

namespace zara::menu {

class AccountCalls;
class MenuShell;

// What the menu tab is made with: the shell's port, the session, the server address the user
// last entered at sign-in, the account calls (made on first use), the system's file
// dialogs, the folder for the application's own files (the cropped avatar), where Base64
// pictures are saved (the Pictures folder when empty), the text tables to install and the key of
// the tab's navigator.
struct MenuTabSetup
{
    std::shared_ptr<MenuShell> shell;
    std::shared_ptr<AuthenticationBloc> session;
    std::function<std::optional<QString>()> previousServer;
    std::function<std::shared_ptr<AccountCalls>()> accounts;
    std::shared_ptr<FileDialogPort> dialogs;
    std::shared_ptr<PrivateFileArea> files;
    QString picturesFolder;
    LocalizationsDelegates delegates;
    NavigatorKey *navigatorKey = nullptr;
};

} // namespace zara::menu
