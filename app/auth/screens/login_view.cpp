#include "auth/screens/login_view.h"

#include "auth/auth_controller.h"
#include "auth/bloc/authentication_bloc.h"
#include "auth/bloc/saved_accounts_bloc.h"
#include "auth/screens/account_card_v2.h"
#include "auth/screens/connection_check.h"
#include "auth/screens/provision_code_bottom_sheet.h"
#include "auth/screens/provision_code_dialog.h"
#include "auth/screens/sign_in_preloads.h"
#include "auth/screens/sign_in_resources.h"
#include "auth/screens/sign_in_shell.h"
#include "auth/screens/signin_style.h"
#include "data/utils/validators.h"
#include "platform/guarded_zone.h"
#include "platform/provider_scope.h"
#include "ui/assets/kit_assets.h"
#include "ui/buttons/solid_button_widget.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/dialogs/error_dialog.h"
#include "ui/dialogs/loading_dialog.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/dialogs/success_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/qr/qr_code_scanner.h"
#include "ui/sheets/bottom_sheet_body.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/sheets/my_bottom_sheet.h"
#include "ui/sheets/show_app_bottom_sheet.h"
#include "ui/sizing/measure_size_widget.h"
#include "ui/sizing/shadow_container.h"
#include "ui/text/plain_label.h"
#include "ui/text_fields/text_controller.h"
#include "ui/text_fields/text_field_widget.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>

namespace zara {

namespace {

constexpr const char *kSmsIcon = ":/zara/signin/assets/svgs/sms.svg";
constexpr const char *kQrIcon = ":/zara/signin/assets/svgs/qr.svg";

QLabel *loginFieldLabel(const QString &text)
{
    auto *label = new PlainLabel(text);
    label->setFont(AppFonts::inter(SignInStyle::sy(SignInStyle::labelFont), 600));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(SignInStyle::label)));
    return label;
}

// One icon of the provisioning pill.
class LoginPillIcon final : public TapFeedbackWidget
{
public:
    LoginPillIcon(const char *path, std::function<void()> onTap)
        : TapFeedbackWidget(Feedback::Ripple)
        , m_path(QString::fromLatin1(path))
    {
        setOnTap(std::move(onTap));
        setCursor(Qt::PointingHandCursor);
        setFixedWidth(px(SignInStyle::sy(SignInStyle::rowHeight)));
    }

protected:
    void paintContent(QPainter &painter) override
    {
        const double size = SignInStyle::sy(SignInStyle::iconSize);
        const QRectF box((width() - size) / 2, (height() - size) / 2, size, size);
        KitAssets::paint(painter, box, m_path);
    }

private:
    QString m_path;
};

// The grey pill that holds the two provisioning icons.
class LoginIconPill final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppColors::of(SignInStyle::iconPill));
        const double r = height() / 2.0;
        p.drawRoundedRect(QRectF(rect()), r, r);
    }
};

} // namespace

struct LoginView::BodyKey
{
    LoginTypeEnum mode;
    QList<SavedAccount> accounts;
    bool vietnamese;
    bool operator==(const BodyKey &) const = default;
};

