/*
 * Draws one task as a card and keeps it in step with the application bus. The constructor builds
 * the child labels once, and three render methods then fill them from shownTask(), so an update
 * only replaces the held task and renders again. Clicks split by child: the owner label and the
 * status chip swallow theirs, while the other parts let them fall through to the card itself. The
 * white ground and its blurred shadow are painted by hand, and the inset used for them is repeated
 * in the layout margins and in the badge's position, so the three must change together.
 */
#include "tasks/screens/task_info_card.h"

#include "shared_screens/my_dashboard_bottom_sheet.h"
#include "tasks/localization/task_texts.h"
#include "tasks/screens/tasks_style.h"
#include "ui/assets/icon_font.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/theme/box_shadow.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace zara::tasks {

using card_style = TaskListStyle;

namespace {

// Gives the colour as #AARRGGBB, the form the title's inline styles take; opaque white, for
// instance, comes out as #ffffffff.
QString colourName(QRgb rgb)
{
    return QColor::fromRgba(rgb).name(QColor::HexArgb);
}

// A label that runs onTap on a left click released over it, and keeps the click from the card.
class TapLabel final : public PlainLabel
{
public:
    TapLabel(std::function<void()> onTap, QWidget *parent)
        : PlainLabel(parent)
        , m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The press is accepted here because QLabel would otherwise ignore it and let it travel up to
    // the card.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Accepting the release, even one that runs nothing, stops it from reaching the card's own
        // release handler, which would open the task's information as well. The position test lets
        // a person cancel by dragging off the label before letting go.
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
};

// The status chip: bold white text on the status colour, rounded; a tap runs onTap.
class StatusChip final : public PlainLabel
{
public:
    StatusChip(std::function<void()> onTap, double radius, QWidget *parent)
        : PlainLabel(parent)
        , m_onTap(std::move(onTap))
        , m_radius(radius)
    {
        setCursor(Qt::PointingHandCursor);
        setAlignment(Qt::AlignCenter);
        setContentsMargins(8, 4, 8, 4);
        setPalette(inkPalette(palette(), card_style::white));
    }

    // Set from outside by renderTaskStatus. It is a plain field, so a change shows only after
    // update() is called on the chip.
    QRgb fill = TasksStyle::otherStatus;

    // Works on a copy of the palette and hands it back, so the other colour roles stay as they
    // were. It is static and public because setInk uses it for ordinary labels too.
    static QPalette inkPalette(QPalette palette, QRgb ink)
    {
        palette.setColor(QPalette::WindowText, QColor::fromRgba(ink));
        return palette;
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner scope ends this painter before QLabel::paintEvent opens its own; Qt allows
            // only one active painter on a widget at a time. The fill has to come first, or it
            // would cover the text.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(fill));
            painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        }
        QLabel::paintEvent(event);
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onTap)
            m_onTap();
    }

private:
    std::function<void()> m_onTap;
    double m_radius;
};

// The text colour of a label, through its palette.
void setInk(QLabel *label, QRgb ink)
{
    label->setPalette(StatusChip::inkPalette(label->palette(), ink));
}

