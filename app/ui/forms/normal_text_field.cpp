#include "ui/forms/normal_text_field.h"

#include "data/models/id_name.h"
#include "platform/guarded_zone.h"
#include "platform/speech/speech_recognizer.h"
#include "ui/assets/kit_assets.h"
#include "ui/assets/sheet_icons.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/dates/wall_clock.h"
#include "ui/forms/forms_style.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/motion/ui_clock.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/pickers/date_wheel_sheet.h"
#include "ui/selectors/drop_down_multi_select.h"
#include "ui/selectors/search_selector.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/speech/my_speech_to_text.h"
#include "ui/text/plain_label.h"
#include "ui/text_fields/text_controller.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTimer>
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

// The searchable choice takes integer ids.
IdName formOptionToIdName(const FieldOption &option)
{
    return IdName{.id = option.id.toInt(),
                  .name = option.name,
                  .nameEn = option.nameEn,
                  .nameVi = option.nameVi};
}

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
    : NormalTextField(
          std::move(sy), std::move(sx), std::move(params),
          Looks{
              .radius = FormsStyle::radius,
              .editableFrame =
                  AppColors::withOpacity(AppColors::black, FormsStyle::editableFrameOpacity).rgba(),
              .glyphTint = AppColors::withOpacity(AppColors::black, FormsStyle::iconOpacity),
              .calendarTint = AppColors::withOpacity(AppColors::black, FormsStyle::iconOpacity)},
          nullptr, parent)
{
}

