/*
 * Paints the closed control and, on a mouse release inside it, builds a fresh popup menu with one
 * check box row per option. A toggled box calls setChosen, which has the subclass change its
 * values through applyChoice and then fires the shared notifier. That signal makes existing rows
 * read isChosen again and controls repaint, so boxes and summary both follow the subclass's
 * values.
 */
#include "ui/selectors/drop_down_multi_select_base.h"

#include "ui/selectors/multi_select_notifier.h"
#include "ui/selectors/selectors_style.h"
#include "ui/text/plain_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>

namespace zara {

namespace {

// One menu row: a check box ticked while the option is chosen, then its text. The row redraws
// on every pulse; toggling the box changes the choice and leaves the menu open.
class SelectRow final : public QWidget
{
public:
    SelectRow(DropDownMultiSelectBase *owner, int index,
              const DropDownMultiSelectBase::TextStyle &style, const QColor &side, double radius)
        : m_owner(owner)
        , m_index(index)
        , m_box(new QCheckBox)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(SelectorsStyle::menuRowStart, SelectorsStyle::menuRowPaddingY,
                                SelectorsStyle::menuRowEnd, SelectorsStyle::menuRowPaddingY);
        m_box->setObjectName(QStringLiteral("selectRowBox"));
        // arg() fills the lowest-numbered marker left, so the order of the calls matters, not the
        // place in the string: %1 outline, %2 radius, %3 check colour, %4 side, %5 border width.
        m_box->setStyleSheet(
            QStringLiteral("QCheckBox::indicator { width: %4px; height: %4px; border: %5px solid "
                           "%1; border-radius: %2px; background: white; }"
                           "QCheckBox::indicator:checked { background: %3; border-color: %3; }")
                .arg(side.name(QColor::HexArgb))
                .arg(radius)
                .arg(AppColors::of(SelectorsStyle::checkColor).name())
                .arg(SelectorsStyle::menuCheckSide)
                .arg(SelectorsStyle::menuCheckBorder));
        auto *label = new PlainLabel(owner->optionText(index));
        label->setFont(style.font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, style.color);
        label->setPalette(palette);
        row->addWidget(m_box);
        row->addWidget(label, 1);
        refresh();
        // clicked comes from the user's toggle and not from setChecked, so a refresh caused by the
        // pulse does not call setChosen again.
        connect(m_box, &QCheckBox::clicked, this,
                [this](bool checked) { m_owner->setChosen(m_index, checked); });
        connect(&MultiSelectNotifier::instance(), &MultiSelectNotifier::changed, this,
                [this] { refresh(); });
    }

    bool ticked() const { return m_box->isChecked(); }

private:
    void refresh()
    {
        if (m_owner)
            m_box->setChecked(m_owner->isChosen(m_index));
    }

    QPointer<DropDownMultiSelectBase> m_owner;
    int m_index;
    QCheckBox *m_box;
};

} // namespace

DropDownMultiSelectBase::DropDownMultiSelectBase(Looks looks, QWidget *parent)
    : QWidget(parent)
    , m_looks(std::move(looks))
{
    // With the vertical policy Fixed, the height from sizeHint is the height the layout gives.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    connect(&MultiSelectNotifier::instance(), &MultiSelectNotifier::changed, this,
            qOverload<>(&QWidget::update));
}

DropDownMultiSelectBase::~DropDownMultiSelectBase()
{
    delete m_menu;
}

void DropDownMultiSelectBase::setChosen(int index, bool chosen)
{
    // The range is checked before isChosen, because the typed subclass indexes its list directly.
    // An unchanged state ends here too: ticking a ticked option appends no second copy and fires
    // no pulse.
    if (index < 0 || index >= optionCount() || isChosen(index) == chosen)
        return;
    applyChoice(index, chosen);
    // Must follow applyChoice, since the listeners read the new state during this call.
    MultiSelectNotifier::instance().notify();
}

QString DropDownMultiSelectBase::summary() const
{
    const QStringList texts = chosenTexts();
    return texts.isEmpty() ? m_looks.whenEmpty : texts.join(QStringLiteral(", "));
}

bool DropDownMultiSelectBase::summaryShowsHint() const
{
    return chosenTexts().isEmpty();
}

QMenu *DropDownMultiSelectBase::openMenu()
{
    // Rows take their texts when built, so each opening starts from a new menu. The QPointer may
    // already be null, which delete accepts.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setStyleSheet(QStringLiteral("QMenu { background: white; border-radius: %1px; }")
                              .arg(m_looks.borderRadius));
    m_menu->setMaximumHeight(m_looks.menuMaxHeight);
    // Actions are added in option order; rowTicked relies on action i belonging to option i.
    for (int i = 0; i < optionCount(); ++i) {
        auto *action = new QWidgetAction(m_menu);
        action->setDefaultWidget(new SelectRow(this, i, m_looks.selectedStyle, m_looks.checkboxSide,
                                               m_looks.checkboxRadius));
        // A click on the row outside its box closes the menu as a plain drop-down would; the
        // choice stays as it was.
        m_menu->addAction(action);
    }
    // The point is the control's lower left corner. popup returns at once, unlike exec, so the
    // caller gets the menu while it is open.
    m_menu->popup(mapToGlobal(QPoint(0, height())));
    return m_menu;
}

QMenu *DropDownMultiSelectBase::menu() const
{
    return m_menu;
}

bool DropDownMultiSelectBase::rowTicked(int index) const
{
    // A closed menu is kept until the next opening, so its rows can still be read here.
    if (!m_menu || index < 0 || index >= m_menu->actions().size())
        return false;
    auto *action = qobject_cast<QWidgetAction *>(m_menu->actions().at(index));
    // The static_cast rests on openMenu giving each action a SelectRow; that class has no Q_OBJECT
    // for qobject_cast to use.
    auto *row = action ? static_cast<SelectRow *>(action->defaultWidget()) : nullptr;
    return row && row->ticked();
}

QSize DropDownMultiSelectBase::sizeHint() const
{
    const QFontMetrics metrics(m_looks.selectedStyle.font);
    return {200, metrics.height() + 8};
}

void DropDownMultiSelectBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool hint = summaryShowsHint();
    const TextStyle &style = hint ? m_looks.hintStyle : m_looks.selectedStyle;
    p.setFont(style.font);
    p.setPen(style.color);
    const QRect textBox = rect().adjusted(0, 0, -SelectorsStyle::arrowRoom, 0);
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(style.font).elidedText(summary(), Qt::ElideRight, textBox.width()));
    // The arrow of the drop-down.
    const double opacity =
        isEnabled() ? SelectorsStyle::arrowOpacity : SelectorsStyle::arrowDisabledOpacity;
    p.setPen(Qt::NoPen);
    p.setBrush(AppColors::withOpacity(AppColors::black, opacity));
    const QPointF c(width() - SelectorsStyle::arrowRoom / 2.0, height() / 2.0);
    // A triangle pointing down, 10 wide and 5 high, around the centre of the arrow's room.
    const QPointF arrow[3] = {c + QPointF(-5, -2.5), c + QPointF(5, -2.5), c + QPointF(0, 2.5)};
    p.drawPolygon(arrow, 3);
}

void DropDownMultiSelectBase::mousePressEvent(QMouseEvent *event)
{
    // Accepting the press makes this widget receive the release as well, even one outside its
    // bounds, which is why the release checks the position.
    event->accept();
}

void DropDownMultiSelectBase::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (isEnabled() && rect().contains(event->position().toPoint()))
        openMenu();
}

} // namespace zara
