/*
 * Stacks sections in one column inside a scroll area and moves their headers by hand as the column
 * scrolls. relayout measures the sections and fixes their tops and heights; placeHeaders uses
 * those figures with the scroll bar's value to pin each header and report its fraction. Size
 * changes in a body or panel arrive through the event filter and are gathered into one queued
 * relayout, while scrolling, animated or not, goes through the scroll bar and so reaches
 * placeHeaders.
 */
#include "ui/scaffold/pinned_sections.h"

#include "ui/motion/clock_animation.h"
#include "ui/motion/curves.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace zara {

namespace {

// A rounded-top area in one fill; used for a section's panel and for its pinned header.
class SectionFill final : public QWidget
{
public:
    SectionFill(const QColor &fill, double radius, QWidget *parent)
        : QWidget(parent)
        , m_fill(fill)
        , m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const QRectF box(rect());
        // The shape is made taller by one radius and clipped to the widget, so the lower corners
        // stay square: at height 100 and radius 16 it is 116 tall and its lower curves begin at
        // 100, out of view.
        path.addRoundedRect(box.adjusted(0, 0, 0, m_radius), m_radius, m_radius);
        painter.setClipRect(box);
        painter.fillPath(path, m_fill);
    }

private:
    QColor m_fill;
    double m_radius;
};

int heightOf(QWidget *widget, int width)
{
    if (!widget || widget->isHidden())
        return 0;
    const int wanted =
        widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    // Qt reports a missing hint as -1; minimumHeight is at least 0, so the result never turns
    // negative.
    return std::max({wanted, widget->minimumSizeHint().height(), widget->minimumHeight()});
}

} // namespace

PinnedSections::PinnedSections(QWidget *parent)
    : QScrollArea(parent)
    , m_column(new QWidget)
    , m_scroll(new ClockAnimation(this))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // relayout sizes the column itself, so the area must not resize it.
    setWidgetResizable(false);
    m_column->setAutoFillBackground(false);
    setWidget(m_column);
    viewport()->setAutoFillBackground(false);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeHeaders(); });
    connect(m_scroll, &ClockAnimation::valueChanged, this, [this](double t) {
        const double eased = Curve(0.25, 0.1, 0.25, 1.0).transform(t);
        verticalScrollBar()->setValue(qRound(m_scrollFrom + (m_scrollTo - m_scrollFrom) * eased));
    });
}

PinnedSections::~PinnedSections()
{
    // The child widgets are destroyed later, by the base class, when m_sections is already gone.
    // The plain pointers used here require each body and panel to live until this point.
    for (const Section &section : m_sections) {
        section.body->removeEventFilter(this);
        section.panel->removeEventFilter(this);
    }
}

int PinnedSections::addSection(QWidget *header, QWidget *body, const QColor &fill, double radius)
{
    Section section;
    section.panel = new SectionFill(fill, radius, m_column);
    section.body = body;
    body->setParent(section.panel);
    // A body tells of its own layout's changes; its panel of the body's size limits changing.
    body->installEventFilter(this);
    section.panel->installEventFilter(this);
    if (header) {
        // The header's plate is a child of the column and not of the panel, so it can move down
        // over the body and be raised above every panel.
        auto *plate = new SectionFill(fill, radius, m_column);
        auto *layout = new QVBoxLayout(plate);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(header);
        header->setProperty("scrolledFraction", 0.0);
        section.header = plate;
    }
    m_sections.push_back(section);
    relayout();
    return count() - 1;
}

QWidget *PinnedSections::header(int section) const
{
    if (section < 0 || section >= count() || !m_sections[section].header)
        return nullptr;
    auto *layout = m_sections[section].header->layout();
    return layout && layout->count() ? layout->itemAt(0)->widget() : nullptr;
}

QWidget *PinnedSections::body(int section) const
{
    return section >= 0 && section < count() ? m_sections[section].body : nullptr;
}

double PinnedSections::scrolledFraction(int section) const
{
    return section >= 0 && section < count() ? m_sections[section].fraction : 0;
}

