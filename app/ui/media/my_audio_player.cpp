/*
 * Builds the player's widgets and ties them to a media port. The buttons only give the port
 * commands; position and state change here only when its signals arrive, and each such change runs
 * refresh(), which redraws the time, the middle glyph and the track. Pausing from outside comes by
 * three routes that all end in forcePause(): the stop bus, the application's state, and
 * visibility, which is followed through show and hide events and an event filter on the ancestors.
 */
#include "ui/media/my_audio_player.h"

#include "ui/assets/kit_assets.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/images/images_icons.h"
#include "ui/media/audio_stop_bus.h"
#include "ui/media/media_glyph_button.h"
#include "ui/media/video_style.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_fonts.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace zara {

namespace {

// The track and its bar.
class AudioTrack final : public QWidget
{
public:
    // Keeps no progress of its own: each paint asks the player, so refresh() only has to schedule
    // an update.
    explicit AudioTrack(const MyAudioPlayer *player)
        : m_player(player)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(),
                         AppColors::withOpacity(AppColors::black, VideoStyle::audioTrackAlpha));
        // The length comes from the call's record and not from the media, so the position can pass
        // it: 95 s of a 90 s record gives 1.06, which is drawn as a full bar.
        const double share = std::clamp(m_player->shownProgress(), 0.0, 1.0);
        painter.fillRect(QRectF(0, 0, width() * share, height()), AppColors::of(AppColors::brand));
    }

private:
    const MyAudioPlayer *m_player;
};

// Pads to two digits but never cuts: 7 becomes "07" and 123 stays "123".
QString audioTwoDigits(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

MyAudioPlayer::MyAudioPlayer(RelativeUnit sy, RelativeUnit sx, QString url, AudioCallTimes time,
                             std::function<void()> onPlay, QWidget *parent)
    : QWidget(parent)
    , m_sy(std::move(sy))
    , m_sx(std::move(sx))
    , m_url(std::move(url))
    , m_timeValues(time)
    , m_onPlay(std::move(onPlay))
    , m_player(MediaPlayerPort::create())
{
    ImagesIcons::init();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_track = new AudioTrack(this);
    // A small scale could round the track's height to 0 and make it vanish, hence at least 1
    // pixel.
    m_track->setFixedHeight(qMax(1, px(m_sy(VideoStyle::audioTrack))));
    column->addWidget(m_track);
    m_time = new PlainLabel;
    m_time->setFont(AppFonts::inter(m_sy(VideoStyle::audioText)));
    QPalette palette = m_time->palette();
    palette.setColor(QPalette::WindowText,
                     AppColors::withOpacity(AppColors::black, VideoStyle::audioTextAlpha));
    m_time->setPalette(palette);
    column->addWidget(m_time, 0, Qt::AlignRight);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(px(m_sx(VideoStyle::audioRowEnds)), 0,
                            px(m_sx(VideoStyle::audioRowEnds)), 0);
    const double icon = m_sy(VideoStyle::audioIcon);
    auto *back = new MediaGlyphButton(px(icon), AppColors::of(AppColors::brand),
                                      [this] { seekToPrevious(); });
    back->setGlyph(ImagesIcons::replay5);
    // Any state but playing starts playback, so the same button serves as play, resume and replay.
    auto *middle = new MediaGlyphButton(px(icon), AppColors::of(AppColors::brand), [this] {
        if (m_state == MediaPlayerPort::State::playing)
            forcePause();
        else
            play();
    });
    auto *forward =
        new MediaGlyphButton(px(icon), AppColors::of(AppColors::brand), [this] { seekToNext(); });
    forward->setGlyph(ImagesIcons::forward5);
    m_back = back;
    m_middle = middle;
    m_forward = forward;
    row->addWidget(back);
    row->addStretch(1);
    row->addWidget(middle);
    row->addStretch(1);
    row->addWidget(forward);
    column->addLayout(row);

    MediaPlayerPort *player = m_player.get();
    connect(player, &MediaPlayerPort::positionChanged, this, [this](qint64 ms) {
        m_position = ms;
        refresh();
    });
    connect(player, &MediaPlayerPort::stateChanged, this, [this](MediaPlayerPort::State state) {
        m_state = state;
        refresh();
    });
    // The bus also tells the player that has just started, so its own port must be left out or it
    // would pause itself. Having this widget as context ends the connection with it, although the
    // bus lives on.
    connect(&AudioStopBus::global(), &AudioStopBus::currentAudioStopped, this,
            [this](QObject *started) {
                if (started != m_player.get())
                    forcePause();
            });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive && isVisible())
                    forcePause();
            });
    // Gives the label its first text and the middle button its first glyph, before any signal has
    // arrived.
    refresh();
}

MyAudioPlayer::~MyAudioPlayer() = default;

