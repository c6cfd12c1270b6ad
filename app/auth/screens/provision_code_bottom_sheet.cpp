/*
 * Puts a masked code field above a confirm button and passes the entered code to the callback
 * given at construction. The field and confirm() share one text controller, so the button reads
 * the text without asking the field. The first time the sheet is shown, focus moves to the field;
 * a tap on the button takes the focus away and runs the callback.
 */
#include "auth/screens/provision_code_bottom_sheet.h"

#include "auth/screens/sign_in_texts.h"
#include "auth/screens/signin_style.h"
#include "ui/buttons/solid_button_widget.h"
#include "ui/text_fields/text_controller.h"
#include "ui/text_fields/text_field_widget.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace zara {

ProvisionCodeBottomSheet::ProvisionCodeBottomSheet(std::function<void(const QString &)> submit,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_submit(std::move(submit))
    , m_code(new TextController(QString(), this))
{
    setObjectName(QStringLiteral("ProvisionCodeBottomSheet"));
    // The texts follow the place the sheet is opened from, known once it is parented; the opener
    // passes it as parent for the first build.
    const QObject *where = parent ? static_cast<const QObject *>(parent) : this;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Label and hint are looked up once, while the sheet is built; this class does not look them
    // up again if the language changes later.
    m_field = new TextFieldWidget({.controller = m_code,
                                   .label = SignInTexts::pick(where, SignInTexts::provisionCode),
                                   .hint = SignInTexts::pick(where, SignInTexts::provisionCodeHint),
                                   .isPassword = true,
                                   .enableSuggestions = true,
                                   .showValidity = false});
    m_field->setObjectName(QStringLiteral("ProvisionCodeField"));
    layout->addWidget(m_field);
    layout->addSpacing(px(SignInStyle::sy(SignInStyle::sheetButtonGap)));
    m_confirm = new SolidButtonWidget(
        {.label = SignInTexts::pick(where, SignInTexts::confirm), .onTap = [this] { confirm(); }});
    m_confirm->setObjectName(QStringLiteral("ProvisionCodeConfirm"));
    layout->addWidget(m_confirm);
    layout->addSpacing(px(SignInStyle::sy(SignInStyle::sheetBottomGap)));
}

void ProvisionCodeBottomSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event again after each hide, so the flag limits the focus grab to the first
    // one.
    if (m_focused)
        return;
    m_focused = true;
    // The zero timer waits until control is back in the event loop, after the show handling has
    // finished. The line edit is also the timer's context object, so the call is dropped if the
    // edit is destroyed first.
    QTimer::singleShot(0, m_field->lineEdit(),
                       [edit = m_field->lineEdit()] { edit->setFocus(Qt::OtherFocusReason); });
}

void ProvisionCodeBottomSheet::confirm()
{
    // The focus widget is looked up across the whole application and is null when nothing has the
    // focus.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // Calling an empty std::function would throw, hence the test. Only the copy passed on is
    // trimmed: " AB12 " is sent as "AB12" while the controller keeps its text. A blank entry is
    // sent too, as an empty string.
    if (m_submit)
        m_submit(m_code->text().trimmed());
}

} // namespace zara
