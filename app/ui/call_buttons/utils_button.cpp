/*
 * Lays out and animates a floating main button with an optional column of action rows above it and
 * a dimming layer behind. Four clock animations hold the moving values, and relayout() derives
 * positions, the input mask and repaints from them and from m_expanded and m_overlayRemoved.
 * toggle() and hide() change that state in timed steps through later(), so a menu change is
 * complete only two steps after the tap. With exactly one action there is no menu: the main button
 * runs that action itself.
 */
#include "ui/call_buttons/utils_button.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/call_buttons/call_buttons_style.h"
#include "ui/motion/clock_animation.h"
#include "ui/motion/curves.h"
#include "ui/motion/ui_clock.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace zara {

namespace {

// Prefers the icon; the picture is used only without one, and with neither nothing is drawn. The
// picture keeps the box's height but takes its own width around the same centre: 40 px in a 24 px
// box sticks out 8 px on either side.
void paintGlyph(QPainter &painter, const QRectF &box, const QString &icon, const QString &image,
                double imageWidth)
{
    const QColor white = AppColors::of(AppColors::white);
    if (!icon.isEmpty()) {
        KitAssets::paint(painter, box, icon, white);
    } else if (!image.isEmpty()) {
        const QRectF wide(box.center().x() - imageWidth / 2, box.top(), imageWidth, box.height());
        KitAssets::paint(painter, wide, image, white);
    }
}

class UtilMainButton final : public TapFeedbackWidget
{
public:
    UtilMainButton(const UtilsButton *owner, int size)
        : TapFeedbackWidget(Feedback::Fade)
        , m_owner(owner)
    {
        setFixedSize(size, size);
    }

protected:
    QPainterPath feedbackShape() const override
    {
        QPainterPath p;
        p.addEllipse(QRectF(rect()));
        return p;
    }
    void paintContent(QPainter &painter) override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        m_owner->paintMain(painter, QRectF(rect()));
    }

private:
    const UtilsButton *m_owner;
};

// One menu row: an optional label chip to the left of a circle with the glyph. The constructor
// measures the row and paintContent() places the parts from the right edge with the same terms, so
// a change to one needs the same change in the other.
class UtilActionRow final : public TapFeedbackWidget
{
public:
    UtilActionRow(UtilButtonData data, const RelativeUnit &sy, const RelativeUnit &sx)
        : TapFeedbackWidget(Feedback::Fade)
        , m_data(std::move(data))
        , m_sy(sy)
        , m_sx(sx)
    {
        m_font =
            AppFonts::inter(m_sy(CallButtonsStyle::utilLabel), CallButtonsStyle::utilLabelWeight);
        const QFontMetricsF fm(m_font);
        const double circle =
            m_sy(CallButtonsStyle::utilGlyph + 2 * CallButtonsStyle::utilCirclePad);
        double width = circle + m_sy(CallButtonsStyle::utilCircleRight);
        double height = circle;
        if (!m_data.label.isEmpty()) {
            m_chip = QSizeF(fm.horizontalAdvance(m_data.label) +
                                2 * m_sx(CallButtonsStyle::utilChipPadX),
                            fm.height() + 2 * m_sy(CallButtonsStyle::utilChipPadY));
            // With a 44 px circle, 6 px to its right, a 90 px chip and an 8 px gap, the row is 44
            // + 6 + 90 + 8 = 148 px wide; painting then puts the circle at x = 98 and the chip at
            // 0.
            width += m_chip.width() + m_sx(CallButtonsStyle::utilChipGap);
            height = qMax(height, m_chip.height());
        }
        setFixedSize(qCeil(width), qCeil(height));
    }
    const UtilButtonData &data() const { return m_data; }

protected:
    void paintContent(QPainter &painter) override
    {
        painter.setRenderHint(QPainter::Antialiasing);
        const double circle =
            m_sy(CallButtonsStyle::utilGlyph + 2 * CallButtonsStyle::utilCirclePad);
        const double h = height();
        const QRectF circleBox(width() - m_sy(CallButtonsStyle::utilCircleRight) - circle,
                               (h - circle) / 2, circle, circle);
        if (!m_chip.isEmpty()) {
            const QRectF chip(circleBox.left() - m_sx(CallButtonsStyle::utilChipGap) -
                                  m_chip.width(),
                              (h - m_chip.height()) / 2, m_chip.width(), m_chip.height());
            QPainterPath path;
            path.addRoundedRect(chip, m_sy(CallButtonsStyle::utilChipRadius),
                                m_sy(CallButtonsStyle::utilChipRadius));
            painter.fillPath(path, AppColors::of(AppColors::white));
            painter.setFont(m_font);
            painter.setPen(AppColors::of(AppColors::black));
            painter.drawText(chip, Qt::AlignCenter, m_data.label);
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::of(CallButtonsStyle::actionCircle));
        painter.drawEllipse(circleBox);
        const double g = m_sy(CallButtonsStyle::utilGlyph);
        paintGlyph(painter,
                   QRectF(circleBox.center().x() - g / 2, circleBox.center().y() - g / 2, g, g),
                   m_data.icon, m_data.image, g);
    }

private:
    UtilButtonData m_data;
    RelativeUnit m_sy;
    RelativeUnit m_sx;
    QFont m_font;
    QSizeF m_chip;
};

} // namespace

