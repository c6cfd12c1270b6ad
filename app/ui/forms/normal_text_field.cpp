#include "ui/forms/normal_text_field.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/dates/wall_clock.h"
#include "ui/forms/forms_style.h"
#include "ui/l10n/module_localization.h"
#include "ui/motion/ui_clock.h"
#include "ui/pickers/date_wheel_sheet.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// Resources of a static library register only when asked to.
static void initFormIcons()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(form_icons);
        return true;
    }();
    (void)done;
}

namespace zara {

namespace {

const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// A trailing icon of the box: a tinted glyph with fade feedback.
class FieldGlyph final : public TapFeedbackWidget
{
public:
    FieldGlyph(QString path, QColor tint, double size, std::function<void()> onTap)
        : TapFeedbackWidget(Feedback::Fade)
        , m_path(std::move(path))
        , m_tint(std::move(tint))
    {
        setFixedSize(px(size), px(size));
        setOnTap(std::move(onTap));
    }

protected:
    void paintContent(QPainter &painter) override
    {
        KitAssets::paint(painter, QRectF(rect()), m_path, m_tint);
    }

private:
    QString m_path;
    QColor m_tint;
};

// The box: its fill and frame come from the field; a tap anywhere focuses or opens.
class FieldBox final : public QWidget
{
public:
    FieldBox(const NormalTextField *field, double radius, std::function<void()> onTap)
        : m_field(field)
        , m_radius(radius)
        , m_onTap(std::move(onTap))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double w = m_field->frameWidth();
        const QRectF r = QRectF(rect()).adjusted(w / 2, w / 2, -w / 2, -w / 2);
        QPainterPath path;
        path.addRoundedRect(r, m_radius, m_radius);
        painter.fillPath(path, m_field->fillColor());
        painter.setPen(QPen(m_field->frameColor(), w));
        painter.drawPath(path);
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    const NormalTextField *m_field;
    double m_radius;
    std::function<void()> m_onTap;
};

} // namespace

NormalTextField::NormalTextField(RelativeUnit sy, RelativeUnit sx, Params params, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_params(std::move(params))
{
    initFormIcons();
    const auto type = m_params.type;
    auto *column = new QVBoxLayout(this);
    const QMarginsF &m = m_params.margin;
    column->setContentsMargins(px(m.left()), px(m.top()), px(m.right()), px(m.bottom()));
    column->setSpacing(0);

    m_title = new QLabel;
    m_title->setFont(AppFonts::inter(m_sy(FormsStyle::title), 600));
    m_title->setTextFormat(Qt::RichText);
    column->addWidget(m_title);
    if (!m_params.title.isEmpty())
        column->addSpacing(px(m_sy(FormsStyle::titleGap)));

    m_box = new FieldBox(this, m_sy(FormsStyle::radius), [this] { enableTextField(); });
    m_box->setFixedHeight(px(m_sy(FormsStyle::boxHeight)));
    column->addWidget(m_box);
    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(px(m_sx(FormsStyle::padX)), 0, px(m_sx(FormsStyle::padX)), 0);
    row->setSpacing(0);

    const QFont textFont = AppFonts::inter(m_sy(FormsStyle::text));
    const QColor iconColor = AppColors::withOpacity(AppColors::black, FormsStyle::iconOpacity);
    if (type == NormalTextFieldType::combobox) {
        m_combo = new QComboBox;
        m_combo->setFont(textFont);
        m_combo->setFrame(false);
        m_combo->setPlaceholderText(m_params.hintText);
        m_combo->setStyleSheet(
            QStringLiteral(
                "QComboBox { border: none; background: white; color: black; padding: 0; }"
                "QComboBox::drop-down { border: none; width: %1px; }"
                "QComboBox::down-arrow { image: url(:/zara/ui/assets/icons/arrow_drop_down.svg);"
                " width: %1px; height: %1px; }"
                "QComboBox QAbstractItemView { background: white; color: black; }")
                .arg(px(m_sy(FormsStyle::icon))));
        for (const FieldOption &option : m_params.items)
            m_combo->addItem(optionLabel(option), option.id);
        m_combo->setCurrentIndex(-1);
        connect(m_combo, &QComboBox::activated, this,
                [this](int index) { onValueChanged(m_combo->itemData(index), std::nullopt); });
        row->addWidget(m_combo, m_params.isExpanded ? 1 : 0);
        if (!m_params.isExpanded)
            row->addStretch(1);
    } else {
        m_input = new QLineEdit;
        m_input->setFont(textFont);
        m_input->setFrame(false);
        m_input->setPlaceholderText(m_params.hintText);
        m_input->setStyleSheet(
            QStringLiteral("QLineEdit { background: transparent; color: black; }"));
        QPalette palette = m_input->palette();
        palette.setColor(QPalette::PlaceholderText,
                         AppColors::withOpacity(AppColors::black, FormsStyle::hintOpacity));
        m_input->setPalette(palette);
        m_input->setReadOnly(!m_params.isEditable || type == NormalTextFieldType::datePicker ||
                             type == NormalTextFieldType::comboboxWithSearch);
        connect(m_input, &QLineEdit::textEdited, this,
                [this](const QString &text) { onValueChanged(text, std::nullopt); });
        connect(m_input, &QLineEdit::textChanged, this, [this] { refresh(); });
        row->addWidget(m_input, 1);
        const double icon = m_sy(FormsStyle::icon);
        m_clear = new FieldGlyph(QString::fromLatin1(KitIcons::cancel), iconColor, icon,
                                 [this] { clearText(); });
        if (type != NormalTextFieldType::comboboxWithSearch) {
            row->addSpacing(px(m_sx(FormsStyle::iconGap)));
            row->addWidget(m_clear);
        }
        switch (type) {
        case NormalTextFieldType::comboboxWithSearch:
            m_typeIcon = new FieldGlyph(QString::fromLatin1(FormsStyle::arrowIcon), iconColor, 24,
                                        [this] { enableTextField(); });
            break;
        case NormalTextFieldType::textWIcon:
            m_typeIcon = new FieldGlyph(QString::fromLatin1(KitIcons::edit), iconColor, icon,
                                        [this] { enableTextField(); });
            break;
        case NormalTextFieldType::datePicker:
            m_typeIcon = new FieldGlyph(QString::fromLatin1(FormsStyle::calendarIcon), iconColor,
                                        icon, [this] { pickDate(); });
            break;
        default:
            // Dictation needs a speech recogniser, which this platform does not offer: a
            // speakToText field works as a plain text input, without its microphone.
            break;
        }
        if (m_typeIcon) {
            row->addSpacing(px(m_sx(FormsStyle::iconGap)));
            row->addWidget(m_typeIcon);
        }
    }
    setInvalid(m_params.isInvalid);
    refresh();
    // The initial values come after the first frame, inside one redraw.
    UiClock::global().schedule(0, this, [this] { applyInitialValues(); });
}

NormalTextField::~NormalTextField()
{
    if (m_sheet)
        m_sheet->close();
}

QString NormalTextField::text() const
{
    return m_input ? m_input->text() : QString();
}

QWidget *NormalTextField::clearButton() const
{
    return m_clear && m_clear->isVisibleTo(this) ? m_clear : nullptr;
}

QWidget *NormalTextField::typeButton() const
{
    return m_typeIcon;
}

DateWheelSheet *NormalTextField::openSheet() const
{
    return m_sheet.data();
}

QString NormalTextField::optionLabel(const FieldOption &option) const
{
    if (!option.nameVi.isEmpty() && !option.nameEn.isEmpty())
        return ui::ModuleLocalization::of(this)->id() == QStringLiteral("vi-VN") ? option.nameVi
                                                                                 : option.nameEn;
    return option.name;
}

void NormalTextField::applyInitialValues()
{
    const auto type = m_params.type;
    if (m_input)
        m_input->setText(m_params.initialText);
    if (type == NormalTextFieldType::datePicker && m_params.initialDate) {
        m_input->setText(m_params.initialDate->toString(kDateFormat));
        if (m_params.onDateChanged)
            m_params.onDateChanged(m_params.initialDate);
    }
    if (type == NormalTextFieldType::combobox && m_params.initialValue.isValid() &&
        m_params.initialValue != QVariant(-1) && !m_params.initialValue.toString().isEmpty()) {
        m_selectedValue = m_params.initialValue;
        m_combo->setCurrentIndex(m_combo->findData(m_selectedValue));
        if (m_params.onSelected)
            m_params.onSelected(m_selectedValue);
    } else if (type == NormalTextFieldType::comboboxWithSearch) {
        if (!m_params.isMultiple) {
            for (const FieldOption &option : m_params.items) {
                if (m_params.initialValue.isValid() && option.id == m_params.initialValue) {
                    m_selectedItems = {option};
                    m_input->setText(option.name);
                    if (m_params.onSelected)
                        m_params.onSelected(option.id.toInt());
                    break;
                }
            }
        } else if (m_params.initialValues) {
            QStringList names;
            for (const FieldOption &option : m_params.items) {
                if (m_params.initialValues->contains(option.id.toInt())) {
                    m_selectedItems.push_back(option);
                    names << option.name;
                }
            }
            m_input->setText(names.join(QStringLiteral(", ")));
        }
    }
    if (!m_params.initialText.isEmpty() && m_params.onChanged)
        m_params.onChanged(m_params.initialText);
    refresh();
}

void NormalTextField::onValueChanged(const QVariant &value, const std::optional<QDateTime> &date)
{
    if (m_params.type == NormalTextFieldType::combobox) {
        m_selectedValue = value;
        refresh();
        if (m_params.onSelected)
            m_params.onSelected(value);
        return;
    }
    const QString text = value.isValid() ? value.toString() : QString();
    if (m_params.type == NormalTextFieldType::datePicker)
        m_input->setText(text);
    refresh();
    if (m_params.onChanged)
        m_params.onChanged(text);
    if (m_params.onDateChanged)
        m_params.onDateChanged(date);
}

void NormalTextField::dateChanged(const QDateTime &date)
{
    m_pickedDate = date;
    onValueChanged(date.toString(kDateFormat), date);
}

void NormalTextField::pickDate()
{
    if (!m_pickedDate)
        dateChanged(m_params.initialDate.value_or(WallClock::global().now()));
    DateWheelSheet::Params params;
    params.initial = *m_pickedDate;
    params.firstDate = m_params.firstDate;
    params.lastDate = m_params.lastDate;
    QPointer<NormalTextField> self(this);
    params.onChanged = [self](const QDateTime &date) {
        if (self)
            self->dateChanged(date);
    };
    m_sheet = DateWheelSheet::show(window(), m_sy, m_sx, std::move(params));
}

void NormalTextField::clearText()
{
    m_input->setText(QString());
    refresh();
    onValueChanged(QString(), std::nullopt);
}

void NormalTextField::enableTextField()
{
    if (m_params.type == NormalTextFieldType::comboboxWithSearch)
        return; // the searchable selector sheet opens here once the kit has it
    if (m_input)
        m_input->setFocus(Qt::MouseFocusReason);
    else if (m_combo)
        m_combo->setFocus(Qt::MouseFocusReason);
}

void NormalTextField::setInvalid(std::optional<bool> invalid)
{
    m_params.isInvalid = invalid;
    const QString title = m_params.title.toHtmlEscaped();
    m_title->setVisible(!m_params.title.isEmpty());
    m_title->setText(invalid && !title.isEmpty()
                         ? title + QStringLiteral("<span style=\"color:red\"> *</span>")
                         : title);
    refresh();
}

QColor NormalTextField::frameColor() const
{
    if (m_params.isInvalid.value_or(false))
        return AppColors::of(FormsStyle::invalid);
    if (m_params.isEditable)
        return AppColors::withOpacity(AppColors::black, FormsStyle::editableFrameOpacity);
    return AppColors::withOpacity(FormsStyle::readOnlyFrame, 0.4);
}

double NormalTextField::frameWidth() const
{
    return m_sy(m_params.isInvalid.value_or(false) ? 2 : 1);
}

QColor NormalTextField::fillColor() const
{
    return m_params.isEditable ? QColor(Qt::transparent)
                               : AppColors::withOpacity(FormsStyle::readOnlyFill, 0.2);
}

void NormalTextField::refresh()
{
    if (m_clear)
        m_clear->setVisible(m_params.type != NormalTextFieldType::comboboxWithSearch &&
                            !text().isEmpty() && m_params.isEditable);
    if (m_box)
        m_box->update();
}

} // namespace zara
