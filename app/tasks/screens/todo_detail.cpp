/*
 * Builds one to-do row with a collapsible panel below it and keeps its two short labels cut to the
 * available width. The row does not open itself: a click on the pill or the content goes through
 * eventFilter to the callback, and the owner answers by calling setExpanded. Opening animates the
 * panel's maximum height, while closing hides it directly. The full texts stay in m_item, from
 * which elide derives the visible ones again after each resize.
 */
#include "tasks/screens/todo_detail.h"

#include "tasks/localization/task_texts.h"
#include "tasks/screens/tasks_style.h"
#include "ui/l10n/kit_texts.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace zara::tasks {

namespace {

QFrame *todoDivider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    // The divider colour is translucent, so the name is written with its alpha as #1e000000; the
    // default format would drop the alpha and give solid black.
    line->setStyleSheet(QStringLiteral("background: %1;")
                            .arg(QColor::fromRgba(TasksStyle::rowDivider).name(QColor::HexArgb)));
    return line;
}

// Title and value share the width 2 to 3. The value wraps and may grow to several lines, so the
// title is aligned to the top to stay beside the first one.
void addDetailLine(QVBoxLayout *column, const QString &title, const QString &value, double text,
                   QWidget *parent)
{
    auto *row = new QHBoxLayout;
    auto *name = new PlainLabel(title, parent);
    name->setFont(AppFonts::inter(text, 600));
    auto *shown = new PlainLabel(value, parent);
    shown->setFont(AppFonts::inter(text));
    shown->setWordWrap(true);
    shown->setObjectName(QStringLiteral("TodoDetailValue"));
    row->addWidget(name, 2, Qt::AlignTop);
    row->addWidget(shown, 3);
    column->addLayout(row);
    column->addWidget(todoDivider(parent));
}

} // namespace

TodoDetail::TodoDetail(const TodoItem &item, int number, bool expanded,
                       std::function<void(int)> onTap, RelativeUnit sx, RelativeUnit sy,
                       QWidget *parent)
    : QWidget(parent)
    , m_item(item)
    , m_number(number)
    , m_expanded(expanded)
    , m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("TodoDetail"));
    const double text = sy(TasksStyle::todoTextSize);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *row = new QHBoxLayout;
    const int pad = qRound(sy(TasksStyle::todoRowPadding));
    row->setContentsMargins(pad, pad, pad, pad);
    auto *numberLabel = new PlainLabel(QString::number(number) + QStringLiteral(". "), this);
    numberLabel->setObjectName(QStringLiteral("TodoNumber"));
    numberLabel->setFont(AppFonts::inter(text, 600));
    m_type = new PlainLabel(this);
    m_type->setObjectName(QStringLiteral("TodoType"));
    m_type->setFont(AppFonts::inter(sy(TasksStyle::todoPillTextSize), 600));
    m_type->setAlignment(Qt::AlignCenter);
    // The first arg call fills %1 and %2, and each later one fills the lowest number left. The
    // vertical padding therefore comes last as %5, although it stands first in the rule: at a
    // scale of 1 the padding reads 2px 6px.
    m_type->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: %3px; "
                                         "padding: %5px %4px; }")
                              .arg(QColor::fromRgba(TasksStyle::accent).name(),
                                   QColor::fromRgba(TasksStyle::white).name())
                              .arg(qRound(sx(TasksStyle::todoPillRadius)))
                              .arg(qRound(sx(TasksStyle::todoPillPadding)))
                              .arg(TasksStyle::todoPillPaddingY));
    // An ignored horizontal hint lets the stretch factors alone set the width. With the usual
    // policy the label would size itself by its text, which elide in turn cuts to the label's
    // width.
    m_type->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_content = new PlainLabel(this);
    m_content->setObjectName(QStringLiteral("TodoContent"));
    m_content->setFont(AppFonts::inter(text));
    m_content->setAlignment(Qt::AlignCenter);
    m_content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Plain labels report no clicks, so the row watches their events itself.
    m_type->installEventFilter(this);
    m_content->installEventFilter(this);
    // The factors 1, 2 and 3 would divide 600 pixels into 100, 200 and 300.
    row->addWidget(numberLabel, 1);
    row->addWidget(m_type, 2);
    row->addWidget(m_content, 3);
    column->addLayout(row);
    column->addWidget(todoDivider(this));

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("TodoDetailPanel"));
    // A plain child widget does not paint its palette's window colour unless auto fill is on.
    m_panel->setAutoFillBackground(true);
    QPalette fill = m_panel->palette();
    fill.setColor(QPalette::Window, QColor::fromRgba(TasksStyle::detailFill));
    m_panel->setPalette(fill);
    auto *details = new QVBoxLayout(m_panel);
    details->setContentsMargins(pad, pad, pad, 0);
    addDetailLine(details, TaskTexts::of(KitTexts::vietnamese(this)).text(TaskText::content),
                  item.content, text, m_panel);
    addDetailLine(details, TaskTexts::of(KitTexts::vietnamese(this)).text(TaskText::start),
                  item.beginTime, text, m_panel);
    addDetailLine(details, TaskTexts::of(KitTexts::vietnamese(this)).text(TaskText::finish),
                  item.endTime, text, m_panel);
    m_panel->setVisible(expanded);
    column->addWidget(m_panel);
    // The labels have no final width yet; this sets first texts and the tooltip, and resizeEvent
    // repeats the cut with the real width.
    elide();
}

