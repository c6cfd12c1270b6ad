#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>

class QChartView;
class QPieSeries;
class QWidget;

namespace zara {

// How one section of a ring is drawn.
struct DoughnutSliceLook
{
    QColor colour;
    QColor border;
    double borderWidth = 0;
    QString label;
    QFont labelFont;
    bool labelVisible = false;
};

// A doughnut chart of two rings over the same sections (a base ring and an outer ring that
// draws the raised section), made by the charts plug-in (libzara_charts, on Qt Charts) so that
// Qt Charts is loaded only when a chart is first shown. Only this header is shared with the
// plug-in.
class DoughnutChart
{
public:
    enum Ring { base = 0, raised = 1 };

    virtual ~DoughnutChart() = default;

    // The chart's view; its parent owns it (and with it this object).
    virtual QChartView *view() const = 0;
    virtual QWidget *widget() const = 0;
    // The series of a ring, for tests.
    virtual QPieSeries *series(Ring ring) const = 0;

    // Both rings get one section per value, labels inside in labelColour.
    virtual void setSections(const QList<double> &values, const QColor &labelColour) = 0;
    virtual void setLook(Ring ring, int index, const DoughnutSliceLook &look) = 0;
    // Sizes as fractions of the plot area's smaller side.
    virtual void setSizes(double basePie, double raisedPie, double hole) = 0;
    virtual double pieSize(Ring ring) const = 0;
    // The plot area in the chart's coordinates, and its centre in the view's.
    virtual QRectF plotArea() const = 0;
    virtual QPointF centreInView() const = 0;

    // A section of either ring was hovered (on or off), pressed or released.
    std::function<void(int index, bool on)> onHovered;
    std::function<void(int index)> onPressed;
    std::function<void(int index)> onReleased;
    std::function<void()> onPlotAreaChanged;
};

// What the charts plug-in offers.
class ChartsEngine
{
public:
    // A chart without sections, its view a child of parent.
    virtual DoughnutChart *doughnut(QWidget *parent) const = 0;

protected:
    ~ChartsEngine() = default;
};

} // namespace zara