// The overtime badge: the overtime picture on light grey, a border in the status colour along
// its top and right sides, its top-right and bottom-left corners rounded.
class OvertimeBadge final : public QWidget
{
public:
    OvertimeBadge(const RelativeUnit &sy, QWidget *parent)
        : QWidget(parent)
        , m_border(sy(card_style::badgeBorder))
        , m_radius(sy(card_style::badgeRadius))
    {
        setObjectName(QStringLiteral("TaskOvertimeBadge"));
        const int height = qRound(sy(card_style::badgeHeight));
        // The width follows the already rounded height: a height of 20 pixels gives a badge 30
        // wide.
        setFixedSize(qRound(height * 1.5), height);
        // Clicks on the badge go to the card beneath, so it acts as part of the card.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    QRgb border = TasksStyle::otherStatus;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect());
        QPainterPath shape;
        const double r = m_radius;
        // Runs clockwise from the square top-left corner. The two quadTo calls use the box's own
        // corners as control points, which rounds only the top-right and bottom-left.
        shape.moveTo(box.topLeft());
        shape.lineTo(box.right() - r, box.top());
        shape.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
        shape.lineTo(box.bottomRight());
        shape.lineTo(box.left() + r, box.bottom());
        shape.quadTo(box.bottomLeft(), QPointF(box.left(), box.bottom() - r));
        shape.closeSubpath();
        painter.fillPath(shape, QColor::fromRgba(card_style::ground));
        QPainterPath edge;
        // A stroke is centred on its path, so the path is moved inwards by half the pen width.
        // With a border of 4 the line runs 2 pixels inside the box and covers exactly the outer 4;
        // on the edge itself, half of it would be clipped.
        const double half = m_border / 2;
        edge.moveTo(box.left(), box.top() + half);
        edge.lineTo(box.right() - r, box.top() + half);
        edge.quadTo(QPointF(box.right() - half, box.top() + half),
                    QPointF(box.right() - half, box.top() + r));
        edge.lineTo(box.right() - half, box.bottom());
        painter.setPen(QPen(QColor::fromRgba(border), m_border));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(edge);
        // Leaves the picture clear of the border and the curved corners. With a radius of 8 and a
        // border of 2 it loses 4 pixels on each side, 4 at the top and 2 at the bottom.
        const QRectF icon = box.adjusted(r / 2, m_border * 2, -r / 2, -m_border);
        if (!IconFont::paint(painter, icon, QStringLiteral("assets/icons/ot.png"),
                             QColor::fromRgba(card_style::black))) {
            // Reached when the icon font could not paint the picture: the letters take its place,
            // sized to the same box so the badge keeps its proportions.
            painter.setPen(QColor::fromRgba(card_style::black));
            painter.setFont(AppFonts::inter(icon.height() * 0.6, 700));
            painter.drawText(icon, Qt::AlignCenter, QStringLiteral("OT"));
        }
    }

private:
    double m_border;
    double m_radius;
};

// One icon of the card drawn from the icon font, in colour.
QString glyphText(char16_t glyph)
{
    // Takes a single UTF-16 unit, so a glyph outside the basic plane cannot be passed.
    return QString(QChar(glyph));
}

QLabel *glyphLabel(const RelativeUnit &sy, QWidget *parent)
{
    auto *label = new PlainLabel(parent);
    // Without an icon font family the label falls back to the app's text font, so the font is
    // still a named one.
    QFont font(IconFont::family().isEmpty() ? AppFonts::family() : IconFont::family());
    font.setPixelSize(qRound(sy(card_style::iconSize)));
    label->setFont(font);
    return label;
}

} // namespace

TaskInfoCard::TaskInfoCard(TaskScreensDeps deps, Task task, QMargins margin, Updated onUpdated,
                           QWidget *parent)
    : QWidget(parent)
    , m_deps(std::move(deps))
    , m_task(std::move(task))
    , m_margin(margin)
    , m_onUpdated(std::move(onUpdated))
{
    setObjectName(QStringLiteral("TaskInfoCard"));
    // The order matters: the render methods write to labels that only exist after build(), and the
    // listener may call them as soon as it is registered.
    build();
    renderContent();
    renderTaskStatus();
    renderDate();
    if (m_deps.shell) {
        QPointer<TaskInfoCard> self(this);
        // The bus carries every kind of pulse for every task, so the listener picks out updates
        // whose id matches this card's. The guarded pointer turns a call into a no-op once the
        // card is gone.
        m_deps.shell->listen(this, [self](const TaskPulse &pulse) {
            const auto *updated = std::get_if<task_pulses::Updated>(&pulse);
            if (self && updated && updated->task.id == self->m_task.id)
                self->onSuccess(updated->task);
        });
    }
}

