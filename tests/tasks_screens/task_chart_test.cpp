// The task chart as a person sees and touches it: per-cent titles, the enlarged section and dot
// of a press, the centre hole that fits the total, the placeholder ring without statistics, taps
// on the legend and on a section opening the status's tasks, and screenshots.
#include "platform/plugins/plugin_library.h"
#include "support/async.h"
#include "support/screenshots.h"
#include "tasks/screens/task_chart.h"
#include "tasks/task_shell.h"
#include "ui/charts/charts_plugin.h"
#include "ui/scaffold/error_view.h"
#include "ui/theme/app_fonts.h"

#include <QChartView>
#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPieSeries>
#include <QPieSlice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::tasks;
using namespace zara::test;

namespace {

// Sends one mouse event in the widget's own coordinates. A move has no causing button and nothing
// held, so it is a hover and not a drag; a release names the left button but no longer holds it.
void mouse(QWidget *widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::MouseButtons(Qt::NoButton);
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The default point lies just inside the top left corner, which is enough to hit a legend entry.
// On the chart itself the place matters and is passed in.
void press(QWidget *widget, QPoint at = QPoint(2, 2))
{
    mouse(widget, QEvent::MouseButtonPress, at);
}

void release(QWidget *widget, QPoint at = QPoint(2, 2))
{
    mouse(widget, QEvent::MouseButtonRelease, at);
}

// Stores the task lists it is asked to open, one entry for each call, so a test can count the taps
// that had an effect.
class RecordingTaskShell final : public TaskShell
{
public:
    void showTaskList(QWidget *, const QList<Task> &tasks) override { opened.push_back(tasks); }
    std::vector<QList<Task>> opened;
};

// The ids come from the status: status 5 with two tasks gives 50 and 51, so the lists of different
// statuses cannot be mistaken for each other. The per cent is passed in and not worked out from
// the count.
DailyTasksStatistic statistic(double percent, int status, const char *name, int tasks)
{
    DailyTasksStatistic s;
    s.percent = percent;
    s.status.id = status;
    s.status.name = QString::fromUtf8(name);
    for (int i = 0; i < tasks; ++i) {
        Task task;
        task.id = status * 10 + i;
        s.tasks << task;
    }
    return s;
}

// Three statuses with 3, 2 and 1 of 6 tasks, hence 50, 33.3 and 16.7 per cent. The value is built
// afresh on each call, so tests compare the opened tasks by content.
DailyTasks today()
{
    DailyTasks daily;
    daily.total = 6;
    daily.statistic = {statistic(50, 1, "Chờ xử lý", 3), statistic(100.0 / 3, 5, "Hoàn thành", 2),
                       statistic(100.0 / 6, 7, "Đang xử lý", 1)};
    return daily;
}

class TaskChartTest : public ::testing::Test
{
protected:
    // Shows the chart at a fixed width and runs the event loop for a while, so that it is laid out
    // before radii and positions are measured.
    TaskChart *show(const DailyTasks &daily)
    {
        chart = std::make_unique<TaskChart>(RelativeUnit(), RelativeUnit(), daily, &shell);
        chart->resize(420, chart->sizeHint().height());
        chart->show();
        spin(250);
        return chart.get();
    }

    static QLabel *legendText(TaskChart *chart, int i)
    {
        return chart->legendEntries()[i]->findChild<QLabel *>();
    }

    // Declared before the chart, which holds a bare pointer to it, so the chart is destroyed
    // first.
    RecordingTaskShell shell;
    std::unique_ptr<TaskChart> chart;
};

} // namespace

TEST_F(TaskChartTest, SectionsCarryTheirSharesAndAPressEnlargesOne)
{
    TaskChart *c = show(today());
    const QList<QPieSlice *> slices = c->sections()->slices();
    ASSERT_EQ(slices.size(), 3);
    // Shares are rounded to one decimal: 100 / 3 reads 33.3% and 100 / 6 reads 16.7%.
    const QStringList titles = {"50.0%", "33.3%", "16.7%"};
    const QRgb colours[] = {0xFFF0AD4E, 0xFF4CAF50, 0xFF138D75};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(slices[i]->label(), titles[i]);
        EXPECT_TRUE(slices[i]->isLabelVisible());
        EXPECT_EQ(slices[i]->color().rgba(), colours[i]);
        EXPECT_NEAR(c->radiusOf(i), 100, 0.5);
        EXPECT_EQ(slices[i]->borderWidth(), 1);
    }
    EXPECT_EQ(legendText(c, 1)->text(), "Hoàn thành - 2");
    // An alpha of 102 is 40 per cent of 255: a legend text at rest is faded, and the press below
    // makes it solid and bold.
    EXPECT_EQ(legendText(c, 1)->palette().color(QPalette::WindowText).alpha(), 102);

