#pragma once

#include "menu/screens/account_page_frame.h"

#include <QMap>
#include <QPointer>
#include <memory>

class QPushButton;

namespace zara::menu {

class AccountInputField;
class AccountCalls;
class MenuShell;

// The "Update information" page: full name, e-mail, the new password twice and the old one. A
// click into the e-mail or a password field has the server check the e-mail and the new password
// and marks the fields with its answer; "Update" sends the change (one request at a time) and
// shows the outcome in a dialog. After a change, closing the dialog either way logs out in full
// so that the user signs in again with the new password.
class UpdateUserInformation final : public AccountPageFrame
{
    Q_OBJECT
public:
    UpdateUserInformation(const QString &fullName, const QString &email,
                          std::shared_ptr<AccountCalls> accounts, std::shared_ptr<MenuShell> shell,
                          std::shared_ptr<AuthenticationBloc> session, QWidget *parent = nullptr);

    enum class Field { fullName, email, password, confirmPassword, oldPassword };
    AccountInputField *field(Field which) const { return m_fields.value(which); }
    QPushButton *updateButton() const { return m_update; }
    // The values that are sent, by their keys ("full_name", "email", "password", ...).
    const QMap<QString, QString> &values() const { return m_values; }

    // What the page does (the button and the field taps call these).
    void validate();
    void update();

private:
    void applyCheck(bool success, const QString &email, const QString &password,
                    const QString &confirm);
    void showSuccess();
    void showFailure(const QList<QString> &errors);

    std::shared_ptr<AccountCalls> m_accounts;
    std::shared_ptr<MenuShell> m_shell;
    QMap<Field, AccountInputField *> m_fields;
    QMap<QString, QString> m_values;
    QPushButton *m_update = nullptr;
    bool m_sending = false;
};

} // namespace zara::menu
