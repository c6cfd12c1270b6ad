#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace zara::menu {

// A single-line account field of fixed size (370 x 45) with an orange outline, an optional green
// check mark inside it and an optional red message line under it. Its caller drives it: the
// caller sets the message and the check mark, and hears every change and every tap (a click into
// the field; moving in with the keyboard is not a tap). A hiding field shows an eye toggle while
// it holds text. What the user types stays as typed: the field never changes it.
class AccountInputField : public QWidget
{
    Q_OBJECT
public:
    using Validator = std::function<std::optional<QString>(const QString &)>;

    QLineEdit *edit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);

    // The red line under the field; "" removes it and the room it takes.
    void setMessage(const QString &message);
    QString message() const { return m_messageText; }
    void setShowCheckIcon(bool show);
    bool showsCheckIcon() const { return m_showCheck; }

    void setOnChanged(std::function<void(const QString &)> onChanged);
    void setOnTap(std::function<void()> onTap);
    void setValidator(Validator validator) { m_validator = std::move(validator); }
    // Runs the validator: its message turns the outline red; none leaves it orange.
    bool validate();
    bool showsValidatorError() const { return m_validatorError; }

    // The eye toggle (null for a field that shows its text) and whether it hides now.
    QToolButton *eyeButton() const { return m_eye; }
    bool hidesText() const { return m_hiding; }
    QLabel *checkMark() const { return m_check; }
    QWidget *messageLine() const { return m_messageRow; }

protected:
    AccountInputField(bool hiding, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();

    QLineEdit *m_edit = nullptr;
    QLabel *m_check = nullptr;
    QToolButton *m_eye = nullptr;
    QWidget *m_messageRow = nullptr;
    QLabel *m_message = nullptr;
    QString m_messageText;
    bool m_hiding = false;
    bool m_showCheck = false;
    bool m_validatorError = false;
    std::function<void(const QString &)> m_onChanged;
    std::function<void()> m_onTap;
    Validator m_validator;
};

// The password field: hides what is typed, with the eye toggle.
class InputButtonCustom final : public AccountInputField
{
    Q_OBJECT
public:
    explicit InputButtonCustom(QWidget *parent = nullptr);
};

// The text field: shows what is typed; the input kind decides the keyboard.
class InputButtonCustomInitvalue final : public AccountInputField
{
    Q_OBJECT
public:
    explicit InputButtonCustomInitvalue(Qt::InputMethodHints keyboard = Qt::ImhNone,
                                        QWidget *parent = nullptr);
};

} // namespace zara::menu
