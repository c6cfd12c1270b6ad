/*
 * Draws doughnut charts with Qt Charts and hands them out through a plugin entry point. A chart
 * holds two pie series, base and raised, filled with the same values, so one section index is
 * valid for both rings. Looks and sizes are then set per ring, and mouse events travel back as
 * section indexes through the optional callbacks. setSections() has to come before setLook(),
 * because it replaces the slices that carry the looks.
 */
#include "ui/charts/doughnut_chart.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QPieSeries>
#include <QPieSlice>

namespace {

using zara::DoughnutChart;

// The view owns the chart and, as its child, this object.
class QtDoughnutChart final : public QObject, public DoughnutChart
{
public:
    explicit QtDoughnutChart(QWidget *parent)
    {
        auto *chart = new QChart;
        chart->legend()->hide();
        chart->setBackgroundVisible(false);
        chart->setMargins(QMargins());
        chart->layout()->setContentsMargins(0, 0, 0, 0);
        chart->setBackgroundRoundness(0);
        // No series animation: Qt Charts blends slice colours without their alpha, which would
        // draw transparent sections opaque.
        chart->setAnimationOptions(QChart::NoAnimation);
        m_rings[base] = new QPieSeries;
        m_rings[raised] = new QPieSeries;
        chart->addSeries(m_rings[base]);
        chart->addSeries(m_rings[raised]);
        m_view = new QChartView(chart, parent);
        // From here on, deleting the view deletes this object too, so a DoughnutChart pointer must
        // not be used after its widget has gone.
        setParent(m_view);
        for (QPieSeries *series : m_rings) {
            connect(series, &QPieSeries::hovered, this, [this, series](QPieSlice *slice, bool on) {
                // The callback is read when the event fires, so it may be set or replaced after
                // construction. The slice goes out as its position in its own ring; which ring it
                // was is not told.
                if (onHovered)
                    onHovered(int(series->slices().indexOf(slice)), on);
            });
            connect(series, &QPieSeries::pressed, this, [this, series](QPieSlice *slice) {
                if (onPressed)
                    onPressed(int(series->slices().indexOf(slice)));
            });
            connect(series, &QPieSeries::released, this, [this, series](QPieSlice *slice) {
                if (onReleased)
                    onReleased(int(series->slices().indexOf(slice)));
            });
        }
        connect(chart, &QChart::plotAreaChanged, this, [this] {
            if (onPlotAreaChanged)
                onPlotAreaChanged();
        });
    }

    QChartView *view() const override { return m_view; }
    QWidget *widget() const override { return m_view; }
    QPieSeries *series(Ring ring) const override { return m_rings[ring]; }

    void setSections(const QList<double> &values, const QColor &labelColour) override
    {
        // clear() deletes the old slices, so slice pointers taken earlier become invalid and
        // labels, colours and borders must be set again.
        for (QPieSeries *series : m_rings) {
            series->clear();
            series->setPieStartAngle(0);
            series->setPieEndAngle(360);
            for (double value : values) {
                // The series takes ownership on append. Each value gets its share of the sum: 1
                // and 3 become slices of 90 and 270 degrees.
                auto *slice = new QPieSlice(QString(), value);
                slice->setLabelPosition(QPieSlice::LabelInsideHorizontal);
                slice->setLabelColor(labelColour);
                series->append(slice);
            }
        }
    }

    void setLook(Ring ring, int index, const zara::DoughnutSliceLook &look) override
    {
        const QList<QPieSlice *> slices = m_rings[ring]->slices();
        // An index outside the current sections, such as one kept from a longer list, is ignored.
        if (index < 0 || index >= slices.size())
            return;
        QPieSlice *slice = slices[index];
        slice->setLabel(look.label);
        slice->setLabelFont(look.labelFont);
        slice->setLabelVisible(look.labelVisible);
        slice->setColor(look.colour);
        slice->setBorderColor(look.border);
        // A width of 0 or less leaves the slice's present border width in place.
        if (look.borderWidth > 0)
            slice->setBorderWidth(look.borderWidth);
    }

    void setSizes(double basePie, double raisedPie, double hole) override
    {
        // Sizes are fractions of the plot area, from 0 to 1. Qt keeps the hole no larger than its
        // pie by adjusting the other value, so the hole, set last, prevails.
        m_rings[base]->setPieSize(basePie);
        m_rings[raised]->setPieSize(raisedPie);
        m_rings[base]->setHoleSize(hole);
        m_rings[raised]->setHoleSize(hole);
    }

    double pieSize(Ring ring) const override { return m_rings[ring]->pieSize(); }
    QRectF plotArea() const override { return m_view->chart()->plotArea(); }

    QPointF centreInView() const override
    {
        // The plot area is in chart coordinates, so its centre passes through the scene to become
        // a point in the view's pixels.
        return m_view->mapFromScene(m_view->chart()->mapToScene(plotArea().center()));
    }

private:
    QChartView *m_view = nullptr;
    QPieSeries *m_rings[2] = {};
};

class QtChartsEngine final : public zara::ChartsEngine
{
public:
    DoughnutChart *doughnut(QWidget *parent) const override { return new QtDoughnutChart(parent); }
};

} // namespace

extern "C" Q_DECL_EXPORT void *zaraPluginEntry()
{
    static QtChartsEngine engine;
    // Cast to the interface before the pointer becomes void*, so the receiver must cast back to
    // exactly ChartsEngine*. The engine is static and must not be deleted.
    return static_cast<zara::ChartsEngine *>(&engine);
}
