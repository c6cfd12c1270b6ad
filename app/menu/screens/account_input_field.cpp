/*
 * Stacks a line edit over a red message row and lays the check mark and the eye inside the edit
 * itself. The setters for the message and the check mark store a value and call refresh, which
 * derives from the stored state what is visible. Typing reaches refresh through textChanged and
 * then goes on to the caller's callback, while clicks arrive through an event filter. The outline
 * stands apart from this: after construction only validate changes it.
 */
#include "menu/screens/account_input_field.h"

#include "menu/screens/menu_style.h"
#include "ui/assets/picture_widget.h"
#include "ui/text/plain_label.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace zara::menu {

namespace {

// The colour's name() gives #rrggbb without alpha. CSS padding runs top, right, bottom, left, so
// %3 keeps room at the right end, where the suffix icons sit, and %4 sets where the text starts.
QString outlineSheet(QRgb outline)
{
    return QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: %2;"
                          " padding: 0 %3 0 %4; color: black; }")
        .arg(QColor::fromRgba(outline).name(), cssPx(MenuStyle::cornerPx),
             cssPx(MenuStyle::fieldTextEndPx), cssPx(MenuStyle::fieldTextStartPx));
}

} // namespace

AccountInputField::AccountInputField(bool hiding, QWidget *parent)
    : QWidget(parent)
    , m_hiding(hiding)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(MenuStyle::fieldMessageGapPx);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("fieldEdit"));
    m_edit->setFixedSize(MenuStyle::fieldWidthPx, MenuStyle::fieldHeightPx);
    m_edit->setStyleSheet(outlineSheet(MenuStyle::brand));
    // A press on the text lands on the line edit and not on this wrapper, so the filter is how the
    // tap callback learns of it.
    m_edit->installEventFilter(this);
    column->addWidget(m_edit);

    // The suffix sits inside the field, at its right end: the check mark, then the eye.
    auto *suffix = new QHBoxLayout(m_edit);
    suffix->setContentsMargins(0, 0, MenuStyle::suffixEndPx, 0);
    suffix->setSpacing(MenuStyle::suffixGapPx);
    suffix->addStretch(1);
    m_check = new PlainLabel(QStringLiteral("✓"), m_edit);
    m_check->setObjectName(QStringLiteral("checkMark"));
    m_check->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2; font-weight: bold; background: transparent;")
            .arg(QColor::fromRgba(MenuStyle::checkGreen).name(), cssPx(MenuStyle::checkMarkPx)));
    suffix->addWidget(m_check);
    if (hiding) {
        m_edit->setEchoMode(QLineEdit::Password);
        m_eye = new QToolButton(m_edit);
        m_eye->setObjectName(QStringLiteral("eye"));
        m_eye->setAutoRaise(true);
        m_eye->setCursor(Qt::PointingHandCursor);
        m_eye->setStyleSheet(QStringLiteral("color: %1; border: none; background: transparent;")
                                 .arg(QColor::fromRgba(MenuStyle::brand).name()));
        // Only the echo mode changes, so the typed text stays; refresh then swaps the glyph to
        // match.
        connect(m_eye, &QToolButton::clicked, this, [this] {
            m_hiding = !m_hiding;
            m_edit->setEchoMode(m_hiding ? QLineEdit::Password : QLineEdit::Normal);
            refresh();
        });
        suffix->addWidget(m_eye);
    }

    m_messageRow = new QWidget(this);
    m_messageRow->setObjectName(QStringLiteral("messageLine"));
    auto *messageLayout = new QHBoxLayout(m_messageRow);
    messageLayout->setContentsMargins(0, 0, 0, 0);
    messageLayout->setSpacing(MenuStyle::messageIconGapPx);
    const QString red = QColor::fromRgba(MenuStyle::fieldError).name();
    auto *info =
        new PictureWidget(QStringLiteral("assets/icons/solar_broken_line_icons/information"),
                          QSizeF(MenuStyle::messageIconPx, MenuStyle::messageIconPx),
                          QColor::fromRgba(MenuStyle::fieldError), m_messageRow);
    messageLayout->addWidget(info, 0, Qt::AlignTop);
    m_message = new PlainLabel(m_messageRow);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2;").arg(red, cssPx(MenuStyle::messageTextPx)));
    messageLayout->addWidget(m_message, 1);
    column->addWidget(m_messageRow);

    // textChanged also fires for setText, so the caller hears changes made in code too. refresh
    // goes first, so the eye already matches the new text when the callback runs.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        refresh();
        if (m_onChanged)
            m_onChanged(text);
    });
    // Puts the widgets in their starting state: no check mark, no eye, no message row.
    refresh();
}

QString AccountInputField::text() const
{
    return m_edit->text();
}

void AccountInputField::setText(const QString &text)
{
    m_edit->setText(text);
}

void AccountInputField::setMessage(const QString &message)
{
    m_messageText = message;
    refresh();
}

void AccountInputField::setShowCheckIcon(bool show)
{
    m_showCheck = show;
    refresh();
}

void AccountInputField::setOnChanged(std::function<void(const QString &)> onChanged)
{
    m_onChanged = std::move(onChanged);
}

void AccountInputField::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
}

// With no validator the field passes. A returned message, even an empty one, counts as an error,
// but only the outline shows it: the red line takes its wording from setMessage. The outline keeps
// its colour until the next call, whatever is typed meanwhile.
bool AccountInputField::validate()
{
    const std::optional<QString> error = m_validator ? m_validator(text()) : std::nullopt;
    m_validatorError = error.has_value();
    m_edit->setStyleSheet(
        outlineSheet(m_validatorError ? MenuStyle::fieldError : MenuStyle::brand));
    return !m_validatorError;
}

bool AccountInputField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::MouseButtonPress) {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton && m_onTap)
            m_onTap();
    }
    // The press is only observed: it still reaches the edit, which places the cursor.
    return QWidget::eventFilter(watched, event);
}

void AccountInputField::refresh()
{
    m_check->setVisible(m_showCheck);
    // Clearing the text hides the eye but leaves m_hiding as it was, so text made visible and then
    // deleted is still visible when typed again.
    if (m_eye) {
        m_eye->setVisible(!m_edit->text().isEmpty());
        // An open eye while the text is hidden, a crossed-out one while it shows.
        m_eye->setText(m_hiding ? QStringLiteral("👁") : QStringLiteral("⊘"));
    }
    m_message->setText(m_messageText);
    m_messageRow->setVisible(!m_messageText.isEmpty());
}

InputButtonCustom::InputButtonCustom(QWidget *parent)
    : AccountInputField(true, parent)
{
}

InputButtonCustomInitvalue::InputButtonCustomInitvalue(Qt::InputMethodHints keyboard,
                                                       QWidget *parent)
    : AccountInputField(false, parent)
{
    edit()->setInputMethodHints(keyboard);
}

} // namespace zara::menu