NormalTextField::NormalTextField(RelativeUnit sy, RelativeUnit sx, Params params, Looks looks,
                                 TextController *controller, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_params(std::move(params))
    , m_looks(std::move(looks))
    , m_controller(controller)
{
    initFormIcons();
    build();
    setInvalid(m_params.isInvalid);
    refresh();
    if (m_params.type == NormalTextFieldType::speakToText)
        initSpeech();
    // The initial values come after the first frame, inside one redraw.
    UiClock::global().schedule(0, this, [this] { applyInitialValues(); });
}

bool NormalTextField::isArea() const
{
    const auto type = m_params.type;
    return m_params.isMultiple && type != NormalTextFieldType::combobox &&
           type != NormalTextFieldType::comboboxWithSearch;
}

void NormalTextField::build()
{
    const auto type = m_params.type;
    auto *column = new QVBoxLayout(this);
    const QMarginsF &m = m_params.margin;
    column->setContentsMargins(px(m.left()), px(m.top()), px(m.right()), px(m.bottom()));
    column->setSpacing(0);

    m_title = new PlainLabel;
    m_title->setFont(AppFonts::inter(m_sy(FormsStyle::title), 600));
    OutsideText::markSanitisedHtml(m_title);
    column->addWidget(m_title);
    if (!m_params.title.isEmpty())
        column->addSpacing(px(m_sy(FormsStyle::titleGap)));

    m_box = new FieldBox(this, m_sy(m_looks.radius), [this] { enableTextField(); });
    m_box->setFixedHeight(px(m_sy(isArea() ? FormsStyle::areaHeight : FormsStyle::boxHeight)));
    column->addWidget(m_box);

    const QFont textFont = AppFonts::inter(m_sy(FormsStyle::text));
    const QColor hint = AppColors::withOpacity(AppColors::black, FormsStyle::hintOpacity);
    if (type == NormalTextFieldType::combobox && m_params.isMultiple) {
        auto *row = new QHBoxLayout(m_box);
        row->setContentsMargins(px(m_sx(FormsStyle::padX)), 0, px(m_sx(FormsStyle::padX)), 0);
        auto shared = std::make_shared<QList<FieldOption>>();
        DropDownMultiSelect<FieldOption>::Options options;
        options.options = QList<FieldOption>(m_params.items.begin(), m_params.items.end());
        options.selectedValues = shared;
        options.displayText = [this](const FieldOption &o) { return optionLabel(o); };
        options.onChanged = [this](const QList<FieldOption> &chosen) { onMultiChanged(chosen); };
        options.looks.whenEmpty = m_params.hintText;
        options.looks.hintStyle = {textFont, hint};
        options.looks.selectedStyle = {textFont, AppColors::of(AppColors::black)};
        options.looks.menuMaxHeight = px(m_sy(FormsStyle::menuMaxHeight));
        options.looks.borderRadius = m_sy(m_looks.radius);
        options.looks.checkboxRadius = m_sy(FormsStyle::checkboxRadius);
        m_multi = new DropDownMultiSelect<FieldOption>(std::move(options));
        row->addWidget(m_multi, 1);
    } else if (type == NormalTextFieldType::combobox) {
        auto *row = new QHBoxLayout(m_box);
        row->setContentsMargins(px(m_sx(FormsStyle::padX)), 0, px(m_sx(FormsStyle::padX)), 0);
        m_combo = new QComboBox;
        m_combo->setFont(textFont);
        m_combo->setFrame(false);
        m_combo->setPlaceholderText(m_params.hintText);
        m_combo->setMaxVisibleItems(
            qMax(1, int(m_sy(FormsStyle::menuMaxHeight) / m_sy(FormsStyle::menuRow))));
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
        buildTextRow(m_box);
    }
}

void NormalTextField::buildTextRow(QWidget *box)
{
    const auto type = m_params.type;
    const bool area = isArea();
    auto *row = new QHBoxLayout(box);
    const int padY = area ? px(m_sy(FormsStyle::areaPadY)) : 0;
    row->setContentsMargins(px(m_sx(FormsStyle::padX)), padY, px(m_sx(FormsStyle::padX)), padY);
    row->setSpacing(0);
    const QFont textFont = AppFonts::inter(m_sy(FormsStyle::text));
    const bool readOnly = !m_params.isEditable || type == NormalTextFieldType::datePicker ||
                          type == NormalTextFieldType::comboboxWithSearch;
    QPalette palette;
    palette.setColor(QPalette::PlaceholderText,
                     AppColors::withOpacity(AppColors::black, FormsStyle::hintOpacity));
    QWidget *editor = nullptr;
    if (area) {
        m_area = new QPlainTextEdit;
        m_area->setFont(textFont);
        m_area->setFrameShape(QFrame::NoFrame);
        m_area->setPlaceholderText(m_params.hintText);
        m_area->setStyleSheet(
            QStringLiteral("QPlainTextEdit { background: transparent; color: black; }"));
        m_area->setPalette(palette);
        m_area->setReadOnly(readOnly);
        m_area->document()->setDocumentMargin(0);
        m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(m_area, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_settingText)
                onValueChanged(m_area->toPlainText(), std::nullopt);
            refresh();
        });
        editor = m_area;
    } else {
        m_input = new QLineEdit;
        m_input->setFont(textFont);
        m_input->setFrame(false);
        m_input->setPlaceholderText(m_params.hintText);
        m_input->setStyleSheet(
            QStringLiteral("QLineEdit { background: transparent; color: black; }"));
        m_input->setPalette(palette);
        m_input->setReadOnly(readOnly);
        connect(m_input, &QLineEdit::textEdited, this,
                [this](const QString &text) { onValueChanged(text, std::nullopt); });
        connect(m_input, &QLineEdit::textChanged, this, [this] { refresh(); });
        editor = m_input;
    }
    editor->installEventFilter(this);
    row->addWidget(editor, 1);
    if (m_controller) {
        setShownText(m_controller->text());
        connect(m_controller, &TextController::textChanged, this, [this](const QString &text) {
            if (!m_settingText && text != this->text())
                setShownText(text);
        });
    }

    // The trailing icons: centred beside one line, at the bottom right of an area.
    auto *icons = new QHBoxLayout;
    icons->setSpacing(0);
    const double icon = m_sy(FormsStyle::icon);
    const QColor arrowTint = AppColors::withOpacity(AppColors::black, FormsStyle::iconOpacity);
    m_clear = new FieldGlyph(QString::fromLatin1(KitIcons::cancel), m_looks.glyphTint, icon,
                             [this] { clearText(); });
    if (type != NormalTextFieldType::comboboxWithSearch) {
        icons->addSpacing(px(m_sx(FormsStyle::iconGap)));
        icons->addWidget(m_clear);
    } else {
        m_clear->setParent(this);
        m_clear->hide();
    }
    switch (type) {
    case NormalTextFieldType::comboboxWithSearch:
        // 24 pixels, not scaled.
        m_typeIcon = new FieldGlyph(QString::fromLatin1(FormsStyle::arrowIcon), arrowTint,
                                    FormsStyle::searchArrow, [this] { enableTextField(); });
        break;
    case NormalTextFieldType::textWIcon:
        m_typeIcon = new FieldGlyph(QString::fromLatin1(KitIcons::edit), m_looks.glyphTint, icon,
                                    [this] { enableTextField(); });
        break;
    case NormalTextFieldType::datePicker:
        m_typeIcon = new FieldGlyph(QString::fromLatin1(FormsStyle::calendarIcon),
                                    m_looks.calendarTint, icon, [this] { pickDate(); });
        break;
    case NormalTextFieldType::speakToText:
        // Shown once the speech service answers that recognition is available.
        m_typeIcon = new FieldGlyph(QString::fromLatin1(SheetIcons::mic), m_looks.glyphTint, icon,
                                    [this] { startStt(); });
        break;
    default:
        break;
    }
    if (m_typeIcon) {
        icons->addSpacing(px(m_sx(FormsStyle::iconGap)));
        icons->addWidget(m_typeIcon);
    }
    if (area) {
        auto *corner = new QVBoxLayout;
        corner->addStretch(1);
        corner->addLayout(icons);
        row->addLayout(corner);
        row->setAlignment(editor, Qt::AlignTop);
    } else {
        row->addLayout(icons);
    }
}

