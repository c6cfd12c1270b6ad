/*
 * Runs a draggable sheet in two stages: a first build whose content can be measured, then a second
 * build, with the scroll controller, once the height is known. Geometry is set in relayout, from
 * the measured height, the keyboard and the extent shown. Drags and the snap animation both change
 * the extent and report it; the first report that is low enough, or a click above the sheet,
 * closes it, and m_closing keeps that from happening twice.
 */
#include "ui/sheets/my_draggable_scrollable_sheet.h"

#include "ui/motion/clock_animation.h"
#include "ui/navigation/sheet_closing.h"
#include "ui/scaffold/scroll_controller.h"
#include "ui/sheets/sheets_style.h"
#include "ui/sizing/keyboard_inset.h"

#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace zara {

namespace {
// Shared by all sheets of the process. The first one to need it fixes the value, and later window
// sizes do not change it until resetMaxSize.
std::optional<int> g_maxSizeLarge;
} // namespace

MyDraggableScrollableSheet::MyDraggableScrollableSheet(MyDraggableScrollableSheetSize size,
                                                       bool measureContent, Builder builder,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_measureContent(measureContent)
    , m_builder(std::move(builder))
    , m_controller(new ScrollController(this))
    , m_tapArea(new QWidget(this))
    , m_box(new QWidget(this))
    , m_snap(new ClockAnimation(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_tapArea->setObjectName(QStringLiteral("sheetTapArea"));
    m_tapArea->installEventFilter(this);
    m_box->installEventFilter(this);
    auto *layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Sets the extent directly instead of calling setExtent, which would stop the very animation
    // that is reporting.
    connect(m_snap, &ClockAnimation::valueChanged, this, [this](double value) {
        m_extent = value;
        relayout();
        reportExtent(value);
    });
    build();
}

MyDraggableScrollableSheet::~MyDraggableScrollableSheet() = default;

int MyDraggableScrollableSheet::maxSizeLargeBottomSheet(const QWidget *context)
{
    if (!g_maxSizeLarge) {
        const QWidget *window = context ? context->window() : nullptr;
        g_maxSizeLarge = int(window ? window->height() * SheetsStyle::largeMaxFraction : 0);
    }
    return *g_maxSizeLarge;
}

void MyDraggableScrollableSheet::resetMaxSize()
{
    g_maxSizeLarge.reset();
}

void MyDraggableScrollableSheet::build()
{
    // The old content is hidden and detached at once, so it leaves the box's layout before its
    // successor enters; the deletion itself waits for the event loop.
    if (m_content) {
        m_content->hide();
        m_content->setParent(nullptr);
        m_content->deleteLater();
    }
    // No height yet means the measuring build: the content gets no scroll controller but a
    // callback. Repeated calls of it before the timer fires lead to a single measurement.
    if (!m_sheetHeight) {
        m_content = m_builder(this, nullptr, [this] {
            // The content asks to be measured again once it has drawn what it waited for.
            if (!m_measureScheduled) {
                m_measureScheduled = true;
                QTimer::singleShot(0, this, &MyDraggableScrollableSheet::measure);
            }
        });
    } else {
        m_content = m_builder(this, m_controller, {});
    }
    if (m_content)
        m_box->layout()->addWidget(m_content);
    relayout();
}

void MyDraggableScrollableSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_sheetHeight && !m_measureScheduled) {
        m_measureScheduled = true;
        // Deferred to the event loop, so that the geometry of the show has been applied before the
        // content's width is read.
        QTimer::singleShot(0, this, &MyDraggableScrollableSheet::measure);
    }
    relayout();
}

void MyDraggableScrollableSheet::measure()
{
    m_measureScheduled = false;
    const int maxSize = maxSizeLargeBottomSheet(this);
    int measured = maxSize;
    // Content that is not to be measured, or has no width yet, gets the largest size.
    if (m_measureContent && m_content && m_content->width() > 0) {
        const int w = m_content->width();
        measured = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : -1;
        if (measured < 0)
            measured = m_content->sizeHint().height();
        measured = std::min(measured, maxSize);
    }
    // A result taller than this widget falls back to the largest size. With a widget 500 high, a
    // measured 600 and a maximum of 640, the height becomes 640, and relayout then cuts the box to
    // 500.
    if (measured > height())
        measured = maxSize;
    // Must be read before the height is stored, because build chooses its stage by whether a
    // height exists. Only the first measurement rebuilds the content; later ones just move the
    // box.
    const bool rebuild = !m_sheetHeight;
    m_sheetHeight = measured;
    if (rebuild)
        build();
    else
        relayout();
}