LoginView::LoginView(SignInDependencies deps, std::function<void(QSize)> onSize, QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_auth(m_deps.scope->read<AuthenticationBloc>())
    , m_saved(m_deps.scope->read<SavedAccountsBloc>())
    , m_server(new TextController(m_deps.shell->previousServerAddress().value_or(QString()), this))
    , m_username(new TextController(QString(), this))
    , m_password(new TextController(QString(), this))
{
    initSignInResources();
    setObjectName(QStringLiteral("LoginView"));
    setFocusPolicy(Qt::StrongFocus);

    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    const int side = px(SignInStyle::sx(SignInStyle::cardSidePadding));
    column->setContentsMargins(side, 0, side, 0);
    column->setSpacing(0);
    column->addSpacing(px(SignInStyle::sy(SignInStyle::cardTopGap)));
    m_title = new PlainLabel;
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setFont(AppFonts::inter(SignInStyle::sy(SignInStyle::titleFont), 700));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(SignInStyle::title)));
    column->addWidget(m_title);
    column->addSpacing(px(SignInStyle::sy(SignInStyle::bodyGap)));

    column->addWidget(loginFieldLabel(QStringLiteral("Url")));
    column->addSpacing(px(SignInStyle::sy(SignInStyle::fieldGap)));
    m_serverField = new TextFieldWidget(
        {.controller = m_server,
         .hint = QStringLiteral("Url"),
         .validator = [](const QString &v) { return Validators::urlValidator(v); },
         .autovalidateMode = AutovalidateMode::onUserInteraction,
         .enableSuggestions = false,
         .showValidity = true});
    m_serverField->setObjectName(QStringLiteral("ServerField"));
    column->addWidget(m_serverField);

    m_bodyHolder = new QVBoxLayout;
    m_bodyHolder->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_bodyHolder);

    column->addSpacing(px(SignInStyle::sy(SignInStyle::rowGap)));
    auto *row = new QHBoxLayout;
    row->setSpacing(px(SignInStyle::sx(SignInStyle::buttonRowGap)));
    const int rowHeight = px(SignInStyle::sy(SignInStyle::rowHeight));
    m_loginButton = new SolidButtonWidget(
        {.label = QString(), .onTap = [this] { submit(); }, .height = double(rowHeight)});
    m_loginButton->setObjectName(QStringLiteral("LoginButton"));
    m_loginButton->setFixedHeight(rowHeight);
    row->addWidget(m_loginButton, 1);
    auto *pill = new LoginIconPill;
    pill->setFixedHeight(rowHeight);
    auto *pillRow = new QHBoxLayout(pill);
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->setSpacing(0);
    m_codeButton = new LoginPillIcon(kSmsIcon, [this] { openProvisionCodeSheet(); });
    m_codeButton->setObjectName(QStringLiteral("ProvisionCodeEntry"));
    m_qrButton = new LoginPillIcon(kQrIcon, [this] { openQrScanner(); });
    m_qrButton->setObjectName(QStringLiteral("QrEntry"));
    auto *line = new QWidget;
    line->setFixedSize(1, px(SignInStyle::sy(SignInStyle::iconSize)));
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(AppColors::css(SignInStyle::iconDivider)));
    pillRow->addWidget(m_codeButton);
    pillRow->addWidget(line, 0, Qt::AlignVCenter);
    pillRow->addWidget(m_qrButton);
    row->addWidget(pill);
    column->addLayout(row);

    m_panel = new ShadowContainer(form);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new MeasureSizeWidget(std::move(onSize), m_panel));

    refreshBody(true);
    connect(m_server, &TextController::textChanged, this, [this] { refreshBody(); });
    m_saved->listen(this, [this](const SavedAccountsState &) { refreshBody(); });
    m_auth->listen(this, [this](const AuthenticationState &state) { authListener(state); });
    m_deps.shell->listenPreloads(this, [this] { preloadsListener(); });
}

LoginView::~LoginView()
{
    *m_alive = false;
}

int LoginView::panelTop() const
{
    return m_panel->mapTo(this, m_panel->panelRect().topLeft()).y();
}

QString LoginView::text(SignInText pair) const
{
    return SignInTexts::pick(this, pair);
}

QList<SavedAccount> LoginView::accountsForServer() const
{
    return savedAccountsOf(m_saved->state()).savedAccounts.value(m_server->text());
}

QList<AccountCardV2 *> LoginView::accountCards() const
{
    return m_body ? m_body->findChildren<AccountCardV2 *>() : QList<AccountCardV2 *>();
}

void LoginView::refreshBody(bool force)
{
    BodyKey key{m_mode, accountsForServer(), SignInTexts::vietnamese(this)};
    if (!force && m_built && *m_built == key)
        return;
    m_built = std::make_unique<BodyKey>(std::move(key));
    buildBody();
}

