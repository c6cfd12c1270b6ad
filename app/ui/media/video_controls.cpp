/*
 * Builds the control bar laid over a video and keeps it in step with the player. A press on a
 * slider or a tap on a button becomes a call on the player or on the window. The answer comes back
 * through the player's signals, the volume slider's valueChanged and the window's state events,
 * which end in refresh(), where glyphs and time text are worked out anew. The bar holds a plain
 * pointer to the player, so the player has to outlive it.
 */
#include "ui/media/video_controls.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/images/images_icons.h"
#include "ui/media/media_glyph_button.h"
#include "ui/media/video_style.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

namespace zara {

namespace {

// A horizontal track with a knob; a press anywhere on it jumps there and drags from there.
class VideoSlider final : public QSlider
{
public:
    // Both sizes are in pixels. The knob size is a diameter, and half of it is kept free at either
    // end of the track so the knob is not cut off there.
    VideoSlider(int trackHeight, int knob)
        : QSlider(Qt::Horizontal)
        , m_track(trackHeight)
        , m_knob(knob)
    {
        setCursor(Qt::PointingHandCursor);
        // A click on a slider leaves the keyboard focus where it was, so the page goes on getting
        // its keys.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    // Maps an x inside the widget to a value, with the knob's centre under the pointer. With width
    // 214, knob 14 and range 0 to 100, x = 57 gives (57 - 7) / 200 = 0.25, so 25. The clamp
    // matters because a drag keeps sending moves from outside the widget.
    int valueAt(double x) const
    {
        // At least 1, so a slider no wider than its knob does not divide by zero.
        const double usable = std::max(1, width() - m_knob);
        const double share = std::clamp((x - m_knob / 2.0) / usable, 0.0, 1.0);
        return minimum() + int(std::llround(share * (maximum() - minimum())));
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // The seek bar's range is 0 to 0 until a length is known, which leaves nowhere to jump to.
        // The ignored press goes on to the parent widget.
        if (event->button() != Qt::LeftButton || maximum() <= minimum()) {
            event->ignore();
            return;
        }
        // Down comes first: only a held slider emits sliderMoved, and listeners that ask
        // isSliderDown() must already see a drag.
        setSliderDown(true);
        setSliderPosition(valueAt(event->position().x()));
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (isSliderDown())
            setSliderPosition(valueAt(event->position().x()));
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (isSliderDown()) {
            // Taken once more before letting go, so that a sliderReleased handler reads the place
            // of the release and not that of the last move.
            setSliderPosition(valueAt(event->position().x()));
            setSliderDown(false);
        }
        event->accept();
    }
    // Uses the same usable width as valueAt(), so the knob is drawn where a press would pick its
    // value. With width 214 and knob 14, a share of 0.25 fills 50 pixels from x = 7 and centres
    // the knob at x = 57.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double span = maximum() - minimum();
        const double share = span > 0 ? (sliderPosition() - minimum()) / span : 0;
        const double usable = std::max(1, width() - m_knob);
        const double y = (height() - m_track) / 2.0;
        const QRectF rest(m_knob / 2.0, y, usable, m_track);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(VideoStyle::trackRest));
        const double ends = m_track / 2.0; // round ends
        painter.drawRoundedRect(rest, ends, ends);
        painter.setBrush(AppColors::of(AppColors::brand));
        painter.drawRoundedRect(QRectF(rest.left(), y, usable * share, m_track), ends, ends);
        painter.setBrush(QColor::fromRgba(VideoStyle::knobFill));
        painter.drawEllipse(QRectF(usable * share, (height() - m_knob) / 2.0, m_knob, m_knob));
    }

private:
    int m_track;
    int m_knob;
};

} // namespace