void MyDraggableScrollableSheet::relayout()
{
    if (!isVisible())
        return; // the largest size is taken from the window the sheet is shown in
    const int h = height();
    const int keyboard = KeyboardInset::height();
    const int maxSize = maxSizeLargeBottomSheet(this);
    const int bottom = std::max(0, h - keyboard);
    int tap = 0;
    int boxHeight = 0;
    if (!m_sheetHeight) {
        tap = std::max(0, h - topInset() - keyboard - maxSize);
        boxHeight = std::min(maxSize, std::max(0, bottom - tap));
    } else {
        // The tap area takes what the sheet leaves free above it. With a height of 1000, a
        // keyboard of 300, a sheet of 400, a maximum of 800 and an allowance of 50, tap is 300,
        // then 350 with the allowance; the bottom is at 700, so the box gets 350.
        tap = std::max(0, h - topInset() - keyboard - *m_sheetHeight);
        if (keyboard > SheetsStyle::keyboardAllowance &&
            *m_sheetHeight + SheetsStyle::keyboardAllowance < maxSize)
            tap += SheetsStyle::keyboardAllowance;
        // Keeps the box height from going negative when the keyboard leaves little room.
        tap = std::min(tap, bottom);
        boxHeight = bottom - tap;
    }
    m_tapArea->setGeometry(0, 0, width(), tap);
    // The box slides down at full height instead of shrinking, so the content is not laid out
    // again during a drag. At an extent of 0.75, a box of 400 sits 100 pixels lower.
    const int hidden = int((1.0 - m_extent) * boxHeight);
    m_box->setGeometry(0, bottom - boxHeight + hidden, width(), boxHeight);
}

void MyDraggableScrollableSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void MyDraggableScrollableSheet::setExtent(double extent)
{
    // A running snap would overwrite the extent on its next step, so it is stopped first.
    m_snap->stop();
    m_extent = std::clamp(extent, 0.0, 1.0);
    relayout();
    reportExtent(m_extent);
}

void MyDraggableScrollableSheet::settle()
{
    // Drags change m_extent without telling the animation, so it is given the current extent as
    // its start. An extent of exactly 0.5 snaps open.
    m_snap->setValue(m_extent);
    m_snap->animateTo(m_extent < 0.5 ? 0.0 : 1.0, SheetsStyle::snapMs);
}

void MyDraggableScrollableSheet::reportExtent(double extent)
{
    if (m_closing || extent > SheetsStyle::closeExtent)
        return;
    // Set before closing, so that reports or taps arriving in the meantime are ignored.
    m_closing = true;
    SheetClosing::close(this);
}

void MyDraggableScrollableSheet::tapAbove()
{
    if (m_closing)
        return;
    m_closing = true;
    SheetClosing::close(this);
}

bool MyDraggableScrollableSheet::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (watched == m_tapArea) {
        // A click counts on release inside the area. Presses, moves and other buttons are
        // swallowed too, so they do not travel on to the parent widgets.
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
            m_tapArea->rect().contains(mouse->position().toPoint()))
            tapAbove();
        return true;
    }
    if (watched != m_box)
        return QWidget::eventFilter(watched, event);
    // Presses that no control of the content took: the sheet follows the pointer.
    const int boxHeight = std::max(1, m_box->height());
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        // Global coordinates are needed because the box moves under the pointer during the drag,
        // which would distort local ones.
        m_dragStartY = mouse->globalPosition().y();
        m_dragStartExtent = m_extent;
        return true;
    }
    if (!m_dragStartY)
        return false;
    const double dy = mouse->globalPosition().y() - *m_dragStartY;
    if (type == QEvent::MouseMove) {
        // Moving down 100 pixels on a box of 400 takes the extent from 1 to 0.75. The box height
        // was raised to at least 1 above, so the division holds for an empty box.
        setExtent(m_dragStartExtent - dy / boxHeight);
        return true;
    }
    m_dragStartY.reset();
    settle();
    return true;
}

} // namespace zara
