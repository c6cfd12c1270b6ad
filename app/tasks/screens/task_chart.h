#pragma once

#include "data/models/daily_tasks.h"
#include "ui/sizing/relative_unit.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPieSeries;
class QChartView;

namespace zara {
class DoughnutChart;
} // namespace zara

namespace zara::tasks {

class TaskShell;

// The doughnut chart of today's tasks by status on the home statistics page: one section per
// status with its share, the total in the centre and a legend below. Pressing or hovering a
// section or legend entry enlarges it; a tap on either opens the list of that status's tasks.
// Without statistics it shows one grey-green ring and the entry "No task", and opens nothing.
// The rings are drawn by the charts plug-in, opened when the first chart is made; without it the
// chart's place shows an error and the legend still works.
class TaskChart final : public QWidget
{
public:
    TaskChart(RelativeUnit sx, RelativeUnit sy, DailyTasks dailyTasks, TaskShell *shell,
              QWidget *parent = nullptr);
    ~TaskChart() override;

    int touchedIndex() const { return m_touched; }
    // The radius of the centre hole, 0 without a total.
    double centreRadius() const { return m_centreRadius; }
    // The sections as drawn: the base ring and the enlarged ring of the touched section.
    QPieSeries *sections() const;
    QPieSeries *touchedSections() const;
    // The radius section index is drawn with, in pixels.
    double radiusOf(int index) const;
    // The legend entries, in order.
    QList<QWidget *> legendEntries() const { return m_entries; }
    QChartView *chartView() const;
    // What stands in for the rings when the charts plug-in cannot be opened (null otherwise).
    QWidget *chartError() const { return m_error; }

    // The touch rules of the chart and the legend: a press or hover highlights index, an end
    // of the interaction clears it, and a tap release on a section opens its tasks.
    void press(int index);
    void release(int index, bool tap);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildSections();
    void showSections();
    void fitPie();
    void fitPieLater();
    void openTasks(int index);

    RelativeUnit m_sx;
    RelativeUnit m_sy;
    DailyTasks m_daily;
    TaskShell *m_shell;
    int m_touched = -1;
    double m_centreRadius = 0;
    DoughnutChart *m_chart = nullptr;
    QWidget *m_error = nullptr;
    QLabel *m_total = nullptr;
    QWidget *m_legend;
    QList<QWidget *> m_entries;
};

} // namespace zara::tasks
