/*
 * Builds a labelled input whose text can live in an outside controller, with an error line below
 * and marks and buttons at its right end. Typing goes to the controller when there is one, and its
 * signal comes back to textChanged; without one, textChanged is called directly. textChanged then
 * syncs the input, validates as configured and rebuilds the trailing row. Two results are kept
 * apart: m_validationError decides the mark, m_errorText the message and, with the focus, the
 * frame's colour.
 */
#include "ui/text_fields/text_field_widget.h"

#include "ui/assets/kit_assets.h"
#include "ui/assets/picture_widget.h"
#include "ui/text/plain_label.h"
#include "ui/text_fields/round_icon_button.h"
#include "ui/text_fields/text_controller.h"
#include "ui/text_fields/text_fields_style.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/rounded_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace zara {

namespace {

// The grey rounded box of the field: outlined in its fill colour, or in the accent colour while
// focused or showing an error.
class FieldFrame final : public QWidget
{
public:
    void setAccent(bool accent)
    {
        if (accent == m_accent)
            return;
        m_accent = accent;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // A pen 1 wide is centred on its path, so half a pixel of inset keeps it inside: at width
        // 100 the box runs from 0.5 to 99.5 and the stroke from 0 to 100.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QPainterPath shape =
            fillRoundedCard(p, box, TextFieldsStyle::corner, AppColors::of(AppColors::fieldFill));
        p.setPen(QPen(AppColors::of(m_accent ? AppColors::fieldAccent : AppColors::fieldFill), 1));
        p.drawPath(shape);
    }

private:
    bool m_accent = false;
};

} // namespace

TextFieldWidget::TextFieldWidget(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_controller(m_options.controller)
    , m_edit(new QLineEdit)
    , m_frame(new FieldFrame)
    , m_trailing(new QHBoxLayout)
    , m_error(new PlainLabel)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_options.label.isEmpty()) {
        auto *label = new PlainLabel(m_options.label);
        label->setFont(AppFonts::inter(TextFieldsStyle::labelSize, TextFieldsStyle::labelWeight));
        label->setContentsMargins(TextFieldsStyle::inset, 0, 0, 0);
        column->addWidget(label);
        column->addSpacing(TextFieldsStyle::labelGap);
    }

    m_edit->setFrame(false);
    m_edit->setFont(AppFonts::inter(TextFieldsStyle::textSize, TextFieldsStyle::textWeight));
    m_edit->setPlaceholderText(m_options.hint);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Text, AppColors::of(TextFieldsStyle::text));
    palette.setColor(QPalette::PlaceholderText, AppColors::of(AppColors::fieldHint));
    palette.setColor(QPalette::Base, AppColors::of(AppColors::transparent));
    m_edit->setPalette(palette);
    m_edit->setEchoMode(m_options.isPassword ? QLineEdit::Password : QLineEdit::Normal);
    m_edit->installEventFilter(this);

    auto *row = new QHBoxLayout(m_frame);
    row->setContentsMargins(TextFieldsStyle::inset, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_edit, 1);
    m_trailing->setSpacing(0);
    row->addLayout(m_trailing);
    m_frame->setMinimumHeight(TextFieldsStyle::minHeight);
    column->addWidget(m_frame);

    m_error->setFont(AppFonts::inter(TextFieldsStyle::errorSize, TextFieldsStyle::errorWeight));
    m_error->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppColors::of(AppColors::fieldAccent).name().toUpper()));
    m_error->setContentsMargins(TextFieldsStyle::inset, TextFieldsStyle::errorTop, 0, 0);
    m_error->setWordWrap(true);
    // A hidden label takes no room in the layout, so the field grows when an error appears.
    m_error->hide();
    column->addWidget(m_error);

    if (m_controller) {
        // The controller signals changes only, so its present text is copied by hand before
        // connecting.
        m_currentText = m_controller->text();
        m_edit->setText(m_currentText);
        connect(m_controller, &TextController::textChanged, this, &TextFieldWidget::textChanged);
    }
    // textEdited fires for the user's edits and not for setText(), so syncing from the controller
    // neither loops back nor counts as interaction.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_userInteracted = true;
        if (m_controller)
            m_controller->setText(text);
        else
            textChanged(text);
    });
    rebuildTrailing();
}

PictureWidget *TextFieldWidget::validityMark() const
{
    return m_mark;
}

RoundIconButton *TextFieldWidget::passwordToggle() const
{
    return m_toggle;
}

RoundIconButton *TextFieldWidget::clearButton() const
{
    return m_clear;
}

