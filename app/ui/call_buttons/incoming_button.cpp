/*
 * Draws and drives a slider with two outcomes: a track with an icon at each end and a knob that a
 * Swipable moves between them. The Swipable reports progress to lambdas, which store it with the
 * side being dragged and repaint both widgets. The track paints itself from the stored progress,
 * while the knob widget holds no state and calls back into its owner's paintKnob(). A completed
 * swipe runs the answer or the decline callback, either of which may be empty.
 */
#include "ui/call_buttons/incoming_button.h"

#include "ui/assets/kit_assets.h"
#include "ui/call_buttons/call_buttons_style.h"
#include "ui/swipe/swipable.h"
#include "ui/theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>

// Resources of a static library register only when asked to.
static void initCallIcons()
{
    // The static initialiser runs its lambda once per process, however many buttons are made. The
    // function sits outside namespace zara because Q_INIT_RESOURCE declares a function that has to
    // resolve in the global namespace.
    static const bool done = [] {
        Q_INIT_RESOURCE(call_icons);
        return true;
    }();
    (void)done;
}

namespace zara {

namespace {

// The round knob; its look comes from the button's state.
class IncomingKnob final : public QWidget
{
public:
    IncomingKnob(const IncomingButton *owner, int size)
        : m_owner(owner)
    {
        setFixedSize(size, size);
    }
    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_owner->paintKnob(painter, QRectF(rect()));
    }

private:
    const IncomingButton *m_owner;
};

} // namespace

IncomingButton::IncomingButton(RelativeUnit sy, RelativeUnit sx, std::function<void()> onAnswer,
                               std::function<void()> onDecline, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_onAnswer(std::move(onAnswer))
    , m_onDecline(std::move(onDecline))
{
    initCallIcons();
    const int width = px(m_sx(CallButtonsStyle::trackWidth));
    const int height = px(m_sy(CallButtonsStyle::trackHeight));
    const int knob = px(m_sy(CallButtonsStyle::knob));
    setFixedSize(width, height);
    m_knob = new IncomingKnob(this, knob);

    Swipable::Params params;
    // How far the knob's left edge can travel from one end of the track to the other: a 300 px
    // track with a 60 px knob gives 240.
    params.maxOffset = double(width - knob);
    params.alignCenterHorizontal = true;
    params.onSwipeChanged = [this](double p) {
        m_rightProgress = p;
        m_side = SwipeSide::right;
        update();
        m_knob->update();
    };
    params.onSwipeLeftChanged = [this](double p) {
        m_leftProgress = p;
        m_side = SwipeSide::left;
        update();
        m_knob->update();
    };
    params.onSwiped = [this](QPointF) {
        if (m_onAnswer)
            m_onAnswer();
    };
    params.onSwipeLeft = [this](QPointF) {
        if (m_onDecline)
            m_onDecline();
    };
    params.onSwipeEnd = [this](QPointF) {
        m_side = SwipeSide::none;
        update();
        m_knob->update();
    };
    m_swipable = new Swipable(m_knob, std::move(params), this);
    // Spans the full track width but only the knob's height, centred: a 70 px track with a 60 px
    // knob puts it at y = 5.
    m_swipable->setGeometry(0, (height - knob) / 2, width, knob);
}

IncomingButton::~IncomingButton() = default;

void IncomingButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    QPainterPath pill;
    const double radius = qMin(m_sy(CallButtonsStyle::trackHeight), track.height() / 2);
    pill.addRoundedRect(track, radius, radius);
    painter.fillPath(pill,
                     AppColors::withOpacity(AppColors::white, CallButtonsStyle::trackOpacity));

    const double target = m_sy(CallButtonsStyle::knob);
    const double icon = m_sy(CallButtonsStyle::endIcon);
    const double top = (track.height() - target) / 2;
    // Centres an icon in a knob-sized square that starts at `left`: with a 60 px knob and a 24 px
    // icon, the icon begins 18 px inside that square.
    const auto iconBox = [&](double left) {
        return QRectF(left + (target - icon) / 2, top + (target - icon) / 2, icon, icon);
    };
    // An end's icon fades as its progress grows: 0.25 leaves it at 0.75. setOpacity() replaces the
    // earlier value, so the second icon does not inherit the fade of the first.
    painter.setOpacity(1.0 - m_leftProgress);
    KitAssets::paint(painter, iconBox(0), QString::fromLatin1(CallButtonsStyle::callEndIcon),
                     AppColors::of(CallButtonsStyle::decline));
    painter.setOpacity(1.0 - m_rightProgress);
    KitAssets::paint(painter, iconBox(track.width() - target),
                     QString::fromLatin1(CallButtonsStyle::callIcon),
                     AppColors::of(CallButtonsStyle::answer));
}

void IncomingButton::paintKnob(QPainter &painter, const QRectF &box) const
{
    const double icon = m_sy(CallButtonsStyle::endIcon);
    const QRectF iconBox(box.center().x() - icon / 2, box.center().y() - icon / 2, icon, icon);
    const QColor white = AppColors::of(AppColors::white);
    switch (m_side) {
    case SwipeSide::left:
    case SwipeSide::right: {
        const bool left = m_side == SwipeSide::left;
        const double p = left ? m_leftProgress : m_rightProgress;
        painter.setPen(Qt::NoPen);
        // Colour and icon both grow in with progress. The disc carries it in its brush alone, as
        // the painter's opacity is set only afterwards; setting it earlier would apply p twice,
        // giving 0.25 instead of 0.5 at halfway.
        painter.setBrush(
            AppColors::withOpacity(left ? CallButtonsStyle::decline : CallButtonsStyle::answer, p));
        painter.drawEllipse(box);
        painter.setOpacity(p);
        KitAssets::paint(
            painter, iconBox,
            QString::fromLatin1(left ? CallButtonsStyle::callEndIcon : CallButtonsStyle::callIcon),
            white);
        painter.setOpacity(1.0);
        return;
    }
    case SwipeSide::none: {
        // At rest the knob is a white disc with dark arrows, so that it reads as something to
        // drag on the light call page; the border takes the colour of the end it nears.
        painter.setPen(Qt::NoPen);
        painter.setBrush(white);
        painter.drawEllipse(box);
        QColor border = AppColors::withOpacity(CallButtonsStyle::knobRest, 0.35);
        // onSwipeEnd clears the side but not the progress, so a value can still be above zero
        // here. Left is tested first; 0.4 gives the decline colour at 40 % opacity.
        if (m_leftProgress > 0)
            border = AppColors::withOpacity(CallButtonsStyle::decline, m_leftProgress);
        else if (m_rightProgress > 0)
            border = AppColors::withOpacity(CallButtonsStyle::answer, m_rightProgress);
        const double w = m_sy(CallButtonsStyle::knobBorder);
        painter.setPen(QPen(border, w));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path, so insetting by half its width keeps the stroke inside the
        // box: 2 px wide, 1 px in.
        painter.drawEllipse(box.adjusted(w / 2, w / 2, -w / 2, -w / 2));
        const double s = m_sy(CallButtonsStyle::swipeIcon);
        painter.setOpacity(CallButtonsStyle::swipeIconOpacity);
        KitAssets::paint(painter, QRectF(box.center().x() - s / 2, box.center().y() - s / 2, s, s),
                         QString::fromLatin1(CallButtonsStyle::swipeGlyph),
                         AppColors::of(CallButtonsStyle::knobRest));
        painter.setOpacity(1.0);
        return;
    }
    }
}

} // namespace zara
