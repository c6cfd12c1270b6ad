/*
 * Edits name, email and password in five fields and sends them as one password change. Edits go
 * into a map of values keyed by field, which is what update() sends. A tap on a field other than
 * the name runs validate(), whose answer applyCheck() spreads over the email and the two
 * new-password fields as messages or check marks. update() does not wait for such a check; it
 * leads to a toast, a failure dialog or a success dialog whose closing logs out. The requests run
 * as coroutines that hold the page weakly.
 */
#include "menu/screens/update_user_information.h"

#include "menu/account/account_calls.h"
#include "menu/localization/menu_texts.h"
#include "menu/menu_shell.h"
#include "menu/screens/account_input_field.h"
#include "menu/screens/account_result_dialog.h"
#include "menu/screens/menu_style.h"
#include "platform/guarded_zone.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/text/plain_label.h"
#include "ui/toast/my_toast.h"

#include <QDebug>
#include <QPushButton>
#include <QVBoxLayout>

namespace zara::menu {

namespace {

// Each key serves twice: as the key into m_values and as the object name of the input.
const QString kFullName = QStringLiteral("full_name");
const QString kEmail = QStringLiteral("email");
const QString kPassword = QStringLiteral("password");
const QString kConfirm = QStringLiteral("confirm_password");
const QString kOldPassword = QStringLiteral("old_password");

} // namespace

UpdateUserInformation::UpdateUserInformation(const QString &fullName, const QString &email,
                                             std::shared_ptr<AccountCalls> accounts,
                                             std::shared_ptr<MenuShell> shell,
                                             std::shared_ptr<AuthenticationBloc> session,
                                             QWidget *parent)
    : AccountPageFrame(MenuTexts::of(parent)->text(MenuText::updateInformation), std::move(session),
                       parent)
    , m_accounts(std::move(accounts))
    , m_shell(std::move(shell))
{
    setObjectName(QStringLiteral("UpdateUserInformation"));
    const auto texts = MenuTexts::of(parent);
    // The map is filled before the inputs exist, because each input takes its starting text from
    // it.
    m_values = {{kFullName, fullName},
                {kEmail, email},
                {kPassword, QString()},
                {kConfirm, QString()},
                {kOldPassword, QString()}};

    // Describes one field, so that the loop below can build all five the same way; the table's
    // order is the order on the page.
    struct Row
    {
        Field field;
        QString label;
        QString key;
        bool hidden;
        bool checked; // taps start the live check
    };
    const Row rows[] = {
        {Field::fullName, texts->text(MenuText::fullName), kFullName, false, false},
        {Field::email, QStringLiteral("Email"), kEmail, false, true},
        {Field::password, texts->text(MenuText::newPassword), kPassword, true, true},
        {Field::confirmPassword, texts->text(MenuText::confirmPassword), kConfirm, true, true},
        {Field::oldPassword, texts->text(MenuText::oldPassword), kOldPassword, true, true},
    };
    for (const Row &row : rows) {
        auto *label = new PlainLabel(row.label, card());
        label->setStyleSheet(
            QStringLiteral("color: black; font-size: %1;").arg(cssPx(MenuStyle::labelTextPx)));
        cardLayout()->addWidget(label);
        AccountInputField *input =
            row.hidden
                ? static_cast<AccountInputField *>(new InputButtonCustom(card()))
                : new InputButtonCustomInitvalue(
                      row.field == Field::email ? Qt::ImhEmailCharactersOnly : Qt::ImhNone, card());
        input->setObjectName(row.key);
        // The starting text goes in before the change handler is attached: the handler looks the
        // input up in m_fields, where it is entered only at the end of the loop pass.
        input->setText(m_values.value(row.key));
        const QString key = row.key;
        const Field field = row.field;
        input->setOnChanged([this, key, field](const QString &text) {
            m_values[key] = text;
            // A change clears its own field's marks and no other's; the full name has none.
            if (field != Field::fullName) {
                m_fields[field]->setMessage(QString());
                m_fields[field]->setShowCheckIcon(false);
            }
        });
        if (row.checked)
            input->setOnTap([this] { validate(); });
        cardLayout()->addWidget(input, 0, Qt::AlignLeft);
        m_fields.insert(row.field, input);
    }

    m_update = new QPushButton(texts->text(MenuText::update), card());
    m_update->setObjectName(QStringLiteral("update"));
    m_update->setCursor(Qt::PointingHandCursor);
    m_update->setMinimumHeight(MenuStyle::actionHeightPx);
    m_update->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: "
                                           "none; border-radius: %2; font-weight: 600; }"
                                           "QPushButton:disabled { background: %3; }")
                                .arg(QColor::fromRgba(MenuStyle::brand).name(),
                                     cssPx(MenuStyle::cornerPx),
                                     QColor::fromRgba(MenuStyle::actionDisabled).name()));
    connect(m_update, &QPushButton::clicked, this, &UpdateUserInformation::update);
    cardLayout()->addSpacing(MenuStyle::actionGapPx);
    cardLayout()->addWidget(m_update);
}

