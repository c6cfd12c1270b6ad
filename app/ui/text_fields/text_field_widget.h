#pragma once

#include "ui/text_fields/autovalidate_mode.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace zara {

class PictureWidget;
class RoundIconButton;
class TextController;

// The rounded grey field of the sign-in screens (server address, user name, password, provision
// code): an optional label above, then the single-line input with, at its right end, the
// validity mark (when asked for, once the trimmed text is not empty), the show/hide toggle (for
// passwords) and the clear button (while there is text), separated by thin dividers. The
// validator's error shows under the field. Sizes are plain logical pixels.
class TextFieldWidget final : public QWidget
{
    Q_OBJECT
public:
    // Answers an error text, or nothing when the text is valid.
    using Validator = std::function<std::optional<QString>(const QString &)>;

    struct Options
    {
        TextController *controller = nullptr; // required; owned by the caller
        QString label;                        // none when empty
        QString hint;
        bool isPassword = false;
        Validator validator;
        std::optional<AutovalidateMode> autovalidateMode;
        bool enableSuggestions = false;
        bool showValidity = false;
    };

    explicit TextFieldWidget(Options options, QWidget *parent = nullptr);

    // The input itself (give it the focus, read its echo mode).
    QLineEdit *lineEdit() const { return m_edit; }

    // Runs the validator on the current text and shows its error under the field; answers
    // whether the text is valid.
    bool validate();
    // The error shown under the field, if any.
    std::optional<QString> errorText() const { return m_errorText; }

    bool isObscured() const { return m_obscured; }
    const QString &currentText() const { return m_currentText; }
    std::optional<QString> validationError() const { return m_validationError; }

    // The trailing controls (null while hidden).
    PictureWidget *validityMark() const;
    RoundIconButton *passwordToggle() const;
    RoundIconButton *clearButton() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textChanged(const QString &text);
    void rebuildTrailing();
    void showError(std::optional<QString> error);
    QWidget *divider();

    Options m_options;
    QPointer<TextController> m_controller;
    QLineEdit *m_edit;
    QWidget *m_frame;
    QHBoxLayout *m_trailing;
    QLabel *m_error;
    bool m_obscured = true;
    bool m_userInteracted = false;
    QString m_currentText;
    std::optional<QString> m_validationError;
    std::optional<QString> m_errorText;
    QPointer<PictureWidget> m_mark;
    QPointer<RoundIconButton> m_toggle;
    QPointer<RoundIconButton> m_clear;
};

} // namespace zara