UtilsButton::UtilsButton(RelativeUnit sy, RelativeUnit sx, Params params, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_params(std::move(params))
    , m_menu(new ClockAnimation(this))
    , m_layer(new ClockAnimation(this))
    , m_turn(new ClockAnimation(this))
    , m_shift(new ClockAnimation(this))
{
    m_turn->setValue(1.0);
    m_shift->setValue(1.0);
    m_shiftFrom = m_params.offsetY;
    const int size = px(m_sy(CallButtonsStyle::utilGlyph + 2 * CallButtonsStyle::utilPad));
    auto *main = new UtilMainButton(this, size);
    main->setParent(this);
    m_main = main;
    m_actions = new QWidget(this);
    if (singleAction()) {
        main->setOnTap([this] {
            if (m_params.actions && m_params.actions->size() == 1 &&
                m_params.actions->front().onTap)
                m_params.actions->front().onTap();
        });
    } else {
        main->setOnTap([this] {
            if (m_params.direct) {
                if (m_params.onTap)
                    m_params.onTap();
                return;
            }
            toggle();
        });
        if (m_params.actions) {
            for (const UtilButtonData &data : *m_params.actions) {
                auto *row = new UtilActionRow(data, m_sy, m_sx);
                row->setParent(m_actions);
                row->setOnTap([this, tap = data.onTap] {
                    if (tap)
                        tap();
                    hide();
                });
                m_rows.push_back(row);
            }
        }
    }
    // Connected last, because relayout() uses m_main, m_actions and the rows.
    for (ClockAnimation *a : {m_menu, m_layer, m_turn, m_shift})
        connect(a, &ClockAnimation::valueChanged, this, [this] { relayout(); });
    relayout();
}

UtilsButton::~UtilsButton() = default;

bool UtilsButton::singleAction() const
{
    return m_params.actions && m_params.actions->size() == 1;
}

double UtilsButton::layerOpacity() const
{
    return m_layer->value() * CallButtonsStyle::utilDimOpacity;
}

void UtilsButton::later(std::function<void()> step)
{
    // Steps fall due on the UI clock; a removed control drops them with itself.
    UiClock::global().schedule(kStepMs, this, std::move(step));
}

// Opens or closes the menu in steps kStepMs (200 ms) apart. Opening lifts the mask at 0 ms, sets
// m_expanded and starts the dimming at 200, and turns the plus sign at 400. Closing turns the sign
// back and shrinks the list at 0, clears m_expanded and starts the undimming at 200, and drops the
// layer at 400, by when its 200 ms fade is due to be over.
void UtilsButton::toggle()
{
    if (m_expanded) {
        m_turnFrom = m_turns;
        m_turns = 0;
        m_turn->setValue(0.0);
        m_turn->animateTo(1.0, kTurnMs);
        m_menu->animateTo(0.0, kMenuMs);
    } else {
        m_overlayRemoved = false;
        // relayout() gives the list no height until m_expanded is set, so the rows first appear
        // 200 ms into this 320 ms animation, already partly unrolled.
        m_menu->animateTo(1.0, kMenuMs);
    }
    relayout();
    later([this] {
        m_expanded = !m_expanded;
        m_layer->animateTo(m_expanded ? 1.0 : 0.0, kLayerMs);
        relayout();
        later([this] {
            if (m_expanded) {
                m_turnFrom = m_turns;
                m_turns = 0.125;
                m_turn->setValue(0.0);
                m_turn->animateTo(1.0, kTurnMs);
            } else {
                m_overlayRemoved = true;
            }
            relayout();
        });
    });
}

// Closes with the same two steps as toggle(), but writes false instead of flipping m_expanded, so
// its first step still leads to the closed state if another step has cleared the flag meanwhile.
// Row taps, taps on the layer and a non-zero offset lead here.
void UtilsButton::hide()
{
    m_turnFrom = m_turns;
    m_turns = 0;
    m_turn->setValue(0.0);
    m_turn->animateTo(1.0, kTurnMs);
    m_menu->animateTo(0.0, kMenuMs);
    relayout();
    later([this] {
        m_expanded = false;
        m_layer->animateTo(0.0, kLayerMs);
        relayout();
        later([this] {
            m_overlayRemoved = true;
            relayout();
        });
    });
}

void UtilsButton::setOffsetY(double offsetY)
{
    // Takes the position reached so far as the new start, which must happen before offsetY is
    // overwritten. Halfway from 0 to 80 the button is at 40, so a call with 0 slides it back from
    // 40 without a jump.
    m_shiftFrom = m_shiftFrom + (m_params.offsetY - m_shiftFrom) * m_shift->value();
    m_params.offsetY = offsetY;
    m_shift->setValue(0.0);
    m_shift->animateTo(1.0, kMenuMs);
    if (offsetY != 0.0 && m_expanded)
        hide();
}

void UtilsButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void UtilsButton::relayout()
{
    const double shift = m_shiftFrom + (m_params.offsetY - m_shiftFrom) * m_shift->value();
    const QRectF area = QRectF(rect()).marginsRemoved(m_params.margin);
    // QRectF::bottom() is top plus height, without the one-pixel difference of QRect. A height of
    // 800, a bottom margin of 16 and a shift of 20 put the button's lower edge at 804.
    const int bottom = int(area.bottom() + shift);
    const int right = int(area.right());
    m_main->move(right - m_main->width(), bottom - m_main->height());

    // The action list unrolls upwards: its visible height grows with the eased factor and the
    // rows keep to its bottom edge.
    int full = 0;
    int widest = 0;
    for (QWidget *row : m_rows) {
        // Every row, the last included, has a gap below it, which also keeps the list off the main
        // button.
        full += row->height() + px(m_sy(CallButtonsStyle::utilRowGap));
        widest = qMax(widest, row->width());
    }
    static const Curve easeInOut(0.42, 0.0, 0.58, 1.0);
    const int visible = m_expanded ? int(full * easeInOut.transform(m_menu->value())) : 0;
    m_actions->setGeometry(right - widest, m_main->y() - visible, widest, visible);
    // With rows totalling 180 px and an eased factor of 0.5, 90 px are visible and the first row
    // starts at y = -90; whatever lies above the container's top edge is clipped.
    int y = visible - full;
    for (QWidget *row : m_rows) {
        row->move(widest - row->width(), y);
        y += row->height() + px(m_sy(CallButtonsStyle::utilRowGap));
    }
    m_actions->setVisible(visible > 0);

    // Without the layer, only the button column takes taps; the page below gets the rest.
    if (m_overlayRemoved || singleAction()) {
        // A mask cuts both drawing and mouse input, and has to be rebuilt on each pass because the
        // button and the list move.
        QRegion region(m_main->geometry());
        if (visible > 0)
            region += m_actions->geometry();
        setMask(region);
    } else {
        clearMask();
    }
    update();
    m_main->update();
}

void UtilsButton::paintEvent(QPaintEvent *)
{
    if (m_overlayRemoved || singleAction())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::withOpacity(AppColors::black, layerOpacity()));
}