// The player must not be null, as its volume is read here. The signals are connected after the
// widgets exist, because refresh() touches nearly all of them.
VideoControls::VideoControls(RelativeUnit sy, MediaPlayerPort *player, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_player(player)
{
    ImagesIcons::init();
    const int pad = px(m_sy(VideoStyle::barPadding));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(pad, px(m_sy(VideoStyle::shadeRise)), pad, pad);
    column->setSpacing(px(m_sy(VideoStyle::barSpacing)));

    const int track = std::max(1, px(m_sy(VideoStyle::trackHeight)));
    const int knob = px(m_sy(VideoStyle::knob));
    m_seek = new VideoSlider(track, knob);
    m_seek->setObjectName(QStringLiteral("videoSeekBar"));
    m_seek->setFixedHeight(px(m_sy(VideoStyle::seekHeight)));
    m_seek->setRange(0, 0);
    column->addWidget(m_seek);

    auto *row = new QHBoxLayout;
    row->setSpacing(px(m_sy(VideoStyle::barSpacing)));
    const int icon = px(m_sy(VideoStyle::buttonIcon));
    m_play =
        new MediaGlyphButton(icon, AppColors::of(VideoStyle::glyph), [this] { playOrPause(); });
    m_mute = new MediaGlyphButton(icon, AppColors::of(VideoStyle::glyph), [this] { toggleMute(); });
    m_volume = new VideoSlider(track, knob);
    m_volume->setObjectName(QStringLiteral("videoVolumeBar"));
    m_volume->setRange(0, 100);
    // The player's volume of 0 to 1 becomes 0 to 100 here, so 0.35 gives 35. Set before
    // valueChanged is connected, so opening the bar does not write a rounded volume back to the
    // player.
    m_volume->setValue(std::clamp(int(std::lround(m_player->volume() * 100)), 0, 100));
    m_volume->setFixedSize(px(m_sy(VideoStyle::volumeWidth)), icon);
    m_time = new PlainLabel;
    m_time->setObjectName(QStringLiteral("videoTime"));
    m_time->setFont(AppFonts::inter(m_sy(VideoStyle::timeText)));
    QPalette palette = m_time->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_time->setPalette(palette);
    m_fullScreen = new MediaGlyphButton(icon, AppColors::of(VideoStyle::glyph),
                                        [this] { toggleFullScreen(); });
    row->addWidget(m_play);
    row->addWidget(m_mute);
    row->addWidget(m_volume);
    row->addSpacing(pad);
    row->addWidget(m_time);
    row->addStretch(1);
    row->addWidget(m_fullScreen);
    column->addLayout(row);

    connect(m_player, &MediaPlayerPort::positionChanged, this, [this](qint64 ms) {
        // While the knob is held, playback must not pull it away from the pointer. setValue()
        // emits neither sliderReleased nor actionTriggered, so following the player does not cause
        // a seek.
        if (!m_seek->isSliderDown())
            m_seek->setValue(int(std::min<qint64>(ms, m_seek->maximum())));
        refresh();
    });
    connect(m_player, &MediaPlayerPort::durationChanged, this, [this](qint64 ms) {
        // Milliseconds have to fit the slider's int, so lengths above 2147483647 ms (about 24.8
        // days) are cut.
        m_seek->setRange(0, int(std::clamp<qint64>(ms, 0, std::numeric_limits<int>::max())));
        refresh();
    });
    connect(m_player, &MediaPlayerPort::stateChanged, this, [this] { refresh(); });
    // Dragging shows where it would go; the player moves when the knob is let go.
    connect(m_seek, &QSlider::sliderMoved, this, [this] { refresh(); });
    connect(m_seek, &QSlider::sliderReleased, this, [this] { m_player->seek(m_seek->value()); });
    // Handles moves without a drag, such as the mouse wheel. The signal comes before value() is
    // updated, so sliderPosition() is read. It fires during a drag too, where the seek is left to
    // the release.
    connect(m_seek, &QSlider::actionTriggered, this, [this] {
        if (!m_seek->isSliderDown())
            m_player->seek(m_seek->sliderPosition());
    });
    // Drags, the wheel and toggleMute() all reach the player's volume through this one signal.
    connect(m_volume, &QSlider::valueChanged, this, [this](int value) {
        m_player->setVolume(float(value) / 100.0f);
        refresh();
    });
    // Signals sent before the bar existed were missed, so length and position are read here. The
    // range goes first, since a slider cuts its value to the current range.
    m_seek->setRange(
        0, int(std::clamp<qint64>(m_player->duration(), 0, std::numeric_limits<int>::max())));
    m_seek->setValue(int(std::min<qint64>(m_player->position(), m_seek->maximum())));
    refresh();
}

// Both windows are held as QPointer, which turns null when the window is destroyed first.
VideoControls::~VideoControls()
{
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    // The window goes back to how it was before the page made it full screen.
    if (m_madeFullScreen && m_madeFullScreen->isFullScreen())
        m_madeFullScreen->setWindowState(m_madeFullScreen->windowState() & ~Qt::WindowFullScreen);
}

// Fractions of a second are dropped and negative input counts as 0. 3725000 ms is 3725 s: 1 hour,
// 62 % 60 = 2 minutes, 5 seconds, so "1:02:05", while 65999 ms gives "01:05".
QString VideoControls::timeText(qint64 ms)
{
    const qint64 total = std::max<qint64>(0, ms) / 1000;
    const qint64 hours = total / 3600;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    const QString minutesSeconds = two(total / 60 % 60) + QLatin1Char(':') + two(total % 60);
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + minutesSeconds : minutesSeconds;
}

// Reads the look back from the glyph refresh() last set, so it tells what the button shows.
QString VideoControls::playLook() const
{
    const QString &glyph = static_cast<const MediaGlyphButton *>(m_play)->glyph();
    if (glyph == QLatin1String(ImagesIcons::pause))
        return QStringLiteral("pause");
    if (glyph == QLatin1String(ImagesIcons::replayCircle))
        return QStringLiteral("replay");
    return QStringLiteral("play");
}

QString VideoControls::fullScreenLook() const
{
    const QString &glyph = static_cast<const MediaGlyphButton *>(m_fullScreen)->glyph();
    return glyph == QLatin1String(ImagesIcons::fullscreenExit) ? QStringLiteral("exit")
                                                               : QStringLiteral("enter");
}

// A finished video is sent back to the start before it plays. The glyph follows later, through
// stateChanged.
void VideoControls::playOrPause()
{
    switch (m_player->state()) {
    case MediaPlayerPort::State::playing:
        m_player->pause();
        break;
    case MediaPlayerPort::State::completed:
        m_player->seek(0);
        m_player->play();
        break;
    default:
        m_player->play();
    }
}

// Works through the slider, whose valueChanged sets the player and the glyph. Muting at 40 stores
// 40, and the next call restores it.
void VideoControls::toggleMute()
{
    if (m_volume->value() > 0) {
        m_volumeBeforeMute = m_volume->value();
        m_volume->setValue(0);
    } else {
        m_volume->setValue(m_volumeBeforeMute > 0 ? m_volumeBeforeMute : 100);
    }
}

// Changes only the full-screen flag, so a maximised window is maximised again afterwards.
// m_madeFullScreen names a window only if this bar switched it.
void VideoControls::toggleFullScreen()
{
    QWidget *shownIn = window();
    if (shownIn->isFullScreen()) {
        shownIn->setWindowState(shownIn->windowState() & ~Qt::WindowFullScreen);
        m_madeFullScreen = nullptr;
    } else {
        shownIn->setWindowState(shownIn->windowState() | Qt::WindowFullScreen);
        m_madeFullScreen = shownIn;
    }
    refresh();
}

void VideoControls::refresh()
{
    const MediaPlayerPort::State state = m_player->state();
    static_cast<MediaGlyphButton *>(m_play)->setGlyph(
        state == MediaPlayerPort::State::playing     ? ImagesIcons::pause
        : state == MediaPlayerPort::State::completed ? ImagesIcons::replayCircle
                                                     : ImagesIcons::playArrow);
    static_cast<MediaGlyphButton *>(m_mute)->setGlyph(
        m_volume->value() > 0 ? ImagesIcons::volumeUp : ImagesIcons::volumeOff);
    static_cast<MediaGlyphButton *>(m_fullScreen)
        ->setGlyph(window()->isFullScreen() ? ImagesIcons::fullscreenExit
                                            : ImagesIcons::fullscreen);
    // During a drag the text shows the place under the knob while playback goes on elsewhere.
    const qint64 shown = m_seek->isSliderDown() ? m_seek->sliderPosition() : m_player->position();
    m_time->setText(timeText(shown) + QStringLiteral(" / ") + timeText(m_player->duration()));
}

void VideoControls::showEvent(QShowEvent *event)
{
    // The full-screen switch follows its window, also when the window changes state itself.
    if (window() != m_watchedWindow) {
        // The bar may have moved to another window since it was last shown; the old one must not
        // go on reporting here.
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    refresh();
    QWidget::showEvent(event);
}

bool VideoControls::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange)
        refresh();
    return QWidget::eventFilter(watched, event);
}

void VideoControls::paintEvent(QPaintEvent *)
{
    // A shade that fades up from the bottom keeps the white controls readable on any picture.
    QPainter painter(this);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, Qt::transparent);
    shade.setColorAt(1, QColor::fromRgba(VideoStyle::shadeBottom));
    painter.fillRect(rect(), shade);
}

void VideoControls::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // a press on the bar is no tap on the picture
}

// Accepted too, because Video takes a release that reaches it as a tap on the picture.
void VideoControls::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

} // namespace zara