void LoginView::buildBody()
{
    m_title->setText(text(SignInTexts::title));

    if (m_body) {
        m_bodyHolder->removeWidget(m_body);
        m_body->deleteLater();
    }
    m_usernameField = nullptr;
    m_passwordField = nullptr;
    m_modeButton = nullptr;
    m_body = new QWidget;
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    const QList<SavedAccount> accounts = m_built->accounts;

    auto modeButton = [&](SignInText label, LoginTypeEnum target) {
        m_modeButton = new QPushButton(text(label));
        m_modeButton->setObjectName(QStringLiteral("LoginModeButton"));
        m_modeButton->setFlat(true);
        m_modeButton->setCursor(Qt::PointingHandCursor);
        m_modeButton->setFont(AppFonts::inter(SignInStyle::sy(SignInStyle::textButtonFont), 500));
        m_modeButton->setStyleSheet(
            QStringLiteral("QPushButton { color: %2; border: none; padding: %1px 0; }")
                .arg(SignInStyle::textButtonPaddingV)
                .arg(AppColors::css(SignInStyle::textButton)));
        connect(m_modeButton, &QPushButton::clicked, this, [this, target] {
            m_mode = target;
            QTimer::singleShot(0, this, [this] { refreshBody(); });
        });
        body->addWidget(m_modeButton, 0, Qt::AlignRight);
    };

    if (m_mode == LoginTypeEnum::manual) {
        body->addSpacing(px(SignInStyle::sy(SignInStyle::bodyGap)));
        body->addWidget(loginFieldLabel(text(SignInTexts::username)));
        body->addSpacing(px(SignInStyle::sy(SignInStyle::fieldGap)));
        auto required = [](const QString &v) { return Validators::emptyTextValidator(v); };
        m_usernameField =
            new TextFieldWidget({.controller = m_username,
                                 .hint = text(SignInTexts::username),
                                 .validator = required,
                                 .autovalidateMode = AutovalidateMode::onUserInteraction});
        m_usernameField->setObjectName(QStringLiteral("UsernameField"));
        body->addWidget(m_usernameField);
        body->addSpacing(px(SignInStyle::sy(SignInStyle::bodyGap)));
        body->addWidget(loginFieldLabel(text(SignInTexts::password)));
        body->addSpacing(px(SignInStyle::sy(SignInStyle::fieldGap)));
        m_passwordField =
            new TextFieldWidget({.controller = m_password,
                                 .hint = text(SignInTexts::password),
                                 .isPassword = true,
                                 .validator = required,
                                 .autovalidateMode = AutovalidateMode::onUserInteraction});
        m_passwordField->setObjectName(QStringLiteral("PasswordField"));
        body->addWidget(m_passwordField);
        if (!accounts.isEmpty())
            modeButton(SignInTexts::savedAccount, LoginTypeEnum::selectAccount);
        else
            body->addSpacing(px(SignInStyle::sy(SignInStyle::bodyGap)));
    } else {
        body->addSpacing(px(SignInStyle::sy(SignInStyle::bodyGap)));
        auto *strip = new QWidget;
        auto *cards = new QHBoxLayout(strip);
        cards->setContentsMargins(0, 0, 0, 0);
        cards->setSpacing(px(SignInStyle::sx(SignInStyle::accountCardGap)));
        for (const SavedAccount &account : accounts) {
            cards->addWidget(new AccountCardV2(
                account, [this, account] { saveAccountLogin(account); },
                [this, account] { deleteAccount(account); }));
        }
        cards->addStretch(1);
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("AccountCards"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget "
                                             "{ background: transparent; }"));
        scroll->setWidget(strip);
        scroll->setFixedHeight(px(SignInStyle::sy(SignInStyle::accountCardHeight)) +
                               px(SignInStyle::sy(12)));
        body->addWidget(scroll);
        modeButton(SignInTexts::otherAccount, LoginTypeEnum::manual);
    }
    m_bodyHolder->addWidget(m_body);

    // The Login pill is remade with the language's label, keeping the loading state.
    const int rowHeight = px(SignInStyle::sy(SignInStyle::rowHeight));
    auto *fresh = new SolidButtonWidget({.label = text(SignInTexts::loginButton),
                                         .onTap = [this] { submit(); },
                                         .height = double(rowHeight),
                                         .loading = m_loading});
    fresh->setObjectName(QStringLiteral("LoginButton"));
    fresh->setFixedHeight(rowHeight);
    if (QLayout *layout = m_loginButton->parentWidget()->layout())
        delete layout->replaceWidget(m_loginButton, fresh);
    m_loginButton->hide();
    m_loginButton->deleteLater();
    m_loginButton = fresh;
}

void LoginView::setLoading(bool loading)
{
    m_loading = loading;
    if (m_loginButton)
        m_loginButton->setLoading(loading);
}

void LoginView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The view is made before its page is placed under the window's text tables: the first show
    // is the first moment it can read their language.
    refreshBody();
    if (!QApplication::focusWidget() || !isAncestorOf(QApplication::focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

void LoginView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        QTimer::singleShot(0, this, [this] { refreshBody(); });
}

void LoginView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        submit();
        return;
    }
    QWidget::keyPressEvent(event);
}

