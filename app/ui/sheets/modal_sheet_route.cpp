/*
 * Shows a widget as a sheet along the bottom edge of a navigator, over a coloured barrier. The
 * route holds the options and creates the view, which reads them back through the route for
 * layout, painting and input. The resting place of the content comes from contentRect alone,
 * shared by layout, drag release, the barrier hit test and the transition, so these agree. Closing
 * goes through requestPop, which asks the navigator and can be refused, in which case a dragged
 * sheet returns to rest.
 */
#include "ui/sheets/modal_sheet_route.h"

#include "ui/motion/curves.h"
#include "ui/navigation/navigator.h"
#include "ui/sheets/sheets_style.h"
#include "ui/theme/app_colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace zara {

// The full-size view of a sheet route: paints the barrier, places the content at the bottom,
// turns barrier clicks, Escape and downward drags into pop requests.
class ModalSheetRoute::SheetView final : public QWidget
{
public:
    SheetView(ModalSheetRoute *route, QWidget *content, QWidget *parent)
        : QWidget(parent)
        , m_route(route)
        , m_content(content)
    {
        // Needed for the route's didInstall, which focuses this view so that keyPressEvent
        // receives Escape.
        setFocusPolicy(Qt::StrongFocus);
        content->setParent(this);
        content->installEventFilter(this);
    }

    // Where the content sits when nobody drags it.
    QRect contentRect() const
    {
        if (!m_content || !m_route)
            return {};
        const auto &options = m_route->m_options;
        const int h = height();
        // With a view 800 high and an inset of 300, the room is 500: a preferred height of 200
        // puts the top at 300, while one of 600 is cut to 500 with the top at 0. A negative inset
        // counts as none.
        const int inset = options.bottomInset ? std::max(0, options.bottomInset(h)) : 0;
        const int room = std::max(0, h - inset);
        // The room is already at least 0 here, which std::clamp needs for its bounds to be in
        // order.
        const int limit = options.maxHeight ? std::clamp(options.maxHeight(h), 0, room) : room;
        int contentHeight = limit;
        if (!options.fill) {
            const int w = width();
            // A negative answer means the content has no height for this width, so its size hint
            // decides instead.
            int preferred = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : -1;
            if (preferred < 0)
                preferred = m_content->sizeHint().height();
            // The minimum height can raise the preferred one, but the limit has the last word.
            contentHeight = std::min(std::max(preferred, m_content->minimumHeight()), limit);
        }
        return QRect(0, room - contentHeight, width(), contentHeight);
    }

    void layoutContent()
    {
        if (!m_content)
            return;
        // The drag offset moves the content without resizing it, and is added here so that a
        // relayout in the middle of a drag does not lose it.
        m_content->setGeometry(contentRect().translated(0, m_dragOffset));
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        layoutContent();
    }

    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        layoutContent();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The view has no layout that would react when the content's own layout changes, so the
        // content's request is caught here and its height worked out again.
        if (watched == m_content && event->type() == QEvent::LayoutRequest)
            layoutContent();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), m_route ? m_route->m_options.barrierColor
                                   : AppColors::of(AppColors::transparent));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        m_pressOnContent = m_content && m_content->geometry().contains(event->position().toPoint());
        m_pressY = event->globalPosition().y();
        m_dragOffset = 0;
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        event->accept();
        if (!m_pressOnContent || !m_route || !m_route->m_options.draggable)
            return;
        // Upward movement counts as 0, so the sheet cannot be lifted above its resting place.
        m_dragOffset = std::max(0, int(event->globalPosition().y() - m_pressY));
        layoutContent();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (!m_route)
            return;
        // The offset is cleared before the decision, so the layoutContent call below puts the
        // content back at rest when the sheet stays open.
        const int dragged = m_dragOffset;
        m_dragOffset = 0;
        if (m_pressOnContent) {
            m_pressOnContent = false;
            const int h = contentRect().height();
            // The pop is asked for last, only after a drag that was long enough; at a fraction of
            // 0.5, a sheet 400 high must be dragged more than 200 pixels.
            if (m_route->m_options.draggable && h > 0 &&
                dragged > h * SheetsStyle::dragCloseFraction && requestPop())
                return;
            layoutContent();
            return;
        }
        // Reached only when the press began outside the content, so a drag that starts on the
        // sheet and ends on the barrier does not count as a barrier click.
        if (m_route->barrierDismissible() && !contentRect().contains(event->position().toPoint()))
            requestPop();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Escape) {
            QWidget::keyPressEvent(event);
            return;
        }
        event->accept();
        requestPop();
    }

private:
    bool requestPop()
    {
        // Asks only while this route is the current one, so a covered sheet does not trigger a pop
        // meant for another route.
        return m_route && m_route->isCurrent() && m_route->navigator()->maybePop();
    }

    QPointer<ModalSheetRoute> m_route;
    QPointer<QWidget> m_content;
    bool m_pressOnContent = false;
    double m_pressY = 0;
    int m_dragOffset = 0;
};

ModalSheetRoute::ModalSheetRoute(QWidget *content, Options options, RouteSettings settings)
    : Route(std::move(settings))
    , m_content(content)
    , m_options(std::move(options))
{
    // Reads the member, because the parameter has been moved from by now.
    setCanUserPop(m_options.canUserPop);
}

ModalSheetRoute::~ModalSheetRoute()
{
    // Once a view has adopted the content, the widget tree deletes it; the route deletes it only
    // while it has no parent, as when no view was ever created.
    if (m_content && !m_content->parent())
        delete m_content;
}

int ModalSheetRoute::transitionDurationMs() const
{
    return SheetsStyle::enterMs;
}

int ModalSheetRoute::reverseTransitionDurationMs() const
{
    return SheetsStyle::exitMs;
}

QWidget *ModalSheetRoute::createView(QWidget *navigator)
{
    // SheetView dereferences its content on construction, so an empty widget takes the place of a
    // null or already destroyed one.
    if (!m_content)
        m_content = new QWidget;
    m_sheetView = new SheetView(this, m_content, navigator);
    return m_sheetView;
}

void ModalSheetRoute::didInstall()
{
    if (QWidget *v = view())
        v->setFocus(Qt::OtherFocusReason);
}

void ModalSheetRoute::paintTransition(QPainter &painter, const QPixmap &, const QRectF &area,
                                      double t, TransitionPhase) const
{
    // The barrier fades while the content slides in from below.
    const double eased = Curve::easeOut().transform(t);
    QColor barrier = m_options.barrierColor;
    // Scales the barrier's own alpha, so a half transparent barrier ends the entry half
    // transparent, not solid.
    barrier.setAlphaF(float(barrier.alphaF() * eased));
    painter.fillRect(area, barrier);
    if (!m_content || !m_sheetView)
        return;
    const QRect place = m_sheetView->contentRect();
    // The content is grabbed by itself because it slides while the barrier stays in place and
    // fades.
    const QPixmap content = m_content->grab();
    // At an eased value of 0.25, content 400 high is drawn 300 pixels below its resting place; at
    // 1 it sits exactly on it.
    const double y = area.top() + place.top() + (1.0 - eased) * place.height();
    painter.drawPixmap(QPointF(area.left() + place.left(), y), content);
}

} // namespace zara
