/*
 * Builds a centred column of text lines and wraps it in a success dialog with a cancel and a login
 * button. The constructor makes each line with one shared helper, two fixed sentences first and
 * the account's details below them. create() is the entry point that joins this content with the
 * button texts and the login action. The context object is only used to choose the language during
 * these calls and is not stored here.
 */
#include "auth/screens/provision_code_dialog.h"

#include "auth/screens/sign_in_texts.h"
#include "auth/screens/signin_style.h"
#include "ui/dialogs/success_dialog.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zara {

namespace {

// The label is returned without a parent; the caller has to add it to a layout, which hands it to
// the layout's widget.
QLabel *provisionDialogLine(const QString &text, bool bold)
{
    auto *label = new PlainLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    // The font size is scaled before use: sy(17) is 17 * 1024 / 932 * 0.75, about 14.01 relative
    // units.
    label->setFont(AppFonts::inter(SignInStyle::sy(SignInStyle::dialogFont), bold ? 700 : 400));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(SignInStyle::dialogText)));
    return label;
}

} // namespace

ProvisionCodeDialog::ProvisionCodeDialog(const QString &fullName, const QString &sipAlias,
                                         const QString &domain, const QObject *context,
                                         QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ProvisionCodeDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        provisionDialogLine(SignInTexts::pick(context, SignInTexts::activated), true));
    layout->addWidget(
        provisionDialogLine(SignInTexts::pick(context, SignInTexts::canLogin), false));
    layout->addSpacing(px(SignInStyle::sy(SignInStyle::dialogGap)));
    m_fullName = provisionDialogLine(fullName, true);
    m_alias = provisionDialogLine(sipAlias, true);
    layout->addWidget(m_fullName);
    layout->addWidget(m_alias);
    // With an empty domain no line is added and m_domain stays null, so users of domainLabel()
    // must test it. The name and alias lines are made even when their text is empty.
    if (!domain.isEmpty()) {
        m_domain = provisionDialogLine(domain, false);
        m_domain->setObjectName(QStringLiteral("ProvisionCodeDomain"));
        layout->addWidget(m_domain);
    }
}

SuccessDialog *ProvisionCodeDialog::create(const QString &fullName, const QString &sipAlias,
                                           const QString &domain, std::function<void()> login,
                                           const QObject *context)
{
    // The content starts without a parent and is passed straight to the dialog, which the caller
    // receives as a raw pointer.
    return new SuccessDialog(new ProvisionCodeDialog(fullName, sipAlias, domain, context),
                             SignInTexts::pick(context, SignInTexts::cancel),
                             SignInTexts::pick(context, SignInTexts::loginButton),
                             std::move(login));
}

} // namespace zara
