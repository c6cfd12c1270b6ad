/*
 * Draws the tasks of one calendar slot as a pinned header above a scrolling column of painted
 * cards. The sheet's constructor builds the fixed widgets, subscribes to the shell's pulses and
 * then calls updateListStatus, which computes the totals, writes the summary and has renderCards
 * rebuild the column. A saved task comes in through updateTask and, if it changes the list, takes
 * the same path again. Everything is drawn from shownTasks, so the totals and the cards agree. A
 * card works alone after that: a click loads the full task asynchronously and hands it to the
 * shell.
 */
#include "tasks/screens/tasks_calendar.h"

#include "platform/guarded_zone.h"
#include "tasks/screens/task_calendar_shell.h"
#include "tasks/screens/tasks_style.h"
#include "tasks/task_calendar_debug_log.h"
#include "tasks/task_calendar_reading.h"
#include "ui/dates/date_time_extension.h"
#include "ui/dialogs/my_dialog.h"
#include "ui/l10n/ui_kit_text_table_en.h"
#include "ui/l10n/ui_kit_text_table_vi.h"
#include "ui/navigation/navigator.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/sizing/keyboard_inset.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

namespace zara::tasks {

using slot_style = TaskCalendarStyle;
namespace rules = task_calendar_rules;

TaskCalendarInfoCard::TaskCalendarInfoCard(TaskCalendar task, RelativeUnit sy, RelativeUnit sx,
                                           TasksCalendarDeps deps, QWidget *parent)
    : QWidget(parent)
    , m_task(std::move(task))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("TaskCalendarInfoCard"));
    setCursor(Qt::PointingHandCursor);
    // The fixed vertical policy makes the height from sizeHint binding, so the column stretches
    // cards sideways only.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString TaskCalendarInfoCard::timeText() const
{
    // The current time is read anew on each call, so a repaint passes the rules a fresh moment
    // rather than the one at which the card was built.
    return rules::timeLine(m_task, QDateTime::currentDateTime(), m_deps.language);
}

QColor TaskCalendarInfoCard::fill() const
{
    return QColor::fromRgba(TasksStyle::statusColour(m_task.status));
}

// The height follows the fonts and must add up to what paintEvent uses: padding twice, the title
// line, a gap of 4 and the time line. At a scale of 1, with line heights of 18 and 16, that is 24
// + 18 + 4 + 16 = 62. Rounding up keeps the lower line from losing a fraction of a pixel.
QSize TaskCalendarInfoCard::sizeHint() const
{
    const QFontMetricsF title(AppFonts::inter(m_sy(slot_style::slotCardTitle), 600));
    const QFontMetricsF line(AppFonts::inter(m_sy(slot_style::slotCardLine)));
    const double height =
        2 * m_sy(slot_style::slotCardPadding) + title.height() + line.height() + 4;
    return QSize(slot_style::slotCardHintWidth, int(std::ceil(height)));
}

void TaskCalendarInfoCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    const double radius = m_sy(slot_style::slotCardRadius);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    const double padding = m_sy(slot_style::slotCardPadding);
    const QRectF inside = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    const QFont titleFont = AppFonts::inter(m_sy(slot_style::slotCardTitle), 600);
    const QFont lineFont = AppFonts::inter(m_sy(slot_style::slotCardLine));
    const QFontMetricsF title(titleFont);
    const QFontMetricsF line(lineFont);
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(inside.left(), inside.top(), inside.width(), title.height()),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     title.elidedText(m_task.name, Qt::ElideRight, inside.width()));
    QColor dimmed(Qt::white);
    dimmed.setAlphaF(float(slot_style::timeOpacity));
    painter.setFont(lineFont);
    painter.setPen(dimmed);
    // The offset of title height plus 4 matches the gap counted in sizeHint; change both together.
    painter.drawText(
        QRectF(inside.left(), inside.top() + title.height() + 4, inside.width(), line.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        line.elidedText(timeText(), Qt::ElideRight, inside.width()));
}

void TaskCalendarInfoCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the card and released outside does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        goToTask();
}

// Loads the task by id behind a loader and opens it on success. Without a reader the click is
// ignored before the loader appears, so none is left hanging.
void TaskCalendarInfoCard::goToTask()
{
    if (!m_deps.reading)
        return;
    MyDialog::showLoaderDialog(this);
    // The card can be destroyed while the request runs, for instance when an update makes
    // renderCards replace it. The coroutine therefore holds a guarded pointer and its own copies
    // of the reader and the id, and touches members only after checking the pointer.
    QPointer<TaskCalendarInfoCard> self(this);
    auto reading = m_deps.reading;
    const int id = m_task.id;
    spawn(
        [self, reading, id]() -> QCoro::Task<> {
            std::optional<Task> loaded;
            try {
                auto request = reading->task(id);
                Task task = co_await request;
                loaded = std::move(task);
            } catch (const std::exception &) {
                // Nothing is said; the sheet stays as it is.
            }
            if (!self)
                co_return;
            // The loader is dismissed on success and on failure alike, and before the shell is
            // asked to show the task.
            if (Navigator *navigator = Navigator::of(self))
                navigator->pop();
            if (loaded && self->m_deps.shell)
                self->m_deps.shell->showTaskInformation(self, self->m_sx, self->m_sy, *loaded);
        },
        QStringLiteral("slot sheet task"));
}

