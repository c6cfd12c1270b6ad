#pragma once

#include "menu/screens/account_page_frame.h"

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace zara {
class FileDialogPort;
class PrivateFileArea;
} // namespace zara

namespace zara::menu {

class AccountCalls;
class InputButtonCustomInitvalue;
class MenuShell;

// The "Update information" page of the avatar: the full name and a new picture, chosen from the
// computer and cropped to a square, go to the profile update in one request; on success the
// session reloads the user and the page closes. The cropped picture is kept as PNG in the
// application's private folder and uploaded as "cropped_avatar_<ms>.png".
class UpdateAvatar final : public AccountPageFrame
{
    Q_OBJECT
public:
    UpdateAvatar(const QString &fullName, std::shared_ptr<AccountCalls> accounts,
                 std::shared_ptr<MenuShell> shell, std::shared_ptr<AuthenticationBloc> session,
                 std::shared_ptr<FileDialogPort> dialogs, std::shared_ptr<PrivateFileArea> files,
                 QWidget *parent = nullptr);

    // What the buttons do.
    QCoro::Task<> pickImage();
    void updateUserInformation();

    // The crop step: by default the kit's image editor locked to square crops on this page's
    // navigator; tests give their own.
    using Cropper = std::function<QCoro::Task<std::optional<QImage>>(QImage)>;
    void setCropper(Cropper cropper) { m_cropper = std::move(cropper); }
    // Milliseconds since the epoch, for the upload's file name.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    InputButtonCustomInitvalue *nameField() const { return m_name; }
    QPushButton *chooseButton() const { return m_choose; }
    QPushButton *updateButton() const { return m_update; }
    QLabel *preview() const { return m_preview; }
    // The chosen picture's upload file name and its private copy; none before a choice.
    std::optional<QString> chosenFileName() const { return m_chosenName; }
    std::optional<QString> chosenFilePath() const { return m_chosenPath; }

private:
    void toastError(const QString &detail);

    std::shared_ptr<AccountCalls> m_accounts;
    std::shared_ptr<MenuShell> m_shell;
    std::shared_ptr<FileDialogPort> m_dialogs;
    std::shared_ptr<PrivateFileArea> m_files;
    Cropper m_cropper;
    std::function<qint64()> m_clock;
    InputButtonCustomInitvalue *m_name = nullptr;
    QLabel *m_preview = nullptr;
    QPushButton *m_choose = nullptr;
    QPushButton *m_update = nullptr;
    std::optional<QString> m_chosenName;
    std::optional<QString> m_chosenPath;
    bool m_sending = false;
};

} // namespace zara::menu