void TaskInfoCard::build()
{
    const auto &sy = m_deps.sy;
    const double shadow = sy(card_style::cardShadowBlur) + sy(card_style::cardShadowSpread);
    auto *column = new QVBoxLayout(this);
    const int pad = qRound(sy(card_style::cardPadding));
    const int inset = qRound(shadow / 2);
    // The contents start inside the painted white area: outer margin, then half of blur plus
    // spread, then padding. With a margin of 10, blur and spread adding up to 6, and a padding of
    // 8, that is 10 + 3 + 8 = 21 pixels. The inset must match the one in paintEvent.
    column->setContentsMargins(m_margin.left() + inset + pad, m_margin.top() + inset + pad,
                               m_margin.right() + inset + pad, m_margin.bottom() + inset + pad);
    column->setSpacing(qRound(sy(card_style::cardGap)));
    const QFont text = AppFonts::inter(sy(card_style::textSize));

    m_title = new PlainLabel(this);
    m_title->setObjectName(QStringLiteral("TaskTitle"));
    m_title->setWordWrap(true);
    // The title is the one label here filled with markup; renderContent escapes the task's name
    // before putting it in.
    OutsideText::markSanitisedHtml(m_title);
    m_title->setFont(text);
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(m_title);

    QPointer<TaskInfoCard> self(this);
    auto *statusRow = new QHBoxLayout;
    auto *owner = new QVBoxLayout;
    owner->setSpacing(2);
    m_ownerCaption = new PlainLabel(m_deps.text(TaskText::owner) + QStringLiteral(": "), this);
    m_ownerCaption->setFont(AppFonts::inter(sy(card_style::textSize), 700));
    m_ownerCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    owner->addWidget(m_ownerCaption);
    m_owner = new TapLabel(
        [self] {
            if (self)
                self->tapOwner();
        },
        this);
    m_owner->setObjectName(QStringLiteral("TaskOwner"));
    m_owner->setWordWrap(true);
    owner->addWidget(m_owner);
    // The stretch gives the owner column all the width the chip leaves, and that width decides
    // where renderTaskStatus cuts the name.
    statusRow->addLayout(owner, 1);
    m_status = new StatusChip(
        [self] {
            if (self)
                self->tapStatus();
        },
        sy(card_style::chipRadius), this);
    m_status->setObjectName(QStringLiteral("TaskStatus"));
    m_status->setFont(AppFonts::inter(sy(card_style::smallTextSize), 700));
    statusRow->addWidget(m_status, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(statusRow);

    auto *dateRow = new QHBoxLayout;
    m_priorityIcon = glyphLabel(sy, this);
    m_priority = new PlainLabel(this);
    m_priority->setObjectName(QStringLiteral("TaskPriority"));
    m_priority->setFont(AppFonts::inter(sy(card_style::textSize), 700));
    dateRow->addWidget(m_priorityIcon);
    dateRow->addWidget(m_priority, 1);
    auto *times = new QGridLayout;
    times->setHorizontalSpacing(4);
    times->setVerticalSpacing(2);
    m_startIcon = glyphLabel(sy, this);
    m_startIcon->setText(glyphText(card_style::glyphClock));
    m_start = new PlainLabel(this);
    m_start->setObjectName(QStringLiteral("TaskStart"));
    m_deadlineIcon = glyphLabel(sy, this);
    m_deadlineIcon->setText(glyphText(card_style::glyphTimer));
    m_deadline = new PlainLabel(this);
    m_deadline->setObjectName(QStringLiteral("TaskDeadline"));
    for (QLabel *label : {m_start, m_deadline})
        label->setFont(AppFonts::inter(sy(card_style::smallTextSize)));
    times->addWidget(m_startIcon, 0, 0);
    times->addWidget(m_start, 0, 1);
    times->addWidget(m_deadlineIcon, 1, 0);
    times->addWidget(m_deadline, 1, 1);
    dateRow->addLayout(times);
    column->addLayout(dateRow);
    // These labels have no action of their own, so clicks pass through them and count as taps on
    // the card.
    for (QLabel *label :
         {m_priorityIcon, m_priority, m_startIcon, m_start, m_deadlineIcon, m_deadline})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The badge is in no layout, as it overlaps the card's upper edge; placeBadge() positions it
    // by hand.
    m_badge = new OvertimeBadge(sy, this);
    setCursor(Qt::PointingHandCursor);
}

QRgb TaskInfoCard::priorityColour() const
{
    return card_style::priorityColour(shownTask().priority.id);
}

QRgb TaskInfoCard::deadlineColour() const
{
    // Depends on the progress percentage alone; the deadline's date plays no part in this call.
    return card_style::deadlineColour(shownTask().info.progress.percent);
}

QRgb TaskInfoCard::statusColour() const
{
    return TasksStyle::statusColour(shownTask().info.status.id);
}

void TaskInfoCard::renderContent()
{
    const Task &t = shownTask();
    // Builds the number on a brand-coloured ground, followed by the bold name: task 42 named "A<B"
    // reads "#42 - A<B", its sign escaped to &lt;. The name goes in with the last arg() call, so a
    // "%1" inside it is left as text instead of being taken for a placeholder.
    m_title->setText(
        QStringLiteral("<span style=\"background:%1;color:%2;font-weight:bold;\">&nbsp;#%3&nbsp;"
                       "</span><b style=\"color:%4;\"> - %5</b>")
            .arg(colourName(card_style::brand), colourName(card_style::ground))
            .arg(t.id)
            .arg(colourName(card_style::black), t.info.name.toHtmlEscaped()));
}

// Fills the owner, the chip and the badge. Besides updates, every resize calls it, because the
// owner's name is cut to the label's current width.
void TaskInfoCard::renderTaskStatus()
{
    const Task &t = shownTask();
    const auto &sy = m_deps.sy;
    const bool mine = m_deps.shell && t.users.solver.id == m_deps.shell->signedInUserId();
    // The font is set before anything is measured, since the signed-in user's heavier weight
    // changes the text's width.
    m_owner->setFont(AppFonts::inter(sy(card_style::textSize), mine ? 500 : 400));
    const QString name = mine ? m_deps.text(TaskText::you) : t.users.solver.fullName;
    // At most two lines, cut with an ellipsis.
    const QFontMetrics metrics(m_owner->font());
    // During construction the label has no laid-out width yet; the lower bound keeps the measuring
    // box valid until the first resize measures again.
    const int width = std::max(1, m_owner->width());
    QString shown = name;
    // The tall box lets the wrapped name take as many lines as it needs, and its height shows
    // whether two are enough. If not, the name is cut to the length of two lines less one average
    // character: with a width of 100 and characters of 7, that is 193 pixels. The spare character
    // allows for some loss where the first line wraps.
    if (metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, name).height() >
        2 * metrics.lineSpacing())
        shown = metrics.elidedText(name, Qt::ElideRight, 2 * width - metrics.averageCharWidth());
    m_owner->setText(shown);
    // The tooltip is given the uncut name, so a shortened one can still be read in full.
    m_owner->setToolTip(OutsideText::toolTip(name));
    m_status->setText(t.info.status.name);
    // The cast relies on build() having made m_status a StatusChip. The update() after it is
    // needed because setText repaints nothing when the status name is unchanged.
    static_cast<StatusChip *>(m_status)->fill = statusColour();
    m_status->update();
    static_cast<OvertimeBadge *>(m_badge)->border = statusColour();
    m_badge->setVisible(t.info.isOvertime);
    m_badge->update();
    placeBadge();
}

