#pragma once

#include "auth/bloc/authentication_state.h"
#include "auth/bloc/authentication_type_enum.h"
#include "auth/models/saved_account.h"
#include "auth/screens/sign_in_dependencies.h"
#include "auth/screens/sign_in_texts.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zara {

class AccountCardV2;
class AuthenticationBloc;
class Route;
class SavedAccountsBloc;
class ShadowContainer;
struct SignInPreloads;
class SolidButtonWidget;
class TapFeedbackWidget;
class TextController;
class TextFieldWidget;

// The login card: a white panel along the bottom of the login page holding the form (server
// address, then the user name and password or the row of saved-account cards for that address),
// the Login pill and the two provisioning entries (company code, QR code). It drives the sign-in
// state machine and reacts to its states with the loading and error dialogs, the save prompt and
// the provisioning dialogs, runs the shell's fetches after a login and hands over to the shell's
// controller when the preloads answer. Its measured size is reported to the page.
class LoginView final : public QWidget
{
    Q_OBJECT
public:
    LoginView(SignInDependencies deps, std::function<void(QSize)> onSize,
              QWidget *parent = nullptr);
    ~LoginView() override;

    TextController *serverController() const { return m_server; }
    TextController *usernameController() const { return m_username; }
    TextController *passwordController() const { return m_password; }
    TextFieldWidget *serverField() const { return m_serverField; }
    // Null while the form shows the saved accounts.
    TextFieldWidget *usernameField() const { return m_usernameField; }
    TextFieldWidget *passwordField() const { return m_passwordField; }
    SolidButtonWidget *loginButton() const { return m_loginButton; }
    // "Saved account" or "Other account"; null when neither is offered.
    QPushButton *modeButton() const { return m_modeButton; }
    QList<AccountCardV2 *> accountCards() const;
    TapFeedbackWidget *provisionCodeButton() const { return m_codeButton; }
    TapFeedbackWidget *qrButton() const { return m_qrButton; }
    QLabel *titleLabel() const { return m_title; }
    // How far below the view's top edge the white panel begins (room kept for its shadow).
    int panelTop() const;

    bool isLoading() const { return m_loading; }
    LoginTypeEnum mode() const { return m_mode; }

    // The Login pill and the Enter key.
    void submit();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct BodyKey;

    void manualLogin(const QString &username, const QString &password, AuthenticationTypeEnum type);
    void saveAccountLogin(const SavedAccount &account);
    void deleteAccount(const SavedAccount &account);
    void provisionByCode(const QString &code);
    void openProvisionCodeSheet();
    void openQrScanner();
    void getInfo();

    void authListener(const AuthenticationState &state);
    void authenticationLoaded(const AuthenticationLoaded &state);
    void provisionLoaded(const Authentication &account);
    void preloadsListener();
    QCoro::Task<> informationFailed(SignInPreloads failed);

    void showLoadingDialog(const QString &message);
    void closeLoadingDialog();
    void popRoot();
    void showError(const QString &message);
    QString text(SignInText pair) const;

    QList<SavedAccount> accountsForServer() const;
    void refreshBody(bool force = false);
    void buildBody();
    void setLoading(bool loading);

    SignInDependencies m_deps;
    std::shared_ptr<AuthenticationBloc> m_auth;
    std::shared_ptr<SavedAccountsBloc> m_saved;
    TextController *m_server;
    TextController *m_username;
    TextController *m_password;
    LoginTypeEnum m_mode = LoginTypeEnum::manual;
    bool m_loading = false;
    // A login has ended and its preloads run: their failure is this page's to answer.
    bool m_awaitingInformation = false;
    // The server address of the session before a provisioning named its own.
    QString m_provisionedDomain;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    QLabel *m_title = nullptr;
    ShadowContainer *m_panel = nullptr;
    TextFieldWidget *m_serverField = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyHolder = nullptr;
    TextFieldWidget *m_usernameField = nullptr;
    TextFieldWidget *m_passwordField = nullptr;
    QPushButton *m_modeButton = nullptr;
    SolidButtonWidget *m_loginButton = nullptr;
    TapFeedbackWidget *m_codeButton = nullptr;
    TapFeedbackWidget *m_qrButton = nullptr;
    // What the body was last built from.
    std::unique_ptr<BodyKey> m_built;
};

} // namespace zara
