#pragma once

#include "ui/sizing/relative_unit.h"
#include "ui/text_fields/custom_text_field_type.h"

#include <QMarginsF>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLineEdit;

namespace zara {

class MyIconButton;

// The inline-editable conversation name of the internal chat's header and information pane: it
// reads as plain text; under the mouse a pencil offers editing; while editing a check ends it.
// Ending an edit (losing the focus) with a non-blank text submits the trimmed name once and
// returns to reading 60 ms later; a blank text keeps the field editing. The chat screens turn
// the submitted name into their updated conversation record.
class CustomTextField final : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        CustomTextFieldType type = CustomTextFieldType::text;
        std::function<void()> onTap; // a click on the text while reading
        QString text;
        QString hint;
        QMarginsF padding;
        std::function<void(const QString &name)> onSubmit;
    };

    static constexpr int kFocusDelayMs = 40;
    static constexpr int kSubmitSettleMs = 60;

    CustomTextField(RelativeUnit sy, RelativeUnit sx, Options options, QWidget *parent = nullptr);

    // The control rebuilt with a new text: a different text replaces the input's and ends any
    // editing or hovering.
    void setText(const QString &text);
    // Puts text back into the input even when it is the text given last (after the user typed
    // another one).
    void restoreText(const QString &text);

    QLineEdit *lineEdit() const { return m_edit; }
    bool isEditing() const { return m_editing; }
    bool isHovered() const { return m_hovered; }
    bool isSubmitting() const { return m_submitting; }
    // Null while hidden.
    MyIconButton *editButton() const;
    MyIconButton *doneButton() const;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void startEditing();
    void focusLost();
    void refresh();

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    Options m_options;
    QLineEdit *m_edit;
    MyIconButton *m_pencil;
    MyIconButton *m_done;
    bool m_editing = false;
    bool m_hovered = false;
    bool m_submitting = false;
};

} // namespace zara
