/*
 * Asks a yes or no question in a dialog and hands the answer back to an awaiting caller. ask
 * builds the dialog from its options, shows it and waits; a button click reaches closeWith, which
 * pops the dialog with a bool, and that value comes back through the wait as the answer. When an
 * onConfirm handler is given, confirm runs the handler instead, and the dialog stays up until
 * closeWith is called.
 */
#include "chatting/screens/actions/chat_confirm_dialog.h"

#include "chatting/screens/chatting_style.h"
#include "ui/dialogs/show_app_dialog.h"
#include "ui/navigation/navigator.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zara::chatting {

ChatConfirmDialog::ChatConfirmDialog(Options options, QWidget *parent)
    : DialogFrame(ChattingStyle::confirmPadding, parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setMinimumWidth(ChattingStyle::confirmMinWidth);
    m_title = new PlainLabel(options.title, this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setFont(AppFonts::inter(16, QFont::Normal));
    body()->addWidget(m_title);
    if (!options.boldLine.isEmpty()) {
        m_bold = new PlainLabel(options.boldLine, this);
        m_bold->setTextFormat(Qt::PlainText);
        m_bold->setAlignment(Qt::AlignCenter);
        m_bold->setWordWrap(true);
        m_bold->setFont(AppFonts::inter(16, QFont::Bold));
        body()->addWidget(m_bold);
    }
    // The caller creates the field, but reparenting makes the dialog its owner, so it is deleted
    // with the dialog. Text typed into it has to be read before then.
    if (options.field) {
        options.field->setParent(this);
        options.field->setMinimumHeight(ChattingStyle::confirmFieldHeight);
        options.field->setStyleSheet(
            QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: %2; "
                           "padding: 0 %3; }")
                .arg(ChattingStyle::hex(ChattingStyle::alertRed),
                     cssPx(ChattingStyle::searchBoxRadius),
                     cssPx(ChattingStyle::confirmFieldPaddingH)));
        body()->addSpacing(ChattingStyle::confirmFieldGap);
        body()->addWidget(options.field);
    }
    body()->addSpacing(ChattingStyle::confirmButtonsGap);
    auto *row = new QHBoxLayout;
    const QString colour = options.redButtons ? ChattingStyle::hex(ChattingStyle::alertRed)
                                              : AppColors::css(AppColors::brand);
    // The disabled rule matters to onConfirm handlers that switch the confirm button off while
    // they wait for a request.
    const QString style =
        QStringLiteral("QPushButton { border: none; background: transparent; color: %1; "
                       "font-size: %2; font-weight: 600; padding: %3 %4; } "
                       "QPushButton:disabled { color: %5; }")
            .arg(colour, cssPx(ChattingStyle::confirmButtonFont),
                 cssPx(ChattingStyle::confirmButtonPaddingV),
                 cssPx(ChattingStyle::confirmButtonPaddingH),
                 ChattingStyle::hex(ChattingStyle::disabledGrey));
    m_cancel = new QPushButton(options.cancel, this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setStyleSheet(style);
    m_confirm = new QPushButton(options.confirm, this);
    m_confirm->setObjectName(QStringLiteral("confirm"));
    m_confirm->setStyleSheet(style);
    row->addWidget(m_cancel);
    row->addStretch(1);
    row->addWidget(m_confirm);
    body()->addLayout(row);
    m_onConfirm = std::move(options.onConfirm);
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeWith(false); });
    // The handler gets the dialog itself, so it can disable buttons and later call closeWith with
    // the outcome.
    connect(m_confirm, &QPushButton::clicked, this, [this] {
        if (m_onConfirm)
            m_onConfirm(this);
        else
            closeWith(true);
    });
}

void ChatConfirmDialog::closeWith(bool confirmed)
{
    // Without a navigator above the dialog nothing is popped and the call has no effect.
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop(confirmed);
}

QCoro::Task<bool> ChatConfirmDialog::ask(QWidget *context, Options options)
{
    auto shown = showAppDialog(context, new ChatConfirmDialog(std::move(options)), true);
    // A QVariant that holds nothing converts to false, so closing without a result counts as not
    // confirmed.
    const QVariant answer = co_await shown;
    co_return answer.toBool();
}

} // namespace zara::chatting