TasksCalendar::TasksCalendar(QList<TaskCalendar> tasks, QDateTime date, RelativeUnit sy,
                             RelativeUnit sx, ScrollController *controller, TasksCalendarDeps deps,
                             QWidget *parent)
    : QWidget(parent)
    , m_tasks(std::move(tasks))
    , m_date(std::move(date))
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_deps(std::move(deps))
{
    setObjectName(QStringLiteral("TasksCalendar"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The header stays above the scrolling cards.
    auto *header = new QWidget(this);
    auto *headerColumn = new QVBoxLayout(header);
    const int padding = px(m_sx(slot_style::slotPadding));
    headerColumn->setContentsMargins(padding, padding, padding, px(m_sy(slot_style::slotCardGap)));
    m_dateLabel = new PlainLabel(header);
    m_dateLabel->setObjectName(QStringLiteral("TasksCalendarDate"));
    m_dateLabel->setFont(AppFonts::inter(m_sy(slot_style::slotHeaderDate), 700));
    // The mask drops the alpha byte, and the width of 6 with zero padding keeps leading zeros:
    // 0xFF212121 becomes 212121.
    m_dateLabel->setStyleSheet(
        QStringLiteral("color: #%1;")
            .arg(slot_style::headerText & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    m_summary = new PlainLabel(header);
    m_summary->setObjectName(QStringLiteral("TasksCalendarSummary"));
    // The summary carries markup, which updateListStatus assembles from escaped pieces and its own
    // bold tags.
    OutsideText::markSanitisedHtml(m_summary);
    m_summary->setFont(AppFonts::inter(m_sy(slot_style::slotHeaderSummary), 400, true));
    m_summary->setStyleSheet(QStringLiteral("color: #%1;")
                                 .arg(slot_style::dimmedText & 0xFFFFFF, 6, 16, QLatin1Char('0')));
    headerColumn->addWidget(m_dateLabel);
    headerColumn->addWidget(m_summary);
    outer->addWidget(header);

    m_area = new QScrollArea(this);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(padding, 0, padding, 0);
    m_column->setSpacing(px(m_sy(slot_style::slotCardGap)));
    m_area->setWidget(content);
    outer->addWidget(m_area, 1);
    if (controller)
        controller->attach(m_area);

    // Both branches are converted to the base pointer explicitly, because the two table types give
    // the conditional no common type. Languages other than Vietnamese use the English table.
    const std::unique_ptr<ui::UiKitTextTable> table =
        m_deps.language == LanguageType::vi
            ? std::unique_ptr<ui::UiKitTextTable>(new ui::UiKitTextTableVi)
            : std::unique_ptr<ui::UiKitTextTable>(new ui::UiKitTextTableEn);
    m_dateLabel->setText(DateTimeExtension::longHintTime(m_date, *table));

    if (m_deps.shell) {
        m_deps.shell->listen(this, [this](const TaskCalendarPulse &pulse) {
            if (const auto *updated = std::get_if<task_calendar_pulses::InfoUpdated>(&pulse)) {
                qCDebug(lcTaskCalendarDebug).noquote()
                    << "[TasksCalendar] task updated:" << toText(updated->task);
                updateTask(updated->task);
            }
        });
    }
    // Runs last because it writes to m_summary and fills m_column, which must exist by then.
    updateListStatus();
}

QString TasksCalendar::dateText() const
{
    return m_dateLabel->text();
}

QString TasksCalendar::summaryText() const
{
    // Passing the label's markup through a document removes the tags, resolves the entities and
    // turns no-break spaces into ordinary ones.
    QTextDocument document;
    document.setHtml(m_summary->text());
    return document.toPlainText();
}

// An empty result from the rules means that the task changes nothing here, and the cards are left
// alone. Otherwise the new list goes into m_own, which shownTasks prefers from then on, while
// m_tasks keeps the list first given. Later updates build on m_own, so they add up.
void TasksCalendar::updateTask(const Task &task)
{
    auto changed = rules::withSlotUpdate(shownTasks(), task);
    if (!changed)
        return;
    m_own = std::move(*changed);
    updateListStatus();
}

void TasksCalendar::updateListStatus()
{
    m_totals = rules::completedOf(shownTasks());
    // The code below reads indexes 0 to 3, so the rules must return at least four pieces; 1 and 3
    // are the bold ones. Spaces in those become no-break ones, so that a number stays on the same
    // line as its unit. The replacement must follow the escaping, or the entity's own ampersand
    // would be escaped too.
    const QStringList pieces = rules::completedPieces(m_totals, m_deps.language);
    // The count and the worked time are bold.
    m_summary->setText(
        pieces[0].toHtmlEscaped() + QStringLiteral("<b>") +
        pieces[1].toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")) +
        QStringLiteral("</b>") + pieces[2].toHtmlEscaped() + QStringLiteral("<b>") +
        pieces[3].toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")) +
        QStringLiteral("</b>"));
    renderCards();
}

// Rebuilds the whole column, so pointers obtained earlier from cards() are out of date afterwards.
void TasksCalendar::renderCards()
{
    for (TaskCalendarInfoCard *card : m_cards) {
        m_column->removeWidget(card);
        // Deletion waits for the event loop, so a card that is still handling an event is not
        // destroyed under it.
        card->deleteLater();
    }
    m_cards.clear();
    // With the cards gone, what remains is the spacing and the stretch of the previous run. takeAt
    // hands over ownership, so each item is deleted here; left in place, they would pile up above
    // the new cards.
    while (QLayoutItem *item = m_column->takeAt(0))
        delete item;
    for (const TaskCalendar &task : shownTasks()) {
        auto *card = new TaskCalendarInfoCard(task, m_sy, m_sx, m_deps);
        m_column->addWidget(card);
        m_cards << card;
    }
    // Free space below the last card, dropped while the keyboard covers it.
    const int bottom =
        KeyboardInset::height() > slot_style::keyboardInsetLimit ? 0 : slot_style::slotBottomSpace;
    m_column->addSpacing(bottom);
    // The stretch takes up spare height, so a short list stays at the top.
    m_column->addStretch(1);
}

} // namespace zara::tasks