// Positions under one second count as not started and show the call's time: 75 s reads "01:15".
// From then on the position is shown, with hours only when there are some: 65000 ms reads "01:05"
// and 3725000 ms reads "1:02:05".
QString MyAudioPlayer::timeText(qint64 positionMs, qint64 callTimeSeconds)
{
    const qint64 seconds = positionMs / 1000;
    if (seconds == 0)
        return audioTwoDigits((callTimeSeconds / 60) % 60) + QLatin1Char(':') +
               audioTwoDigits(callTimeSeconds % 60);
    const qint64 hours = seconds / 3600;
    const QString minutesSeconds =
        audioTwoDigits((seconds / 60) % 60) + QLatin1Char(':') + audioTwoDigits(seconds % 60);
    return hours > 0 ? QString::number(hours) + QLatin1Char(':') + minutesSeconds : minutesSeconds;
}

// Works in whole seconds, so the bar moves in steps: 7900 ms of 10 s gives 0.7. The early return
// also avoids dividing by zero. The result is not limited to 1 here; the track does that when
// painting.
double MyAudioPlayer::progress(qint64 positionMs, qint64 durationSeconds)
{
    if (durationSeconds == 0)
        return 0.0001;
    return double(positionMs / 1000) / double(durationSeconds);
}

double MyAudioPlayer::shownProgress() const
{
    return progress(m_position, m_timeValues.duration);
}

// Stopped and paused share the "play" look. refresh() compares these exact words to choose the
// glyph, so a changed word must be changed there too.
QString MyAudioPlayer::middleLook() const
{
    switch (m_state) {
    case MediaPlayerPort::State::completed:
        return QStringLiteral("replay");
    case MediaPlayerPort::State::playing:
        return QStringLiteral("pause");
    default:
        break;
    }
    return QStringLiteral("play");
}

void MyAudioPlayer::refresh()
{
    m_time->setText(timeText(m_position, m_timeValues.callTime));
    // The field has the base type; the cast holds because the constructor stores a
    // MediaGlyphButton in it.
    auto *middle = static_cast<MediaGlyphButton *>(m_middle);
    const QString look = middleLook();
    middle->setGlyph(look == QLatin1String("replay")  ? ImagesIcons::replayCircle
                     : look == QLatin1String("pause") ? ImagesIcons::pause
                                                      : ImagesIcons::playArrow);
    m_track->update();
}

// The order matters: the owner's callback runs first, then the other players are told to pause,
// and only then does this one load and start. An exception from any of these steps ends the
// attempt, so a throwing callback means no playback. No state is set here; the button changes once
// the port reports playing.
void MyAudioPlayer::play()
{
    if (m_url.isEmpty())
        return; // nothing it may play
    try {
        if (m_onPlay)
            m_onPlay();
        AudioStopBus::global().stopCurrentAudio(m_player.get());
        // The source again on every start, also after a pause or the end.
        m_player->setSource(QUrl(m_url));
        m_player->play();
    } catch (...) {
        // Playback failures show nothing; the buttons follow the player.
    }
}

void MyAudioPlayer::seekToPrevious()
{
    const qint64 s = m_player->position() / 1000;
    // Anything up to 4 s goes to the start, which keeps the target from turning negative.
    // Fractions are dropped: 12700 ms counts as 12 s and seeks to 7000.
    m_player->seek(s > 4 ? (s - 5) * 1000 : 0);
}

void MyAudioPlayer::seekToNext()
{
    const qint64 s = m_player->position() / 1000;
    // Counts from the whole second as well: 12700 ms seeks to 17000.
    m_player->seek((s + 5) * 1000);
}

void MyAudioPlayer::forcePause()
{
    m_player->pause();
}

// Runs on every show, which also picks up ancestors gained since the last one. Installing the same
// filter on an object again does not make it fire twice.
void MyAudioPlayer::showEvent(QShowEvent *)
{
    // Scrolling moves an ancestor: watch them all.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        w->installEventFilter(this);
    followVisibility();
}

// Pauses only if the player had been seen whole since it last went out of view, then forgets that,
// so the next showing starts afresh.
void MyAudioPlayer::hideEvent(QHideEvent *)
{
    if (m_fullyVisible)
        forcePause();
    m_fullyVisible = false;
}

bool MyAudioPlayer::eventFilter(QObject *watched, QEvent *event)
{
    // These events can change how much of the player is exposed. They are only observed: the base
    // class's answer is returned, so the ancestors still handle them.
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::LayoutRequest:
        followVisibility();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// Pauses on the step from seen whole to not seen at all. A partly covered player changes nothing:
// with 40 of its 80 pixels showing, the flag keeps its value and playback goes on. A player that
// was never fully exposed is therefore not paused by scrolling away.
void MyAudioPlayer::followVisibility()
{
    if (!isVisible())
        return;
    const QRegion visible = visibleRegion();
    if (visible.isEmpty()) {
        if (m_fullyVisible)
            forcePause();
        m_fullyVisible = false;
    } else if (visible.boundingRect() == rect()) {
        m_fullyVisible = true;
    }
}

} // namespace zara
