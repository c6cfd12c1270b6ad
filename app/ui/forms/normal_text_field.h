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
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zara {

class DateWheelSheet;
class DropDownMultiSelectBase;
class ModalSheetRoute;
class TextController;
struct IdName;

// The labelled input box of feature forms: by its type a text input, a text input with an edit
// pencil, a drop-down, a searchable choice, a date (wheel picker in a sheet) or a text input with
// dictation. It keeps the current text and choice itself and reports every change through its
// callbacks; the owner shows a missing value through `isInvalid` (a red star, and a red frame).
// Initial values are applied once, after the first frame, and reported back to the owner.
// With isMultiple the text kinds are a multi-line area, the drop-down a multi-select and the
// searchable choice takes several options.
class NormalTextField : public QWidget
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
    bool speechAvailable() const { return m_speechAvailable; }

    // The owner's flag: none (not required), false (required), true (required and missing).
    void setInvalid(std::optional<bool> invalid);

    // Parts a person sees (null when not shown).
    QLabel *titleLabel() const { return m_title; }
    QWidget *box() const { return m_box; }
    QLineEdit *input() const { return m_input; }
    QPlainTextEdit *area() const { return m_area; }
    QComboBox *comboBox() const { return m_combo; }
    DropDownMultiSelectBase *multiSelect() const { return m_multi; }
    QWidget *clearButton() const;
    // The type's icon (pencil, arrow, calendar, or the microphone while speech is available).
    QWidget *typeButton() const;
    DateWheelSheet *openSheet() const;
    ModalSheetRoute *selectorSheet() const;

    // The box's frame colour and width, and its fill, as drawn.
    QColor frameColor() const;
    double frameWidth() const;
    QColor fillColor() const;

    // Opens the date wheels (what the calendar icon does).
    void pickDate();
    // Empties the text (what the clear button does).
    void clearText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // What sets the compact form view apart.
    struct Looks
    {
        double radius = 6;
        QRgb editableFrame = 0x66000000;
        QColor glyphTint;    // clear, pencil, microphone
        QColor calendarTint; // calendar
        bool initialDateStep = true;
        bool boundedDates = true;
    };

    NormalTextField(RelativeUnit sy, RelativeUnit sx, Params params, Looks looks,
                    TextController *controller, QWidget *parent);

private:
    void build();
    void buildTextRow(QWidget *box);
    bool isArea() const;
    void setShownText(const QString &text);
    void applyInitialValues();
    void onValueChanged(const QVariant &value, const std::optional<QDateTime> &date);
    void dateChanged(const QDateTime &date);
    void enableTextField();
    void searchSelected(const QList<IdName> &chosen);
    void onMultiChanged(const QList<FieldOption> &chosen);
    void initSpeech();
    void startStt();
    void refresh();
    QString optionLabel(const FieldOption &option) const;

    RelativeUnit m_sy;
    RelativeUnit m_sx;
    Params m_params;
    Looks m_looks;
    QPointer<TextController> m_controller;
    QLabel *m_title = nullptr;
    QWidget *m_box = nullptr;
    QLineEdit *m_input = nullptr;
    QPlainTextEdit *m_area = nullptr;
    QComboBox *m_combo = nullptr;
    DropDownMultiSelectBase *m_multi = nullptr;
    QWidget *m_clear = nullptr;
    QWidget *m_typeIcon = nullptr;
    QPointer<DateWheelSheet> m_sheet;
    QPointer<ModalSheetRoute> m_selector;
    bool m_speechAvailable = false;
    bool m_settingText = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QVariant m_selectedValue;
    std::vector<FieldOption> m_selectedItems;
    std::optional<QDateTime> m_pickedDate;
};

} // namespace zara