void TaskInfoCard::renderDate()
{
    const Task &t = shownTask();
    m_priorityIcon->setText(glyphText(
        card_style::isLowPriority(t.priority.id) ? card_style::glyphLow : card_style::glyphHigh));
    m_priority->setText(t.priority.name);
    for (QLabel *label : {m_priorityIcon, m_priority})
        setInk(label, priorityColour());
    for (QLabel *label : {m_startIcon, m_start})
        setInk(label, card_style::black);
    m_start->setText(t.time.start);
    for (QLabel *label : {m_deadlineIcon, m_deadline})
        setInk(label, deadlineColour());
    m_deadline->setText(t.time.deadline);
}

// The new task is stored first, since all three render methods read it through shownTask(). The
// list is told last, when the card already shows the new state.
void TaskInfoCard::onSuccess(const Task &task)
{
    m_current = task;
    renderContent();
    renderTaskStatus();
    renderDate();
    if (m_onUpdated)
        m_onUpdated(task);
}

void TaskInfoCard::tapOwner()
{
    if (m_deps.shell)
        m_deps.shell->viewUserDetail(this, shownTask().users.solver);
}

void TaskInfoCard::tapStatus()
{
    // Without the right nothing opens at all: the chip has already accepted the click, so it does
    // not fall back to the task's information.
    if (!m_deps.permissions().updateTask)
        return;
    MyDashboardBottomSheet::showTaskUpdating(this, QVariant::fromValue(shownTask()));
}