void LoginView::submit()
{
    bool valid = m_serverField->validate();
    if (m_mode == LoginTypeEnum::manual) {
        if (m_usernameField)
            valid = m_usernameField->validate() && valid;
        if (m_passwordField)
            valid = m_passwordField->validate() && valid;
    }
    if (!valid || m_loading)
        return;
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    manualLogin(m_username->text().trimmed(), m_password->text().trimmed(),
                AuthenticationTypeEnum::account);
}

void LoginView::manualLogin(const QString &username, const QString &password,
                            AuthenticationTypeEnum type)
{
    showLoadingDialog(text(SignInTexts::loginInProgress));
    m_auth->add(LoginEvent{username, password, m_server->text().trimmed(), type});
}

void LoginView::saveAccountLogin(const SavedAccount &account)
{
    // One login at a time: a card tapped while one runs is ignored.
    if (m_loading)
        return;
    manualLogin(account.username, account.password, AuthenticationTypeEnum::account);
}

void LoginView::deleteAccount(const SavedAccount &account)
{
    m_saved->add(DeleteAnAccount{account, m_server->text()});
}

void LoginView::provisionByCode(const QString &code)
{
    showLoadingDialog(text(SignInTexts::loadingProvisionCode));
    m_auth->add(ProvisionByCodeEvent{code});
}

void LoginView::openProvisionCodeSheet()
{
    auto *content =
        new ProvisionCodeBottomSheet([this](const QString &code) { provisionByCode(code); }, this);
    auto *frame = new BottomSheetBody(text(SignInTexts::provisionCode), content);
    frame->setObjectName(QStringLiteral("ProvisionCodeSheet"));
    showAppBottomSheet(this, frame);
}

void LoginView::openQrScanner()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    QPointer<LoginView> self = this;
    QrCodeScanner::Options options;
    options.detected = [self](const QString &link) {
        if (self)
            self->m_auth->add(ProvisionByUrlEvent{link});
    };
    options.failed = [self]() -> QCoro::Task<QVariant> {
        if (!self)
            return []() -> QCoro::Task<QVariant> { co_return QVariant(); }();
        return showAppDialog(self, new ErrorDialog(self->text(SignInTexts::qrFailed)), true);
    };
    options.useCamera = m_deps.qrUsesCamera;
    options.pickImage = m_deps.pickQrImage;
    auto *scanner = new QrCodeScanner(std::move(options));
    navigator->push(new PageRoute(scanner, RouteSettings{QStringLiteral("qr_scanner"), {}}));
}

void LoginView::getInfo()
{
    m_awaitingInformation = true;
    showAppDialog(this, new LoadingDialog(text(SignInTexts::loadingUser)), false);
    m_deps.shell->fetchAfterSignIn();
}

void LoginView::showLoadingDialog(const QString &message)
{
    setLoading(true);
    showAppDialog(this, new LoadingDialog(message), false);
}

void LoginView::popRoot()
{
    if (Navigator *root = Navigator::rootOf(this))
        root->pop();
}

void LoginView::closeLoadingDialog()
{
    if (!m_loading)
        return;
    setLoading(false);
    popRoot();
}

void LoginView::showError(const QString &message)
{
    showAppDialog(this, new ErrorDialog(message), true);
}

void LoginView::authListener(const AuthenticationState &state)
{
    if (std::holds_alternative<AuthenticationError>(state)) {
        closeLoadingDialog();
        m_auth->add(ResetAuthenticationEvent{});
        showError(text(SignInTexts::loginFailed));
    } else if (const auto *loaded = std::get_if<AuthenticationLoaded>(&state)) {
        authenticationLoaded(*loaded);
    } else if (const auto *link = std::get_if<ProvisionByCodeLoaded>(&state)) {
        closeLoadingDialog();
        m_auth->add(ProvisionByUrlEvent{link->link});
    } else if (std::holds_alternative<ProvisionByCodeError>(state) ||
               std::holds_alternative<ProvisionByUrlError>(state)) {
        closeLoadingDialog();
        showError(text(SignInTexts::provisionFailed));
    } else if (std::holds_alternative<ProvisionByUrlLoading>(state)) {
        if (m_loading)
            popRoot();
        m_provisionedDomain.clear();
        showLoadingDialog(text(SignInTexts::loadingProvisionUser));
    } else if (const auto *domain = std::get_if<GetDomainLoaded>(&state)) {
        m_provisionedDomain = domain->domain;
        m_server->setText(domain->domain);
        if (m_serverField->lineEdit())
            m_serverField->lineEdit()->deselect();
    } else if (const auto *account = std::get_if<ProvisionByUrlLoaded>(&state)) {
        closeLoadingDialog();
        provisionLoaded(account->information);
    }
}