    // A press only enlarges the section; the tasks open on the release. That is why the shell is
    // checked after release() and not here.
    press(c->legendEntries()[1]);
    EXPECT_EQ(c->touchedIndex(), 1);
    EXPECT_NEAR(c->radiusOf(1), 112, 0.5);
    EXPECT_NEAR(c->radiusOf(0), 100, 0.5);
    // The pressed look is read from touchedSections(), at the same index as the section it stands
    // for.
    QPieSlice *raised = c->touchedSections()->slices()[1];
    EXPECT_EQ(raised->color().rgba(), colours[1]);
    EXPECT_EQ(raised->borderWidth(), 4);
    EXPECT_EQ(raised->labelFont(), AppFonts::inter(16, 700));
    EXPECT_EQ(legendText(c, 1)->palette().color(QPalette::WindowText).alpha(), 255);
    EXPECT_EQ(legendText(c, 1)->font().weight(), QFont::Bold);
    release(c->legendEntries()[1]);
    EXPECT_EQ(c->touchedIndex(), -1);
    ASSERT_EQ(shell.opened.size(), 1u) << "a legend tap opens the status's tasks";
    EXPECT_EQ(shell.opened[0], today().statistic[1].tasks);
    EXPECT_NEAR(c->radiusOf(1), 100, 0.5);
}

TEST_F(TaskChartTest, TheHoleFitsTheTotalAndATapOnASectionOpensItsTasks)
{
    TaskChart *c = show(today());
    const auto *total = c->findChild<QLabel *>("TaskChartTotal");
    ASSERT_TRUE(total);
    EXPECT_EQ(total->text(), "6");
    const double width = total->fontMetrics().horizontalAdvance("6");
    // The hole grows with the text: half the width of the number plus a margin of 16.
    EXPECT_DOUBLE_EQ(c->centreRadius(), width / 2 + 16);
    // Equal to 2 × (112 + hole), and 112 is the radius of a pressed section, so the enlarged ring
    // still fits into the view.
    EXPECT_EQ(c->chartView()->height(), qRound(224 + 2 * c->centreRadius()));

    // Slice 0 runs from 12 to 6 o'clock: a point at 3 o'clock inside the ring.
    QWidget *viewport = c->chartView()->viewport();
    const QRectF area = c->chartView()->chart()->plotArea();
    const QPoint centre = c->chartView()->mapFromScene(area.center());
    // 20 pixels outside the edge of the hole and well within the section's radius of 100, so
    // rounding cannot move the point off the ring.
    const QPoint onSlice = centre + QPoint(qRound(c->centreRadius() + 20), 0);
    // The pointer moves there first, as it would by hand, and then presses.
    mouse(viewport, QEvent::MouseMove, onSlice);
    press(viewport, onSlice);
    EXPECT_EQ(c->touchedIndex(), 0);
    release(viewport, onSlice);
    EXPECT_EQ(c->touchedIndex(), -1);
    ASSERT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(shell.opened[0], today().statistic[0].tasks);

    // The same press and release on the hole: the count stays at the one opening from before.
    press(viewport, centre);
    release(viewport, centre);
    EXPECT_EQ(shell.opened.size(), 1u) << "the centre hole opens nothing";
    EXPECT_EQ(c->touchedIndex(), -1);
}