void UtilsButton::mousePressEvent(QMouseEvent *event)
{
    // The layer: catches every tap while present and closes an open menu.
    event->accept();
    // During the first step of opening and the last step of closing m_expanded is false, so a tap
    // is swallowed without effect.
    if (m_expanded)
        hide();
}

void UtilsButton::paintMain(QPainter &painter, const QRectF &box) const
{
    const bool single = singleAction();
    const double rim = qMax(2.0, m_sy(CallButtonsStyle::utilRim));
    painter.setPen(QPen(AppColors::of(AppColors::white), rim));
    painter.setBrush(AppColors::of(CallButtonsStyle::utilFill));
    painter.drawEllipse(box.adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2));
    painter.setPen(Qt::NoPen);
    const double g = m_sy(CallButtonsStyle::utilGlyph);
    const QRectF glyph(box.center().x() - g / 2, box.center().y() - g / 2, g, g);
    if (single) {
        const UtilButtonData &only = m_params.actions->front();
        paintGlyph(painter, glyph, only.icon, only.image, m_sy(CallButtonsStyle::utilSingleImage));
        return;
    }
    if (m_expanded) {
        // Interpolates in full turns: going from 0 to 0.125, a value of 0.4 gives 0.05, which is
        // 18 degrees. At 0.125, or 45 degrees, the plus sign reads as a cross.
        const double turns = m_turnFrom + (m_turns - m_turnFrom) * m_turn->value();
        painter.save();
        painter.translate(box.center());
        painter.rotate(turns * 360.0);
        QPen pen(AppColors::of(AppColors::white), g / 12.0, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        const double arm = g * 7.0 / 24.0;
        painter.drawLine(QPointF(-arm, 0), QPointF(arm, 0));
        painter.drawLine(QPointF(0, -arm), QPointF(0, arm));
        painter.restore();
        return;
    }
    paintGlyph(painter, glyph, m_params.icon, m_params.image, g);
}

} // namespace zara