void TaskInfoCard::tapCard()
{
    if (!m_deps.permissions().viewTask)
        return;
    MyDashboardBottomSheet::showTaskInformation(this, m_deps.sx, m_deps.sy,
                                                QVariant::fromValue(shownTask()));
}

void TaskInfoCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Gets releases on the bare card and on the labels that let the mouse through; those on the
    // owner and the chip end there.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tapCard();
}

void TaskInfoCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The shadow was rendered for the old size. Emptying the image makes the next paintEvent fetch
    // or render one that fits.
    m_shadow = QImage();
    placeBadge();
    renderTaskStatus();
}

void TaskInfoCard::placeBadge()
{
    const double shadow =
        m_deps.sy(card_style::cardShadowBlur) / 2 + m_deps.sy(card_style::cardShadowSpread) / 2;
    const QRect card = rect().marginsRemoved(m_margin);
    // QRect::right() is one less than left plus width, hence the + 1. For a card at 0 that is 300
    // wide, with a shadow inset of 3, a badge of 30 and a radius of 12, x is 299 - 3 - 30 - 6 + 1
    // = 261, so the badge ends 9 pixels before the card's edge.
    m_badge->move(card.right() - qRound(shadow) - m_badge->width() -
                      qRound(m_deps.sy(card_style::cardRadius) / 2) + 1,
                  card.top() + qRound(shadow));
    m_badge->raise();
}

void TaskInfoCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double inset =
        (m_deps.sy(card_style::cardShadowBlur) + m_deps.sy(card_style::cardShadowSpread)) / 2;
    const QRectF card =
        QRectF(rect().marginsRemoved(m_margin)).adjusted(inset, inset, -inset, -inset);
    const double radius = m_deps.sy(card_style::cardRadius);
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    // The shadow is blurred once per card size and shared by the cards of that size.
    if (m_shadow.isNull()) {
        struct Blurred
        {
            QImage image;
            QPointF origin;
        };
        // Shared by all cards and kept for the life of the program.
        static QHash<QString, Blurred> blurred;
        const QString key = QStringLiteral("%1x%2@%3/%4/%5/%6")
                                .arg(card.width())
                                .arg(card.height())
                                .arg(devicePixelRatioF())
                                .arg(radius)
                                .arg(m_deps.sy(card_style::cardShadowBlur))
                                .arg(card.topLeft().x());
        auto found = blurred.constFind(key);
        if (found == blurred.constEnd()) {
            // Resizing a window yields a new key for each size, so the table is emptied once it
            // holds more than 64 entries. Cards already showing a shadow keep theirs, because
            // QImage shares its pixels by reference count.
            if (blurred.size() > 64)
                blurred.clear();
            BoxShadow shadow{QColor::fromRgba(card_style::shadow), QPointF(),
                             m_deps.sy(card_style::cardShadowBlur),
                             m_deps.sy(card_style::cardShadowSpread)};
            QPointF origin;
            QPainterPath local;
            // The shape is placed at the origin, so the image does not depend on the card's
            // position; the origin that render() reports is added to the card's corner when
            // drawing.
            local.addRoundedRect(QRectF(QPointF(), card.size()), radius, radius);
            const QImage image = shadow.render(local, devicePixelRatioF(), &origin);
            // The iterator has to be taken again from insert(), as the earlier one marked the end
            // of the table.
            found = blurred.insert(key, Blurred{image, origin});
        }
        m_shadow = found->image;
        m_shadowOrigin = found->origin;
    }
    // The shadow goes down first and the white card over it, leaving only the part outside the
    // card visible.
    painter.drawImage(card.topLeft() + m_shadowOrigin, m_shadow);
    painter.fillPath(shape, QColor::fromRgba(card_style::white));
}

} // namespace zara::tasks