// Asks the account calls to check the current email and the two new passwords, without the old
// one. The values are copied out before the task starts, so later typing does not alter the
// request in flight.
void UpdateUserInformation::validate()
{
    const QString email = m_fields[Field::email]->text();
    const QString password = m_values.value(kPassword);
    const QString confirm = m_values.value(kConfirm);
    QPointer<UpdateUserInformation> self(this);
    auto accounts = m_accounts;
    spawn(
        [self, accounts, email, password, confirm]() -> QCoro::Task<> {
            if (!accounts)
                co_return;
            auto checking = accounts->validationInformation(password, confirm, email);
            const ValidationInformation answer = co_await std::move(checking);
            if (!self)
                co_return;
            // An answer without error details becomes an empty Error, so each missing message
            // reads as an empty text below.
            const Error error = answer.error.value_or(Error{});
            if (answer.success) {
                self->applyCheck(true, {}, {}, {});
            } else {
                self->applyCheck(false, error.email.value_or(QString()),
                                 error.password.value_or(QString()),
                                 error.confirmPassword.value_or(QString()));
            }
        },
        QStringLiteral("account check"));
}

// Marks the three fields that the check covers. On success all get the check icon; otherwise a
// field with a message shows it without the icon, and one without a message gets the icon. With
// only an email message, the email shows it while both password fields are ticked.
void UpdateUserInformation::applyCheck(bool success, const QString &email, const QString &password,
                                       const QString &confirm)
{
    const std::pair<Field, QString> marks[] = {
        {Field::email, email}, {Field::password, password}, {Field::confirmPassword, confirm}};
    for (const auto &[field, message] : marks) {
        m_fields[field]->setMessage(success ? QString() : message);
        m_fields[field]->setShowCheckIcon(success || message.isEmpty());
    }
}

void UpdateUserInformation::update()
{
    if (m_sending || !m_accounts)
        return;
    m_sending = true;
    m_update->setEnabled(false);
    QPointer<UpdateUserInformation> self(this);
    auto accounts = m_accounts;
    // A snapshot: typing during the request changes m_values but not what is sent.
    const QMap<QString, QString> values = m_values;
    spawn(
        [self, accounts, values]() -> QCoro::Task<> {
            std::optional<ChangePassword> answer;
            try {
                auto sending = accounts->changePassword(
                    values.value(kFullName), values.value(kPassword), values.value(kConfirm),
                    values.value(kEmail), values.value(kOldPassword));
                answer = co_await std::move(sending);
            } catch (...) {
                // A thrown failure is reported even if the page is gone; it leaves answer empty,
                // which below leads to the toast.
                GuardedZone::report(std::current_exception(),
                                    QStringLiteral("UpdateUserInformation"));
            }
            if (!self)
                co_return;
            // Reset for every outcome, so that the form can be sent again after a failure.
            self->m_sending = false;
            self->m_update->setEnabled(true);
            // Three outcomes: no answer, an answer marked successful, and the rest; a missing
            // success value counts as not successful.
            if (!answer) {
                MyToast::show(MenuTexts::of(self)->text(MenuText::unachievable), MyToastType::fail);
            } else if (answer->success.value_or(false)) {
                self->showSuccess();
            } else {
                self->showFailure(answer->errors);
            }
        },
        QStringLiteral("password change"));
}

void UpdateUserInformation::showSuccess()
{
    const auto texts = MenuTexts::of(this);
    auto shell = m_shell;
    // Held weakly because the closers run later, when the page may be gone; they then do nothing.
    QPointer<QWidget> context(this);
    // Either closer logs out in full: the session, the real-time connection, the caches and the
    // navigation all go, and the login page shows.
    auto logout = [shell, context] {
        if (shell && context)
            shell->completeLogout(context);
    };
    auto *dialog = new AccountResultDialog(AccountResultDialog::Kind::success,
                                           texts->text(MenuText::passwordUpdated),
                                           texts->text(MenuText::close), logout, logout);
    auto showing = showAppDialog(this, dialog, false);
    // Runs the dialog's task with the page as its context; the result is ignored, since the
    // closers do the work.
    QCoro::connect(std::move(showing), this, [](const QVariant &) {});
}

// Shows the answer's errors as one bracketed text: two errors a and b read [a, b], and an empty
// list reads []. No closers are passed, so this dialog starts no logout, and the entered values
// stay in the form.
void UpdateUserInformation::showFailure(const QList<QString> &errors)
{
    const auto texts = MenuTexts::of(this);
    const QString text =
        QStringLiteral("[") + QStringList(errors).join(QStringLiteral(", ")) + QStringLiteral("]");
    auto *dialog = new AccountResultDialog(AccountResultDialog::Kind::failure, text,
                                           texts->text(MenuText::close), {}, {});
    auto showing = showAppDialog(this, dialog, true);
    QCoro::connect(std::move(showing), this, [](const QVariant &) {});
}

} // namespace zara::menu
