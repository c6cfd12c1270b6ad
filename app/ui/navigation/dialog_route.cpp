#include "ui/navigation/dialog_route.h"

#include "ui/motion/curves.h"
#include "ui/navigation/navigator.h"
#include "ui/theme/app_colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace zara {

// The full-size view of a dialog route: paints the barrier, centres the dialog, and turns
// clicks outside the dialog and the Escape key into pop requests.
class DialogRoute::BarrierView final : public QWidget
{
public:
    BarrierView(DialogRoute *route, QWidget *dialog, QWidget *parent)
        : QWidget(parent)
        , m_route(route)
        , m_dialog(dialog)
    {
        setFocusPolicy(Qt::StrongFocus);
        dialog->setParent(this);
        dialog->installEventFilter(this);
    }

protected:
    // The dialog takes its preferred size, or the whole width when it expands horizontally, and
    // never more than the room inside the inset; it is centred.
    void layoutDialog()
    {
        if (!m_dialog || !m_route)
            return;
        const int inset = m_route->m_options.insetPadding;
        const QRect room = rect().marginsRemoved(QMargins(inset, inset, inset, inset));
        const QSize hint = m_dialog->sizeHint().expandedTo(m_dialog->minimumSizeHint());
        const bool wide = m_dialog->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
        int w =
            wide ? room.width() : qMin(qMax(hint.width(), m_dialog->minimumWidth()), room.width());
        int h = m_dialog->hasHeightForWidth() ? m_dialog->heightForWidth(w) : -1;
        if (h < 0)
            h = hint.height();
        h = qMin(h, room.height());
        m_dialog->setGeometry(room.left() + (room.width() - w) / 2,
                              room.top() + (room.height() - h) / 2, w, h);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        layoutDialog();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_dialog && event->type() == QEvent::LayoutRequest)
            layoutDialog();
        return QWidget::eventFilter(watched, event);
    }

    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        layoutDialog();
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(),
                   m_route ? m_route->barrierColor() : AppColors::of(AppColors::transparent));
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // Presses on the dialog that its contents did not take stop here too: never let them
        // reach the pages below.
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (!m_route || !m_route->barrierDismissible())
            return;
        if (m_dialog && m_dialog->geometry().contains(event->position().toPoint()))
            return;
        requestPop();
    }

    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() != Qt::Key_Escape) {
            QWidget::keyPressEvent(event);
            return;
        }
        event->accept();
        // The back action: the navigator pops the dialog unless it refuses user pops.
        requestPop();
    }

private:
    void requestPop()
    {
        if (m_route && m_route->isCurrent())
            m_route->navigator()->maybePop();
    }

    QPointer<DialogRoute> m_route;
    QPointer<QWidget> m_dialog;
};

DialogRoute::DialogRoute(QWidget *dialog, Options options, RouteSettings settings)
    : Route(std::move(settings))
    , m_dialog(dialog)
    , m_options(options)
{
    setCanUserPop(options.dismissible);
}

DialogRoute::DialogRoute(QWidget *dialog, RouteSettings settings)
    : DialogRoute(dialog, Options{}, std::move(settings))
{
}

DialogRoute::~DialogRoute()
{
    if (m_dialog && !m_dialog->parent())
        delete m_dialog;
}

QWidget *DialogRoute::createView(QWidget *navigator)
{
    if (!m_dialog)
        m_dialog = new QWidget;
    return new BarrierView(this, m_dialog, navigator);
}

void DialogRoute::didInstall()
{
    if (QWidget *v = view())
        v->setFocus(Qt::OtherFocusReason);
}

void DialogRoute::paintTransition(QPainter &painter, const QPixmap &view, const QRectF &area,
                                  double t, TransitionPhase) const
{
    painter.save();
    painter.setOpacity(Curve::easeOut().transform(t));
    painter.drawPixmap(area.topLeft(), view);
    painter.restore();
}

} // namespace zara