void LoginView::authenticationLoaded(const AuthenticationLoaded &state)
{
    if (m_loading)
        popRoot(); // the flag stays set: the pill keeps its spinner until Home opens
    const SavedAccount account{state.information.username, state.information.password, {}};
    const QString server = m_server->text();
    const SavedAccountType type = savedAccountsOf(m_saved->state()).checkAccount(server, account);
    if (type == SavedAccountType::existed) {
        getInfo();
        return;
    }
    const SaveAnAccount save{account, type, server, state.information.fullName};
    if (state.authenticationType == AuthenticationTypeEnum::provisionCode) {
        m_saved->add(save);
        getInfo();
        return;
    }
    const bool update = type == SavedAccountType::existedButChange;
    const QString title = text(update ? SignInTexts::updateTitle : SignInTexts::saveTitle);
    const QString message = update ? text(SignInTexts::updateMessageStart) + account.username +
                                         text(SignInTexts::updateMessageEnd)
                                   : text(SignInTexts::saveMessage);
    auto route = std::make_shared<QPointer<Route>>();
    QPointer<LoginView> self = this;
    *route = MyBottomSheet::showConfirmationV2(
        this, message,
        [self, route, save] {
            Navigator::closeRoute(*route);
            if (!self)
                return;
            self->m_saved->add(save);
            self->getInfo();
        },
        [self, route] {
            Navigator::closeRoute(*route);
            if (self)
                self->getInfo();
        },
        title);
}

void LoginView::provisionLoaded(const Authentication &account)
{
    QPointer<LoginView> self = this;
    const QString username = account.username;
    const QString password = account.password;
    // The session's server address stays as it was until the person agrees: the login that
    // follows is what stores the provisioned one.
    auto *dialog = ProvisionCodeDialog::create(
        account.fullName, account.provisionAlias, m_provisionedDomain,
        [self, username, password] {
            if (self)
                self->manualLogin(username, password, AuthenticationTypeEnum::provisionCode);
        },
        this);
    showAppDialog(this, dialog, true);
}

void LoginView::preloadsListener()
{
    const SignInPreloads preloads = m_deps.shell->preloads();
    switch (preloads.stage) {
    case SignInPreloads::Stage::sipAccountLoaded:
        if (m_deps.controller)
            m_deps.controller->onGetSipAccountSuccess(preloads.sip ? &*preloads.sip : nullptr);
        break;
    case SignInPreloads::Stage::informationLoaded:
        m_awaitingInformation = false;
        if (m_loading)
            setLoading(false);
        popRoot();
        if (m_deps.controller)
            m_deps.controller->onPreloadSuccess(this);
        break;
    case SignInPreloads::Stage::informationFailed:
        if (!m_awaitingInformation)
            return;
        m_awaitingInformation = false;
        spawn([this, preloads] { return informationFailed(preloads); },
              QStringLiteral("LoginView informationFailed"));
        break;
    case SignInPreloads::Stage::other:
        break;
    }
}

QCoro::Task<> LoginView::informationFailed(SignInPreloads failed)
{
    // The "Loading user information" dialog closes first, whatever comes next.
    if (m_loading)
        setLoading(false);
    popRoot();
    std::weak_ptr<bool> alive = m_alive;
    auto check = checkConnection(m_deps.connectivity);
    const std::optional<bool> online = co_await check;
    if (alive.expired())
        co_return;
    if (online == true && failed.sessionExpired()) {
        m_auth->add(ResetAuthenticationEvent{});
        showError(text(SignInTexts::loginFailed));
        co_return;
    }
    if (!m_deps.controller)
        co_return;
    if (failed.serverUnreachable())
        m_deps.controller->onServerUnreachable();
    if (online == false) {
        m_deps.controller->onPreloadSuccess(this);
        co_return;
    }
    const auto sip = m_deps.shell->preloads().sip;
    m_deps.controller->onPreloadFail(this, sip ? &*sip : nullptr);
}

} // namespace zara