bool PinnedSections::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show ||
        event->type() == QEvent::Hide) {
        for (const Section &section : m_sections) {
            if (section.body == watched || section.panel == watched)
                requestRelayout();
        }
    }
    // Passed on in each case: QScrollArea watches its own widget through this same filter.
    return QScrollArea::eventFilter(watched, event);
}

void PinnedSections::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    relayout();
}

void PinnedSections::requestRelayout()
{
    if (m_relayoutQueued)
        return;
    // Several events in one turn of the event loop lead to a single relayout. The flag is cleared
    // before relayout runs, so a change that the layout itself sets off can queue another pass.
    m_relayoutQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_relayoutQueued = false;
        relayout();
    });
}

void PinnedSections::relayout()
{
    const int width = viewport()->width();
    int top = 0;
    // Tops add up from 0: with headers of 40 and bodies of 200 and 100, the tops are 0 and 240 and
    // the column is 380 high. A body's position is relative to its panel.
    for (Section &section : m_sections) {
        const int headerHeight = heightOf(section.header, width);
        const int bodyHeight = heightOf(section.body, width);
        section.top = top;
        section.height = headerHeight + bodyHeight;
        section.body->setGeometry(0, headerHeight, width, bodyHeight);
        top += section.height;
    }
    // Each panel reaches under the next one, whose rounded corners then show its fill.
    for (size_t i = 0; i < m_sections.size(); ++i) {
        Section &section = m_sections[i];
        // The overlap is at most 40 and no more than the next section's height, so it does not
        // show below that section; the last panel gets none. Raising the panels in order puts each
        // over the tail of the one before.
        const int under = i + 1 < m_sections.size() ? m_sections[i + 1].height : 0;
        section.panel->setGeometry(0, section.top, width, section.height + std::min(under, 40));
        section.panel->raise();
    }
    for (Section &section : m_sections) {
        if (section.header)
            section.header->raise();
    }
    m_column->resize(width, top);
    // Needed even though scrolling calls it too: new tops can move the headers while the scroll
    // bar's value stays the same.
    placeHeaders();
}

void PinnedSections::placeHeaders()
{
    const int offset = verticalScrollBar()->value();
    const int width = viewport()->width();
    for (int i = 0; i < count(); ++i) {
        Section &section = m_sections[i];
        if (!section.header)
            continue;
        const int headerHeight = heightOf(section.header, width);
        const int room = section.height - headerHeight;
        // With top 240, height 140 and a header of 40, room is 100: offset 290 puts the header at
        // 290 with fraction 0.5, while offset 400 holds it at 340 with fraction 1. The max keeps
        // the clamp's bounds in order.
        const int y = std::clamp(offset, section.top, section.top + std::max(room, 0));
        section.header->setGeometry(0, y, width, headerHeight);
        const double fraction =
            room > 0 ? std::clamp(double(offset - section.top) / room, 0.0, 1.0) : 0.0;
        if (fraction != section.fraction) {
            section.fraction = fraction;
            if (QWidget *shown = header(i))
                shown->setProperty("scrolledFraction", fraction);
            Q_EMIT sectionScrolled(i, fraction);
        }
    }
}

void PinnedSections::scrollTo(int offset, int durationMs)
{
    m_scroll->stop();
    // Both ends are set before the animation's value goes to 0, so that value stands for the
    // present offset and the bar does not jump.
    m_scrollFrom = verticalScrollBar()->value();
    m_scrollTo = std::clamp(offset, 0, verticalScrollBar()->maximum());
    m_scroll->setValue(0);
    if (durationMs <= 0) {
        verticalScrollBar()->setValue(m_scrollTo);
        return;
    }
    m_scroll->animateTo(1, durationMs);
}

void PinnedSections::scrollToWidget(QWidget *target, int margin, int durationMs)
{
    if (!target || !m_column->isAncestorOf(target))
        return;
    // Column coordinates are scroll offsets, whatever the present scroll position: a target at 500
    // with margin 60 asks for 440. scrollTo limits the result to the bar's range.
    scrollTo(target->mapTo(m_column, QPoint(0, 0)).y() - margin, durationMs);
}

void PinnedSections::scrollToTop(int durationMs)
{
    scrollTo(0, durationMs);
}

} // namespace zara