// Without statistics a single section fills the ring. It reacts to a press like the others but has
// no tasks to open.
TEST_F(TaskChartTest, AnEmptyStatisticShowsThePlaceholderRingAndOpensNothing)
{
    DailyTasks empty;
    TaskChart *c = show(empty);
    EXPECT_EQ(c->findChild<QLabel *>("TaskChartTotal"), nullptr);
    EXPECT_EQ(c->centreRadius(), 0);
    const QList<QPieSlice *> slices = c->sections()->slices();
    ASSERT_EQ(slices.size(), 1);
    EXPECT_EQ(slices[0]->value(), 100);
    EXPECT_EQ(slices[0]->label(), "");
    // Colour and opacity are compared apart, because the alpha of 0.4 is stored rounded and needs
    // a tolerance.
    EXPECT_EQ(slices[0]->color().rgb(), QColor::fromRgba(0xFF84ACA3).rgb());
    EXPECT_NEAR(slices[0]->color().alphaF(), 0.4, 0.01);
    ASSERT_EQ(c->legendEntries().size(), 1);
    EXPECT_EQ(legendText(c, 0)->text(), "No task");

    press(c->legendEntries()[0]);
    EXPECT_EQ(c->touchedIndex(), 0);
    // The press shows as a stronger colour here: the opacity goes from 0.4 to 0.6.
    EXPECT_NEAR(c->touchedSections()->slices()[0]->color().alphaF(), 0.6, 0.01);
    release(c->legendEntries()[0]);
    EXPECT_EQ(c->touchedIndex(), -1);
    EXPECT_TRUE(shell.opened.empty());
    saveScreenshot(c, QStringLiteral("task_chart_empty"));
}

TEST_F(TaskChartTest, ScreenshotOfTheChartWithAPressedSection)
{
    TaskChart *c = show(today());
    saveScreenshot(c, QStringLiteral("task_chart"), 300);
    press(c->legendEntries()[0]);
    saveScreenshot(c, QStringLiteral("task_chart_pressed"), 300);
    release(c->legendEntries()[0]);
}

// Each case runs in a process of its own (a death test re-started from the test program), so
// that the charts plug-in has not been opened by an earlier test.
TEST_F(TaskChartTest, TheFirstChartOpensTheChartsPlugin)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process can report only through its exit code, so the checks are gathered into one
    // value. The plug-in's state is read before the chart is shown; otherwise the test could not
    // tell that the chart was what opened it.
    EXPECT_EXIT(
        {
            const bool before = ChartsPlugin::library().isLoaded();
            TaskChart *c = show(today());
            const bool ok = !before && ChartsPlugin::library().isLoaded() && c->sections() &&
                            c->sections()->count() == 3 && !c->chartError();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(TaskChartTest, WithoutTheChartsPluginTheChartSaysSoAndTheLegendStillOpensTasks)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The plug-in folders are replaced in the child process only, so other tests keep theirs. Each
    // failed part sets its own bit: 1 for the error view, 2 for its text, 4 for the legend and
    // radius, 8 for the opened tasks, so an exit code of 12 means the last two. The tapped entry
    // has status 5, hence two tasks. The child must also write the "Cannot open" message to its
    // error output, or the test fails even with code 0.
    EXPECT_EXIT(
        {
            QTemporaryDir empty;
            PluginLibrary::overrideFolders(QStringList{empty.path()});
            TaskChart *c = show(today());
            auto *error = qobject_cast<ErrorView *>(c->chartError());
            // The exit code tells which part failed.
            int failed = 0;
            if (!error || !error->isVisible() || c->chartView() || c->sections())
                failed |= 1;
            else if (error->messageLabel()->text() != QStringLiteral("Unable to show the chart"))
                failed |= 2;
            if (c->legendEntries().size() != 3 || c->radiusOf(0) != 0)
                failed |= 4;
            press(c->legendEntries()[1]);
            release(c->legendEntries()[1]);
            if (shell.opened.size() != 1 || shell.opened[0].size() != 2)
                failed |= 8;
            saveScreenshot(c, QStringLiteral("task_chart_without_plugin"));
            std::_Exit(failed);
        },
        ::testing::ExitedWithCode(0), "Cannot open zara_charts");
}
