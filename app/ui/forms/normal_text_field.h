#pragma once

#include "ui/forms/field_option.h"
#include "ui/forms/normal_text_field_type.h"
#include "ui/sizing/relative_unit.h"

#include <QDateTime>
#include <QList>
#include <QMarginsF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zara {

class DateWheelSheet;

// The labelled input box of feature forms: by its type a text input, a text input with an edit
// pencil, a drop-down, a searchable choice, a date (wheel picker in a sheet) or a text input with
// dictation. It keeps the current text and choice itself and reports every change through its
// callbacks; the owner shows a missing value through `isInvalid` (a red star, and a red frame).
// Initial values are applied once, after the first frame, and reported back to the owner.
class NormalTextField final : public QWidget
{
public:
    struct Params
    {
        NormalTextFieldType type = NormalTextFieldType::text;
        QString title;
        QString hintText;
        QString initialText;
        std::optional<QDateTime> initialDate;
        QVariant initialValue;
        std::optional<QList<int>> initialValues;
        std::vector<FieldOption> items;
        bool isMultiple = false;
        bool isEditable = true;
        bool isExpanded = false;
        std::optional<bool> isInvalid;
        std::optional<QDateTime> firstDate;
        std::optional<QDateTime> lastDate;
        QMarginsF margin;
        std::function<void(const QString &)> onChanged;
        std::function<void(const QVariant &)> onSelected;
        std::function<void(const QList<int> &)> onMultiSelected;
        std::function<void(const std::optional<QDateTime> &)> onDateChanged;
    };

    NormalTextField(RelativeUnit sy, RelativeUnit sx, Params params, QWidget *parent = nullptr);
    ~NormalTextField() override;

    QString text() const;
    std::optional<QDateTime> pickedDate() const { return m_pickedDate; }
    QVariant selectedValue() const { return m_selectedValue; }
    const std::vector<FieldOption> &selectedItems() const { return m_selectedItems; }
    bool speechAvailable() const { return false; }

    // The owner's flag: none (not required), false (required), true (required and missing).
    void setInvalid(std::optional<bool> invalid);

    // Parts a person sees (null when not shown).
    QLabel *titleLabel() const { return m_title; }
    QWidget *box() const { return m_box; }
    QLineEdit *input() const { return m_input; }
    QComboBox *comboBox() const { return m_combo; }
    QWidget *clearButton() const;
    QWidget *typeButton() const;
    DateWheelSheet *openSheet() const;

    // The box's frame colour and width, and its fill, as drawn.
    QColor frameColor() const;
    double frameWidth() const;
    QColor fillColor() const;

    // Opens the date wheels (what the calendar icon does).
    void pickDate();
    // Empties the text (what the clear button does).
    void clearText();

private:
    void applyInitialValues();
    void onValueChanged(const QVariant &value, const std::optional<QDateTime> &date);
    void dateChanged(const QDateTime &date);
    void enableTextField();
    void refresh();
    QString optionLabel(const FieldOption &option) const;

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    Params m_params;
    QLabel *m_title = nullptr;
    QWidget *m_box = nullptr;
    QLineEdit *m_input = nullptr;
    QComboBox *m_combo = nullptr;
    QWidget *m_clear = nullptr;
    QWidget *m_typeIcon = nullptr;
    QPointer<DateWheelSheet> m_sheet;
    QVariant m_selectedValue;
    std::vector<FieldOption> m_selectedItems;
    std::optional<QDateTime> m_pickedDate;
};

} // namespace zara
