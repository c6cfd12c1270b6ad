/*
 * Lays pages side by side and shows the part around a fractional position, where 1.5 is halfway
 * between the second and third page. Drag, wheel, animation and direct jumps all end in
 * setPosition, which moves the widgets and reports a new nearest page. An event filter on the
 * pages and their descendants sees mouse events before the widgets do, so a drag can begin on any
 * of them. Starting a drag or a jump stops a running animation first, so that two sources never
 * fight over the position.
 */
#include "dashboard/screens/campaign_pager.h"

#include "dashboard/screens/dashboard_style.h"
#include "ui/motion/clock_animation.h"
#include "ui/motion/curves.h"
#include "ui/motion/drag_release.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace zara::dashboard {

namespace {

// The ease-in-out curve of the page animation.
constexpr Curve pagerEaseInOut{0.42, 0.0, 0.58, 1.0};

} // namespace

CampaignPager::CampaignPager(QWidget *parent)
    : QWidget(parent)
    , m_animation(new ClockAnimation(this))
{
    setObjectName(QStringLiteral("CampaignPages"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    installEventFilter(this);
    // The animation runs from 0 to 1; the eased value is spread between the two end positions.
    // From 0.5 to 2, an eased value of 0.5 gives 1.25.
    connect(m_animation, &ClockAnimation::valueChanged, this, [this](double t) {
        setPosition(m_animationFrom +
                    (m_animationTo - m_animationFrom) * pagerEaseInOut.transform(t));
    });
}

CampaignPager::~CampaignPager() = default;

void CampaignPager::addPage(QWidget *page)
{
    page->setParent(this);
    m_pages.append(page);
    // Only widgets that exist at this moment get the filter, so a page should be complete before
    // it is added. A child created later would not start a drag.
    page->installEventFilter(this);
    for (QWidget *child : page->findChildren<QWidget *>())
        child->installEventFilter(this);
    placePages();
    // Changing the parent hides a widget, so the page has to be shown again.
    page->show();
    updateGeometry();
}

QWidget *CampaignPager::page(int index) const
{
    return index >= 0 && index < count() ? m_pages[index] : nullptr;
}

bool CampaignPager::isAnimating() const
{
    return m_animation->isRunning();
}

void CampaignPager::setOnPageChanged(std::function<void(int)> onPageChanged)
{
    m_onPageChanged = std::move(onPageChanged);
}

void CampaignPager::animateToPage(int index, int durationMs)
{
    if (m_pages.isEmpty())
        return;
    // The clamp needs a non-empty range, hence the check above. It also lets callers pass one page
    // too far, as settle and the wheel do at the ends.
    index = std::clamp(index, 0, count() - 1);
    m_animation->stop();
    // Starts from the place now visible, which may be between pages, so an interrupted animation
    // continues without a jump. The end points are set before the value is reset, because the
    // valueChanged handler reads them.
    m_animationFrom = m_position;
    m_animationTo = index;
    m_animation->setValue(0);
    m_animation->animateTo(1, durationMs);
}

void CampaignPager::jumpToPage(int index)
{
    if (m_pages.isEmpty())
        return;
    m_animation->stop();
    setPosition(std::clamp(index, 0, count() - 1));
}

QSize CampaignPager::sizeHint() const
{
    QSize hint(0, 0);
    for (const QWidget *page : m_pages)
        hint = hint.expandedTo(page->sizeHint());
    return hint;
}

QSize CampaignPager::minimumSizeHint() const
{
    QSize hint(0, 0);
    for (const QWidget *page : m_pages)
        hint = hint.expandedTo(page->minimumSizeHint());
    return hint;
}

int CampaignPager::heightForWidth(int width) const
{
    // The tallest page decides, so the height stays the same while pages are turned.
    int height = 0;
    for (const QWidget *page : m_pages)
        height = std::max(height, page->hasHeightForWidth() ? page->heightForWidth(width)
                                                            : page->sizeHint().height());
    return height;
}

void CampaignPager::resizeEvent(QResizeEvent *)
{
    placePages();
}

void CampaignPager::placePages()
{
    const int w = width();
    // With a width of 400 and a position of 0.25, page 0 is at x = -100 and page 1 at x = 300.
    for (int i = 0; i < count(); ++i)
        m_pages[i]->setGeometry(int(std::lround((i - m_position) * w)), 0, w, height());
}

void CampaignPager::setPosition(double position)
{
    m_position = position;
    placePages();
    // The position may lie outside the page range during a drag past an edge, so the rounded value
    // is clamped. The new page is stored before the callback runs, so currentPage already agrees
    // with the reported index.
    const int nearest = count() > 0 ? std::clamp(int(std::lround(position)), 0, count() - 1) : 0;
    if (nearest != m_reported) {
        m_reported = nearest;
        if (m_onPageChanged)
            m_onPageChanged(nearest);
    }
}

void CampaignPager::settle()
{
    // A drag can begin in the middle of an animation, so its start is rounded to a page first.
    // With a fraction of 0.2, a drag from 1 to 1.25 goes to page 2, and one from 1 to 0.9 returns
    // to page 1.
    const int from = std::clamp(int(std::lround(m_dragFrom)), 0, std::max(0, count() - 1));
    const double moved = m_position - m_dragFrom;
    int target = from;
    if (moved >= dashboard_style::campaignSwipeFraction)
        target = from + 1;
    else if (moved <= -dashboard_style::campaignSwipeFraction)
        target = from - 1;
    animateToPage(target, dashboard_style::campaignPageMs);
}

bool CampaignPager::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && count() > 0) {
            // A press only arms the drag and is passed on, so a plain click still reaches the
            // widget under the pointer.
            m_pressed = true;
            m_dragging = false;
            m_pressAt = mouse->globalPosition();
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton) || width() <= 0)
            break;
        const QPointF moved = mouse->globalPosition() - m_pressAt;
        if (!m_dragging) {
            // The drag begins once the pointer has gone far enough and more sideways than up or
            // down. Until then the moves are passed on, and a later move may still qualify.
            if (std::abs(moved.x()) < QApplication::startDragDistance() ||
                std::abs(moved.x()) <= std::abs(moved.y()))
                break;
            m_dragging = true;
            m_animation->stop();
            m_dragFrom = m_position;
            releaseButtonUnderDrag(watched);
        }
        // Moving left increases the position: 60 pixels to the left in a view 300 wide adds 0.2.
        // Past either end only the excess is scaled by the resistance.
        double position = m_dragFrom - moved.x() / width();
        const double last = count() - 1;
        const double resistance = dashboard_style::campaignEdgeResistance;
        if (position < 0)
            position *= resistance;
        else if (position > last)
            position = last + (position - last) * resistance;
        setPosition(position);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_pressed)
            break;
        // Cleared before the drag check, so that a simple click also ends the armed state. The
        // release of a real drag is consumed, which keeps it from the widget below.
        m_pressed = false;
        if (!m_dragging)
            break;
        m_dragging = false;
        settle();
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CampaignPager::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // A mainly vertical turn is left to the parent, so a scrolling area around the pager still
    // works.
    if (std::abs(delta.x()) <= std::abs(delta.y())) {
        event->ignore();
        return;
    }
    event->accept();
    // Small deltas add up until a full step is reached, as touchpads send many of them. Any excess
    // is dropped, so one event turns at most one page.
    m_wheel += delta.x();
    const int step = dashboard_style::campaignWheelStep;
    if (std::abs(m_wheel) < step)
        return;
    const int direction = m_wheel < 0 ? 1 : -1;
    m_wheel = 0;
    // During an animation the next step counts from its target: a second notch on the way from
    // page 0 to page 1 leads to page 2.
    const int from = m_animation->isRunning() ? int(m_animationTo) : m_reported;
    animateToPage(from + direction, dashboard_style::campaignPageMs);
}

} // namespace zara::dashboard