void TextFieldWidget::textChanged(const QString &text)
{
    // setText() moves the cursor to the end. Typing b inside ac already leaves abc in the input,
    // so the check keeps the cursor in place.
    if (m_edit->text() != text)
        m_edit->setText(text);
    m_currentText = text;
    // With autovalidation on as well, the validator runs twice for one change, so it should have
    // no side effects.
    if (m_options.showValidity)
        m_validationError = m_options.validator ? m_options.validator(text) : std::nullopt;
    // Without a mode no message is updated here, and one on show stays until validate() or
    // showError() runs again.
    const AutovalidateMode mode = m_options.autovalidateMode.value_or(AutovalidateMode::disabled);
    if (mode == AutovalidateMode::always ||
        (mode == AutovalidateMode::onUserInteraction && m_userInteracted))
        validate();
    rebuildTrailing();
}

bool TextFieldWidget::validate()
{
    // No validator counts as valid, which also removes a message set through showError().
    const std::optional<QString> error =
        m_options.validator ? m_options.validator(m_edit->text()) : std::nullopt;
    showError(error);
    return !error.has_value();
}

void TextFieldWidget::showError(std::optional<QString> error)
{
    // Kept so that eventFilter can hold the accent colour after the focus leaves. An empty string
    // still counts as an error; only nullopt clears it.
    m_errorText = error;
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    // The cast holds because the constructor makes m_frame a FieldFrame.
    static_cast<FieldFrame *>(m_frame)->setAccent(m_edit->hasFocus() || error.has_value());
}

QWidget *TextFieldWidget::divider()
{
    auto *line = new QWidget;
    line->setFixedSize(TextFieldsStyle::dividerWidth, TextFieldsStyle::dividerHeight);
    line->setStyleSheet(
        QStringLiteral("background: %1;").arg(AppColors::css(AppColors::fieldDivider)));
    return line;
}

void TextFieldWidget::rebuildTrailing()
{
    // takeAt() hands over the item; deleting it leaves its widget alive, and spacers have no
    // widget.
    while (QLayoutItem *item = m_trailing->takeAt(0)) {
        // Deleted later, because a rebuild can start in the tap handler of a button in this row,
        // which must outlive its own handler.
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // The old widgets linger until the event loop deletes them, so the pointers are reset here;
    // the accessors give null for what is not rebuilt.
    m_mark = nullptr;
    m_toggle = nullptr;
    m_clear = nullptr;
    const bool hasText = !m_currentText.isEmpty();
    // Spaces alone get a clear button but no mark.
    if (m_options.showValidity && !m_currentText.trimmed().isEmpty()) {
        const bool valid = !m_validationError.has_value();
        m_mark =
            new PictureWidget(QString::fromLatin1(valid ? KitIcons::check : KitIcons::close),
                              QSizeF(TextFieldsStyle::markSize, TextFieldsStyle::markSize),
                              AppColors::of(valid ? AppColors::valid : AppColors::fieldAccent));
        m_mark->setObjectName(valid ? QStringLiteral("validMark") : QStringLiteral("invalidMark"));
        m_trailing->addWidget(m_mark);
        m_trailing->addSpacing(TextFieldsStyle::markGap);
        m_trailing->addWidget(divider());
        m_trailing->addSpacing(TextFieldsStyle::dividerAfter);
    }
    if (m_options.isPassword) {
        m_toggle = new RoundIconButton(
            QString::fromLatin1(m_obscured ? KitIcons::visibility : KitIcons::visibilityOff),
            TextFieldsStyle::toggleGlyph, TextFieldsStyle::buttonPadding,
            AppColors::of(TextFieldsStyle::toggle));
        m_toggle->setOnTap([this] {
            // The rebuild replaces the toggle with one showing the other glyph; the text is
            // untouched.
            m_obscured = !m_obscured;
            m_edit->setEchoMode(m_obscured ? QLineEdit::Password : QLineEdit::Normal);
            rebuildTrailing();
        });
        m_trailing->addWidget(m_toggle);
        m_trailing->addSpacing(TextFieldsStyle::toggleGap);
        // The divider separates the toggle from the clear button, so it is needed only when that
        // follows.
        if (hasText) {
            m_trailing->addWidget(divider());
            m_trailing->addSpacing(TextFieldsStyle::dividerAfter);
        }
    }
    if (hasText) {
        m_clear = new RoundIconButton(QString::fromLatin1(KitAssets::close),
                                      TextFieldsStyle::clearGlyph, TextFieldsStyle::buttonPadding);
        m_clear->setOnTap([this] {
            // Clearing goes around textEdited, so the flag is set by hand, and first, for
            // onUserInteraction to validate the emptied field.
            m_userInteracted = true;
            if (m_controller)
                m_controller->clear();
            else
                textChanged(QString());
        });
        m_trailing->addWidget(m_clear);
        m_trailing->addSpacing(TextFieldsStyle::clearGap);
    }
}

bool TextFieldWidget::eventFilter(QObject *watched, QEvent *event)
{
    // An error keeps the accent when the focus leaves; the event itself still reaches the input.
    if (watched == m_edit &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        static_cast<FieldFrame *>(m_frame)->setAccent(event->type() == QEvent::FocusIn ||
                                                      m_errorText.has_value());
    return QWidget::eventFilter(watched, event);
}

} // namespace zara