// Asking for the present state does nothing, so the owner can call this on all its rows after a
// tap. A running animation is stopped first, so that it cannot go on changing the height after a
// quick close.
void TodoDetail::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    if (m_opening)
        m_opening->stop();
    if (!expanded) {
        m_panel->setVisible(false);
        // Stopping the animation early does not emit finished, so the height limit is lifted here
        // as well.
        m_panel->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // The panel grows downwards from its top edge.
    const int full = m_panel->sizeHint().height();
    // The limit is set to 0 before the panel is shown; otherwise it could flash at full height
    // before the animation starts.
    m_panel->setMaximumHeight(0);
    m_panel->setVisible(true);
    if (!m_opening) {
        m_opening = new QPropertyAnimation(m_panel, "maximumHeight", this);
        QEasingCurve curve(QEasingCurve::BezierSpline);
        curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
        m_opening->setEasingCurve(curve);
        m_opening->setDuration(TasksStyle::todoOpenMs);
        // Once open, the panel is released from the measured height, so wrapped values can take
        // more room when the row gets narrower.
        connect(m_opening, &QPropertyAnimation::finished, this,
                [this] { m_panel->setMaximumHeight(QWIDGETSIZE_MAX); });
    }
    m_opening->setStartValue(0);
    // The end value is set on each opening, because the hint may have changed since the animation
    // was created.
    m_opening->setEndValue(full);
    m_opening->start();
}

bool TodoDetail::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_type || watched == m_content) &&
        event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Numbers count from 1 and positions from 0, so row 3 reports 2.
        if (m_onTap)
            m_onTap(m_number - 1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TodoDetail::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elide();
}

// Cuts from the stored texts and not from what the labels show, so a wider row gets its words
// back. A fixed text stands in for an empty type. The pill offers the whole type as a tooltip,
// while the whole content can be read in the panel.
void TodoDetail::elide()
{
    const QString type =
        m_item.objectType.isEmpty() ? QStringLiteral("Không xác định") : m_item.objectType;
    m_type->setText(
        m_type->fontMetrics().elidedText(type, Qt::ElideRight, m_type->contentsRect().width()));
    m_type->setToolTip(OutsideText::toolTip(type));
    m_content->setText(m_content->fontMetrics().elidedText(m_item.content, Qt::ElideRight,
                                                           m_content->contentsRect().width()));
}

} // namespace zara::tasks
