/*
 * Draws a doughnut of task shares by status and a legend in the same order, and keeps both in step
 * through one number, the touched index. Slice signals, the chart's viewport filter and the legend
 * entries end in press() or release(), which change that index and call showSections(). That call
 * restyles the slices and legend entries, flows the legend again and fits the pie. The pie's sizes
 * depend on a plot area known only after layout, so resizes and plot changes queue another fit.
 * Without a chart the slice steps are skipped and the legend runs alone.
 */
#include "tasks/screens/task_chart.h"

#include "tasks/localization/task_texts.h"
#include "tasks/screens/tasks_style.h"
#include "tasks/task_shell.h"
#include "ui/charts/charts_plugin.h"
#include "ui/charts/doughnut_chart.h"
#include "ui/l10n/kit_texts.h"
#include "ui/scaffold/error_view.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace zara::tasks {

namespace {

QColor withOpacity(QRgb rgb, double opacity)
{
    QColor colour = QColor::fromRgba(rgb);
    colour.setAlphaF(opacity);
    return colour;
}

// One legend entry: a round dot, a gap and the text. A press runs onPress; a release runs
// onRelease and then, for a release over the entry, onTap.
class ChartIndicator final : public QWidget
{
public:
    ChartIndicator(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("TaskChartLegendEntry"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        m_dot = new QWidget(this);
        // The dot is a bare QWidget; eventFilter() paints it when its Paint event arrives.
        m_dot->installEventFilter(this);
        m_text = new PlainLabel(this);
        row->addWidget(m_dot, 0, Qt::AlignVCenter);
        // The count before the spacer is added is the spacer's own index, 1 here, which show()
        // uses to resize the gap.
        m_gap = row->count();
        row->addSpacing(0);
        row->addWidget(m_text, 0, Qt::AlignVCenter);
    }

    // Restyles the entry and does not change its visibility, although it hides QWidget::show() for
    // this class.
    void show(QColor colour, const QString &text, double dot, double gap, const QFont &font,
              QColor textColour)
    {
        m_colour = colour;
        m_dot->setFixedSize(qRound(dot), qRound(dot));
        static_cast<QHBoxLayout *>(layout())->itemAt(m_gap)->spacerItem()->changeSize(qRound(gap),
                                                                                      0);
        m_text->setText(text);
        m_text->setFont(font);
        QPalette palette = m_text->palette();
        palette.setColor(QPalette::WindowText, textColour);
        m_text->setPalette(palette);
        // A spacer's changed size takes effect only once its layout is invalidated.
        layout()->invalidate();
        m_dot->update();
        adjustSize();
    }

    QLabel *text() const { return m_text; }
    QColor dotColour() const { return m_colour; }
    int dotSize() const { return m_dot->width(); }

    std::function<void()> onPress;
    std::function<void()> onRelease;
    std::function<void()> onTap;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dot && event->type() == QEvent::Paint) {
            QPainter painter(m_dot);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_colour);
            painter.drawEllipse(m_dot->rect());
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // The base handler is not called, so the press stays accepted and the matching release
        // comes to this entry even if the pointer has left it.
        if (event->button() == Qt::LeftButton && onPress)
            onPress();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // The highlight is cleared for a release anywhere; only a release inside the entry goes on
        // to count as a tap.
        if (onRelease)
            onRelease();
        if (rect().contains(event->position().toPoint()) && onTap)
            onTap();
    }

private:
    QWidget *m_dot;
    QLabel *m_text;
    int m_gap = 0;
    QColor m_colour;
};