NormalTextField::~NormalTextField()
{
    *m_alive = false;
    if (m_sheet)
        m_sheet->close();
}

QString NormalTextField::text() const
{
    if (m_area)
        return m_area->toPlainText();
    return m_input ? m_input->text() : QString();
}

void NormalTextField::setShownText(const QString &text)
{
    const bool wasSetting = m_settingText;
    m_settingText = true;
    if (m_area && m_area->toPlainText() != text)
        m_area->setPlainText(text);
    else if (m_input)
        m_input->setText(text);
    if (m_controller)
        m_controller->setText(text);
    m_settingText = wasSetting;
}

bool NormalTextField::eventFilter(QObject *watched, QEvent *event)
{
    // A tap on the text input runs the box's action (the searchable choice opens there).
    if ((watched == m_input || watched == m_area) && event->type() == QEvent::MouseButtonRelease &&
        m_params.type == NormalTextFieldType::comboboxWithSearch)
        QTimer::singleShot(0, this, [this] { enableTextField(); });
    return QWidget::eventFilter(watched, event);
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

ModalSheetRoute *NormalTextField::selectorSheet() const
{
    return m_selector.data();
}

QString NormalTextField::optionLabel(const FieldOption &option) const
{
    if (!option.nameVi.isEmpty() && !option.nameEn.isEmpty())
        return ui::UiKitTexts::of(this)->id() == QStringLiteral("vi-VN") ? option.nameVi
                                                                         : option.nameEn;
    return option.name;
}

void NormalTextField::applyInitialValues()
{
    const auto type = m_params.type;
    if ((m_input || m_area) && !m_controller)
        setShownText(m_params.initialText);
    if (type == NormalTextFieldType::datePicker && m_params.initialDate &&
        m_looks.initialDateStep) {
        setShownText(m_params.initialDate->toString(kDateFormat));
        if (m_params.onDateChanged)
            m_params.onDateChanged(m_params.initialDate);
    }
    if (type == NormalTextFieldType::combobox && m_combo && m_params.initialValue.isValid() &&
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
                    setShownText(option.name);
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
            setShownText(names.join(QStringLiteral(", ")));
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
        setShownText(text);
    else if (m_controller && !m_settingText)
        m_controller->setText(text);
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
    if (!m_pickedDate) {
        QDateTime first = m_looks.initialDateStep
                              ? m_params.initialDate.value_or(WallClock::global().now())
                              : WallClock::global().now();
        // The first step stays within the bounds the wheels will show.
        if (m_looks.boundedDates && m_params.firstDate && first.date() < m_params.firstDate->date())
            first.setDate(m_params.firstDate->date());
        if (m_looks.boundedDates && m_params.lastDate && first.date() > m_params.lastDate->date())
            first.setDate(m_params.lastDate->date());
        dateChanged(first);
    }
    DateWheelSheet::Params params;
    params.initial = *m_pickedDate;
    if (m_looks.boundedDates) {
        params.firstDate = m_params.firstDate;
        params.lastDate = m_params.lastDate;
    }
    QPointer<NormalTextField> self(this);
    params.onChanged = [self](const QDateTime &date) {
        if (self)
            self->dateChanged(date);
    };
    m_sheet = DateWheelSheet::show(this, m_sy, m_sx, std::move(params));
}

void NormalTextField::clearText()
{
    setShownText(QString());
    refresh();
    onValueChanged(QString(), std::nullopt);
}

void NormalTextField::enableTextField()
{
    if (m_params.type == NormalTextFieldType::comboboxWithSearch) {
        if (m_selector && m_selector->isActive())
            return;
        QList<IdName> options;
        for (const FieldOption &option : m_params.items)
            options.push_back(formOptionToIdName(option));
        auto current = std::make_shared<QList<IdName>>();
        for (const FieldOption &option : m_selectedItems)
            current->push_back(formOptionToIdName(option));
        QPointer<NormalTextField> self(this);
        m_selector = SearchSelector::openSheet(
            this, std::move(options),
            [self](const QList<IdName> &chosen) {
                if (self)
                    self->searchSelected(chosen);
            },
            std::move(current), m_sx, m_sy, m_params.isMultiple);
        return;
    }
    if (m_area)
        m_area->setFocus(Qt::MouseFocusReason);
    else if (m_input)
        m_input->setFocus(Qt::MouseFocusReason);
    else if (m_combo)
        m_combo->setFocus(Qt::MouseFocusReason);
    else if (m_multi)
        m_multi->setFocus(Qt::MouseFocusReason);
}

void NormalTextField::searchSelected(const QList<IdName> &chosen)
{
    m_selectedItems.clear();
    QStringList names;
    for (const IdName &record : chosen) {
        FieldOption option{record.id.is_number_integer() ? QVariant(record.id.get<int>())
                                                         : QVariant(),
                           record.name, record.nameVi, record.nameEn};
        for (const FieldOption &item : m_params.items)
            if (item.id.toInt() == option.id.toInt())
                option = item;
        m_selectedItems.push_back(option);
        names << record.name;
    }
    setShownText(names.join(QStringLiteral(", ")));
    refresh();
    if (m_params.isMultiple) {
        if (m_params.onMultiSelected) {
            QList<int> ids;
            for (const FieldOption &option : m_selectedItems)
                ids << option.id.toInt();
            m_params.onMultiSelected(ids);
        }
        return;
    }
    if (m_selectedItems.empty())
        return;
    const int id = m_selectedItems.front().id.toInt();
    QPointer<NormalTextField> self(this);
    if (m_params.onSelected)
        m_params.onSelected(id);
    // Closed once: the selector's own Done finds it gone and leaves the form beneath alone.
    if (self && self->m_selector && self->m_selector->isActive() && self->m_selector->content())
        SheetClosing::close(self->m_selector->content());
}

void NormalTextField::onMultiChanged(const QList<FieldOption> &chosen)
{
    m_selectedItems.assign(chosen.begin(), chosen.end());
    refresh();
    if (m_params.onMultiSelected) {
        QList<int> ids;
        for (const FieldOption &option : chosen)
            ids << option.id.toInt();
        m_params.onMultiSelected(ids);
    }
}

void NormalTextField::initSpeech()
{
    // The speech service is process-wide; the field only asks whether it can listen.
    auto service = MySpeechToText::speechService();
    if (!service)
        return;
    auto alive = m_alive;
    spawn(
        [this, alive, service]() -> QCoro::Task<> {
            bool available = false;
            try {
                auto initialising = service->initialize();
                available = co_await initialising;
            } catch (const std::exception &) {
                available = false; // no recogniser on this platform
            }
            if (!*alive)
                co_return;
            m_speechAvailable = available;
            refresh();
        },
        QStringLiteral("NormalTextField speech"));
}

void NormalTextField::startStt()
{
    QPointer<NormalTextField> self(this);
    MySpeechToText::openSheet(
        this, text(),
        [self](const QString &words) {
            if (!self)
                return;
            const QString next = self->text().trimmed() + words;
            self->setShownText(next);
            self->onValueChanged(next, std::nullopt);
        },
        m_sx, m_sy);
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
        return QColor::fromRgba(m_looks.editableFrame);
    return AppColors::withOpacity(FormsStyle::readOnlyFrame, 0.4);
}

double NormalTextField::frameWidth() const
{
    return m_sy(m_params.isInvalid.value_or(false) ? 2 : 1);
}

QColor NormalTextField::fillColor() const
{
    return m_params.isEditable ? AppColors::of(AppColors::transparent)
                               : AppColors::withOpacity(FormsStyle::readOnlyFill, 0.2);
}

void NormalTextField::refresh()
{
    if (m_clear)
        m_clear->setVisible(m_params.type != NormalTextFieldType::comboboxWithSearch &&
                            !text().isEmpty() && m_params.isEditable);
    if (m_typeIcon && m_params.type == NormalTextFieldType::speakToText)
        m_typeIcon->setVisible(m_speechAvailable);
    if (m_box)
        m_box->update();
}

} // namespace zara
