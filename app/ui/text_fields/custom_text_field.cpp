/*
 * Switches one line edit between reading and editing. refresh() derives the read-only state,
 * margins and button visibility from m_editing and m_hovered, so a change of either needs a
 * refresh() after it. The pencil leads to startEditing; the check only drops the focus, and the
 * resulting FocusOut, caught by the event filter, reaches focusLost, which submits. Delayed steps
 * go through UiClock.
 */
#include "ui/text_fields/custom_text_field.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/motion/ui_clock.h"
#include "ui/sizing/relative_unit.h"
#include "ui/text_fields/text_fields_style.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/rounded_card.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

namespace zara {

namespace {

// No parent is given here; adding the button to the row hands it to the field.
MyIconButton *greenGlyph(const RelativeUnit &sy, const char *glyph, std::function<void()> onTap)
{
    MyIconButton::Options options;
    options.icon = QString::fromLatin1(glyph);
    options.color = AppColors::of(AppColors::green);
    options.type = MyIconButtonType::opacity;
    options.plain = true;
    options.size = sy(TextFieldsStyle::inlineGlyph);
    options.onTap = std::move(onTap);
    return new MyIconButton(sy, options);
}

} // namespace

CustomTextField::CustomTextField(RelativeUnit sy, RelativeUnit sx, Options options, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_options(std::move(options))
    , m_edit(new QLineEdit)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    const QMarginsF &p = m_options.padding;
    row->setContentsMargins(px(p.left()), px(p.top()), px(p.right()), px(p.bottom()));
    row->setSpacing(0);

    setUpFramelessEdit(m_edit, m_sy(TextFieldsStyle::inlineTextSize), m_options.hint);
    m_edit->setReadOnly(true);
    m_edit->setCursorMoveStyle(Qt::LogicalMoveStyle);
    // Focus loss and clicks land on the input, not on this widget, hence the filter.
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1);

    m_pencil = greenGlyph(m_sy, KitIcons::edit, [this] { startEditing(); });
    m_pencil->setObjectName(QStringLiteral("editButton"));
    row->addWidget(m_pencil);
    m_done = greenGlyph(m_sy, KitIcons::done, [this] { m_edit->clearFocus(); });
    m_done->setObjectName(QStringLiteral("doneButton"));
    row->addWidget(m_done);
    row->addSpacing(TextFieldsStyle::inlineEnd);

    // The wanted width and the check's visibility both depend on the text.
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        refresh();
        updateGeometry();
    });
    // The text arrives after the first frame, as the input's own.
    UiClock::global().schedule(0, this, [this] { m_edit->setText(m_options.text); });
    refresh();
}

MyIconButton *CustomTextField::editButton() const
{
    // isVisibleTo ignores whether the field itself is on screen yet, so this answers from the
    // button's own state.
    return m_pencil->isVisibleTo(this) ? m_pencil : nullptr;
}

MyIconButton *CustomTextField::doneButton() const
{
    return m_done->isVisibleTo(this) ? m_done : nullptr;
}

void CustomTextField::setText(const QString &text)
{
    // Compared with the text last given, not with the input, so giving the same name again leaves
    // typing and edit mode alone.
    if (text == m_options.text)
        return;
    m_options.text = text;
    m_edit->setText(text);
    m_editing = false;
    m_hovered = false;
    // The refresh caused by textChanged ran with the old flags, so another is needed here.
    refresh();
}

void CustomTextField::restoreText(const QString &text)
{
    m_options.text = text;
    if (m_edit->text() != text)
        m_edit->setText(text);
}

QSize CustomTextField::sizeHint() const
{
    const QFontMetricsF metrics(m_edit->font());
    const QString shown = m_edit->text().isEmpty() ? m_edit->placeholderText() : m_edit->text();
    const double padding = m_editing ? 2 * m_sy(TextFieldsStyle::inlineEditPadding) : 0;
    const QMarginsF &p = m_options.padding;
    // The glyph's room is counted even while both buttons are hidden, so hovering does not change
    // the width.
    const double glyph = m_sy(TextFieldsStyle::inlineGlyph);
    const double w = metrics.horizontalAdvance(shown) + padding + TextFieldsStyle::inlineHintGap +
                     glyph + TextFieldsStyle::inlineEnd + p.left() + p.right();
    const double h = std::max(metrics.height() + TextFieldsStyle::inlineHintExtraHeight, glyph) +
                     p.top() + p.bottom();
    return {px(w), px(h)};
}

void CustomTextField::refresh()
{
    m_edit->setReadOnly(!m_editing);
    const int margin = m_editing ? px(m_sy(TextFieldsStyle::inlineEditPadding)) : 0;
    m_edit->setTextMargins(margin, 0, margin, 0);
    m_pencil->setVisible(m_hovered && !m_editing);
    m_done->setVisible(m_editing && !m_edit->text().isEmpty());
    updateGeometry();
    update();
}

void CustomTextField::startEditing()
{
    m_editing = true;
    // Makes the input writable before the focus arrives; selecting all then lets typing replace
    // the old name.
    refresh();
    UiClock::global().schedule(kFocusDelayMs, this, [this] {
        m_edit->setFocus(Qt::OtherFocusReason);
        m_edit->selectAll();
    });
}

void CustomTextField::focusLost()
{
    // A focus loss while reading, or within the settling time of a submission, does nothing, so
    // one edit submits once.
    if (!m_editing || m_submitting)
        return;
    // "  Anna " submits "Anna"; blanks alone submit nothing.
    const QString name = m_edit->text().trimmed();
    if (name.isEmpty())
        return; // stays in edit mode
    // Set before the callback, since onSubmit may itself move the focus and re-enter here.
    m_submitting = true;
    if (m_options.onSubmit)
        m_options.onSubmit(name);
    UiClock::global().schedule(kSubmitSettleMs, this, [this] {
        m_editing = false;
        m_submitting = false;
        refresh();
    });
}

bool CustomTextField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        if (event->type() == QEvent::FocusOut) {
            focusLost();
        } else if (event->type() == QEvent::MouseButtonRelease && !m_editing) {
            if (m_options.onTap)
                m_options.onTap();
            // A read-only line edit still takes the focus on a click; this gives it up again. The
            // FocusOut that follows stops at focusLost's first check.
            m_edit->clearFocus();
        }
    }
    // Nothing is consumed, so the input still handles the event itself.
    return QWidget::eventFilter(watched, event);
}

void CustomTextField::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    refresh();
}

void CustomTextField::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    refresh();
}

void CustomTextField::paintEvent(QPaintEvent *)
{
    if (!m_editing)
        return;
    // While editing, a thin line along the bottom of the box.
    QPainter p(this);
    // Layout margins do not shrink contentsRect(), so the line ignores the padding; bottom() is
    // the last pixel row inside the box.
    const QRect box = contentsRect();
    p.fillRect(QRect(box.left(), box.bottom(), box.width(), TextFieldsStyle::inlineUnderline),
               AppColors::of(TextFieldsStyle::inlineUnderlineColor));
}

} // namespace zara