// The legend's entries flowing in rows.
class ChartLegendFlow final : public QWidget
{
public:
    ChartLegendFlow(double spacing, QWidget *parent)
        : QWidget(parent)
        , m_spacing(qRound(spacing))
    {
        setObjectName(QStringLiteral("TaskChartLegend"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    void add(QWidget *entry) { m_entries << entry; }

    // Has to run after entries change their text or font, since their size hints change with them.
    // Called from resizeEvent(), the new fixed height may cause one more resize, but at the same
    // width it gives the same height and the cycle ends.
    void place()
    {
        const int height = arrange(width(), true);
        setFixedHeight(height);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        place();
    }

private:
    // Places entries left to right and returns the height used. With width 200, spacing 10 and
    // entries 90, 80 and 60 wide and 20 high, the first two start at x 0 and 100; the third would
    // end at 250, so it opens a row at y 30 and the result is 50.
    int arrange(int width, bool move)
    {
        int x = 0;
        int y = 0;
        int rowHeight = 0;
        for (QWidget *entry : m_entries) {
            const QSize size = entry->sizeHint();
            // The test for x > 0 keeps an entry wider than the whole row at the row's start
            // instead of leaving an empty row above it.
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += rowHeight + m_spacing;
                rowHeight = 0;
            }
            if (move)
                entry->setGeometry(QRect(QPoint(x, y), size));
            x += size.width() + m_spacing;
            rowHeight = std::max(rowHeight, size.height());
        }
        return y + rowHeight;
    }

    int m_spacing;
    QList<QWidget *> m_entries;
};

} // namespace

// An empty RelativeUnit is replaced by the identity, so sizes are then used as plain pixels.
TaskChart::TaskChart(RelativeUnit sx, RelativeUnit sy, DailyTasks dailyTasks, TaskShell *shell,
                     QWidget *parent)
    : QWidget(parent)
    , m_sx(sx ? std::move(sx) : RelativeUnit([](double v) { return v; }))
    , m_sy(sy ? std::move(sy) : RelativeUnit([](double v) { return v; }))
    , m_daily(std::move(dailyTasks))
    , m_shell(shell)
{
    setObjectName(QStringLiteral("TaskChart"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(m_sy(TasksStyle::chartLegendGap)));

    const ChartsEngine *charts = ChartsPlugin::engine();
    m_chart = charts ? charts->doughnut(this) : nullptr;
    QWidget *area = m_chart ? m_chart->widget() : nullptr;
    if (m_chart) {
        area->setObjectName(QStringLiteral("TaskChartView"));
        static_cast<QAbstractScrollArea *>(area)->setFrameShape(QFrame::NoFrame);
        area->setStyleSheet(QStringLiteral("background: transparent;"));
        // A scroll area receives its mouse events through its viewport, so the filter has to sit
        // there and not on the area itself.
        static_cast<QAbstractScrollArea *>(area)->viewport()->installEventFilter(this);
    } else {
        const bool vietnamese = KitTexts::vietnamese(this);
        m_error = new ErrorView({.message = TaskTexts::of(vietnamese).text(TaskText::noChart)},
                                m_sy, m_sx, this);
        m_error->setObjectName(QStringLiteral("TaskChartError"));
        area = m_error;
    }

    // The label is a child of the chart's widget outside any layout, so fitPie() has to place it.
    // With a total of 0 there is no label and the hole radius stays 0.
    if (m_daily.total > 0 && m_chart) {
        m_total = new PlainLabel(QString::number(m_daily.total), area);
        m_total->setObjectName(QStringLiteral("TaskChartTotal"));
        m_total->setFont(AppFonts::inter(m_sy(TasksStyle::chartTotalSize), 700));
        // Lets presses and hovers over the number reach the chart beneath it.
        m_total->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_total->adjustSize();
        const double width = m_total->fontMetrics().horizontalAdvance(m_total->text());
        // Half the text width plus a margin: a number 40 pixels wide with a margin of 10 gives a
        // radius of 30, and the chart below becomes 60 pixels taller to make up for it.
        m_centreRadius = width / 2 + m_sx(TasksStyle::chartHoleMargin);
    }
    area->setFixedHeight(qRound(m_sy(TasksStyle::chartBaseHeight) + 2 * m_centreRadius));
    column->addWidget(area);

    auto *legend = new ChartLegendFlow(m_sx(TasksStyle::chartLegendSpacing), this);
    m_legend = legend;
    // Empty statistics still get one entry, the placeholder, which can be highlighted but has no
    // tap action.
    const int entries = m_daily.statistic.isEmpty() ? 1 : int(m_daily.statistic.size());
    for (int i = 0; i < entries; ++i) {
        auto *entry = new ChartIndicator(legend);
        const bool empty = m_daily.statistic.isEmpty();
        const int index = empty ? 0 : i;
        entry->onPress = [this, index] { press(index); };
        // The tap is reported separately through onTap, so this release only clears the highlight.
        entry->onRelease = [this] { release(-1, false); };
        if (!empty)
            entry->onTap = [this, index] { openTasks(index); };
        legend->add(entry);
        m_entries << entry;
    }
    column->addWidget(legend);

    // The slices must exist before showSections() below sets their looks.
    buildSections();
    if (m_chart) {
        // The leave of one section may arrive after the enter of the next; comparing with
        // m_touched keeps that late leave from clearing the new highlight.
        m_chart->onHovered = [this](int index, bool on) {
            if (on)
                press(index);
            else if (m_touched == index)
                release(-1, false);
        };
        m_chart->onPressed = [this](int index) { press(index); };
        m_chart->onReleased = [this](int index) { release(index, true); };
        m_chart->onPlotAreaChanged = [this] { fitPieLater(); };
    }
    showSections();
}

TaskChart::~TaskChart() = default;

QPieSeries *TaskChart::sections() const
{
    return m_chart ? m_chart->series(DoughnutChart::base) : nullptr;
}

QPieSeries *TaskChart::touchedSections() const
{
    return m_chart ? m_chart->series(DoughnutChart::raised) : nullptr;
}

QChartView *TaskChart::chartView() const
{
    return m_chart ? m_chart->view() : nullptr;
}

// Adds the values in the order of the statistics, so one index addresses a slice, its legend entry
// and its data. The single value 100 makes the placeholder a full ring.
void TaskChart::buildSections()
{
    if (!m_chart)
        return;
    QList<double> values;
    if (m_daily.statistic.isEmpty())
        values << 100;
    for (const DailyTasksStatistic &entry : m_daily.statistic)
        values << entry.percent;
    m_chart->setSections(values, QColor::fromRgba(TasksStyle::white));
}

void TaskChart::showSections()
{
    const bool empty = m_daily.statistic.isEmpty();
    // Zero without a chart, which skips the slice loop while the legend loop below still runs.
    const int sections = m_chart ? (empty ? 1 : int(m_daily.statistic.size())) : 0;
    for (int i = 0; i < sections; ++i) {
        const bool touched = i == m_touched;
        QColor colour;
        QString title;
        if (empty) {
            colour = withOpacity(TasksStyle::chartPlaceholder,
                                 touched ? TasksStyle::chartPlaceholderTouched
                                         : TasksStyle::chartPlaceholderIdle);
        } else {
            colour = QColor::fromRgba(TasksStyle::statusColour(m_daily.statistic[i].status.id));
            // One decimal place: 33.333 becomes "33.3%".
            title = QString::number(m_daily.statistic[i].percent, 'f', 1) + QLatin1Char('%');
        }
        QFont font = AppFonts::inter(
            m_sy(touched ? TasksStyle::chartTouchedTitleSize : TasksStyle::chartTitleSize), 700);
        const QColor border = QColor::fromRgba(TasksStyle::chartBorder);
        const double width =
            touched ? TasksStyle::chartTouchedBorderWidth : TasksStyle::chartBorderWidth;
        // The touched section is drawn by the outer ring; the base ring leaves it bare.
        for (const DoughnutChart::Ring ring : {DoughnutChart::base, DoughnutChart::raised}) {
            // Exactly one ring draws each slice. For an untouched slice the base ring compares
            // false with false and draws, while the raised ring compares true with false and stays
            // bare; for the touched slice it is the reverse.
            const bool drawn = (ring == DoughnutChart::raised) == touched;
            DoughnutSliceLook look;
            look.label = title;
            look.labelFont = font;
            look.labelVisible = drawn && !title.isEmpty();
            look.colour = drawn ? colour : QColor(Qt::transparent);
            look.border = drawn ? border : QColor(Qt::transparent);
            look.borderWidth = drawn ? width : 0;
            m_chart->setLook(ring, i, look);
        }
    }
    for (int i = 0; i < m_entries.size(); ++i) {
        // The cast holds because the constructor puts nothing but ChartIndicator objects into
        // m_entries.
        auto *entry = static_cast<ChartIndicator *>(m_entries[i]);
        const bool touched = i == m_touched;
        QColor colour;
        QString text;
        if (empty) {
            colour = withOpacity(TasksStyle::chartPlaceholder,
                                 touched ? TasksStyle::chartPlaceholderTouched
                                         : TasksStyle::chartPlaceholderIdle);
            text = TaskTexts::of(KitTexts::vietnamese(this)).text(TaskText::noTask);
        } else {
            const DailyTasksStatistic &entryData = m_daily.statistic[i];
            colour = QColor::fromRgba(TasksStyle::statusColour(entryData.status.id));
            text = entryData.status.name + QStringLiteral(" - ") +
                   QString::number(entryData.tasks.size());
        }
        QColor textColour = QColor::fromRgba(TasksStyle::black);
        if (!touched)
            textColour.setAlpha(TasksStyle::chartIdleTextAlpha);
        entry->show(colour, text,
                    m_sx(touched ? TasksStyle::chartTouchedDot : TasksStyle::chartDot),
                    m_sx(TasksStyle::chartDotGap),
                    AppFonts::inter(m_sy(TasksStyle::chartLegendTextSize), touched ? 700 : 500),
                    textColour);
    }
    // The touched entry is bolder and has its own dot size, so widths change and rows may break
    // elsewhere.
    static_cast<ChartLegendFlow *>(m_legend)->place();
    fitPie();
}

// Turns pixel radii into fractions of the plot area's shorter side. For a 300 by 200 area, a hole
// radius of 30 gives 60 / 200 = 0.3 and a pie radius of 80 gives 0.8. Pies are capped at 1 and the
// hole at the base pie.
void TaskChart::fitPie()
{
    if (!m_chart)
        return;
    const QRectF area = m_chart->plotArea();
    const double side = std::min(area.width(), area.height());
    // Before the first layout the area may be empty; leaving here avoids a division by zero, and a
    // later resize or plot change fits again.
    if (side <= 0)
        return;
    const double hole = 2 * m_centreRadius / side;
    const double basePie = std::min(1.0, 2 * m_sx(TasksStyle::chartRadius) / side);
    const double raisedPie = std::min(1.0, 2 * m_sx(TasksStyle::chartTouchedRadius) / side);
    m_chart->setSizes(basePie, raisedPie, std::min(hole, basePie));
    if (m_total) {
        const QPointF centre = m_chart->centreInView();
        m_total->adjustSize();
        m_total->move(qRound(centre.x() - m_total->width() / 2.0),
                      qRound(centre.y() - m_total->height() / 2.0));
    }
}

// Reverses the step in fitPie(): a size of 0.8 on a side of 200 gives back 80 pixels.
double TaskChart::radiusOf(int index) const
{
    if (!m_chart)
        return 0;
    const QRectF area = m_chart->plotArea();
    const double side = std::min(area.width(), area.height());
    const auto ring = index == m_touched ? DoughnutChart::raised : DoughnutChart::base;
    return m_chart->pieSize(ring) * side / 2;
}

void TaskChart::press(int index)
{
    // Pressing a section that hovering has already raised changes nothing, so no restyling is
    // done.
    if (index == m_touched)
        return;
    m_touched = index;
    showSections();
}

void TaskChart::release(int index, bool tap)
{
    // Comes before the early return because the viewport filter sees the mouse release first and
    // may already have reset m_touched; the tap must still open the list.
    if (tap && index >= 0)
        openTasks(index);
    if (m_touched == -1)
        return;
    m_touched = -1;
    showSections();
}

void TaskChart::openTasks(int index)
{
    // The placeholder's index 0 also stops here, since it is not below a list size of 0.
    if (index < 0 || index >= m_daily.statistic.size() || !m_shell)
        return;
    m_shell->showTaskList(this, m_daily.statistic[index].tasks);
}

void TaskChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitPieLater();
}

void TaskChart::fitPieLater()
{
    // The view maps the new plot area only after its own layout has run.
    QMetaObject::invokeMethod(
        this, [this] { fitPie(); }, Qt::QueuedConnection);
}

bool TaskChart::eventFilter(QObject *watched, QEvent *event)
{
    if (m_chart && watched == static_cast<QAbstractScrollArea *>(m_chart->widget())->viewport() &&
        (event->type() == QEvent::Leave || event->type() == QEvent::MouseButtonRelease)) {
        // An interaction that ends outside every section only clears the highlight.
        release(-1, false);
    }
    // The event is passed on, not consumed, so the chart still handles the release itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace zara::tasks
