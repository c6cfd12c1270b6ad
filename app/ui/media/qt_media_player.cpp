/*
 * Implements the port's defaults and its factory, and the real player, which forwards each command
 * to a playback object obtained from the multimedia plug-in. Reports travel the other way, from
 * the playback's callbacks to the port's signals. When there is no engine, the playback stays
 * null, and commands other than setting a source do nothing.
 */
#include "ui/media/qt_media_player.h"

#include "ui/media/multimedia_engine.h"
#include "ui/media/multimedia_plugin.h"

#include <QMetaObject>

namespace zara {

namespace {

// The two enums are separate because the plug-in shares only its own header. There is no default
// case, so compilers can warn when a state is added; an unlisted value reads as stopped.
MediaPlayerPort::State portState(MediaPlayback::State state)
{
    switch (state) {
    case MediaPlayback::State::playing:
        return MediaPlayerPort::State::playing;
    case MediaPlayback::State::paused:
        return MediaPlayerPort::State::paused;
    case MediaPlayback::State::completed:
        return MediaPlayerPort::State::completed;
    case MediaPlayback::State::stopped:
        break;
    }
    return MediaPlayerPort::State::stopped;
}

// A static inside a function is ready on first use, whatever the order in which globals are
// initialised. It is empty until setFactory fills it.
MediaPlayerPort::Factory &mediaPlayerFactory()
{
    static MediaPlayerPort::Factory factory;
    return factory;
}

} // namespace

MediaPlayerPort::~MediaPlayerPort() = default;

// The port's optional methods have neutral defaults, so an audio-only implementation or a fake
// need not override them.
void MediaPlayerPort::setVideoOutput(bool)
{
}

QString MediaPlayerPort::unavailableReason() const
{
    return {};
}

qint64 MediaPlayerPort::duration() const
{
    return 0;
}

float MediaPlayerPort::volume() const
{
    return 1;
}

void MediaPlayerPort::setVolume(float)
{
}

std::unique_ptr<MediaPlayerPort> MediaPlayerPort::create()
{
    if (mediaPlayerFactory())
        return mediaPlayerFactory()();
    return std::make_unique<QtMediaPlayer>();
}

// Affects only players made afterwards; an empty factory brings QtMediaPlayer back.
void MediaPlayerPort::setFactory(Factory factory)
{
    mediaPlayerFactory() = std::move(factory);
}

QtMediaPlayer::QtMediaPlayer(QObject *parent)
    : MediaPlayerPort(parent)
{
    const MultimediaEngine *engine = MultimediaPlugin::engine();
    if (!engine)
        return;
    MediaPlayback::Callbacks callbacks;
    callbacks.position = [this](qint64 ms) { Q_EMIT positionChanged(ms); };
    callbacks.duration = [this](qint64 ms) { Q_EMIT durationChanged(ms); };
    callbacks.state = [this](MediaPlayback::State state) {
        // Stored before the signal, so a slot that calls state() already sees the new value.
        m_state = portState(state);
        Q_EMIT stateChanged(m_state);
    };
    callbacks.error = [this](const QString &text) { Q_EMIT errorOccurred(text); };
    callbacks.frame = [this](const QImage &frame) { Q_EMIT videoFrameChanged(frame); };
    m_playback = engine->newPlayer(std::move(callbacks));
}

// Stops while this object is still whole, since the callbacks hold a plain pointer to it and a
// report made during the stop would use its members and signals.
QtMediaPlayer::~QtMediaPlayer()
{
    if (m_playback)
        m_playback->stop();
}

QString QtMediaPlayer::unavailableReason() const
{
    if (m_playback)
        return {};
    return QStringLiteral("The media player is not available");
}

// Without a playback, each call queues one error. The queued call belongs to this object and is
// dropped if the player is deleted first.
void QtMediaPlayer::setSource(const QUrl &url)
{
    if (m_playback) {
        m_playback->setSource(url);
        return;
    }
    // Reported after the caller has finished setting up, as a real player's error would be.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT errorOccurred(unavailableReason()); }, Qt::QueuedConnection);
}

void QtMediaPlayer::play()
{
    if (m_playback)
        m_playback->play();
}

void QtMediaPlayer::pause()
{
    if (m_playback)
        m_playback->pause();
}

void QtMediaPlayer::stop()
{
    if (m_playback)
        m_playback->stop();
}

void QtMediaPlayer::seek(qint64 positionMs)
{
    if (m_playback)
        m_playback->setPosition(positionMs);
}

void QtMediaPlayer::setVideoOutput(bool on)
{
    if (m_playback)
        m_playback->setVideoOutput(on);
}

qint64 QtMediaPlayer::position() const
{
    return m_playback ? m_playback->position() : 0;
}

qint64 QtMediaPlayer::duration() const
{
    return m_playback ? m_playback->duration() : 0;
}

float QtMediaPlayer::volume() const
{
    // Matches the port's default of full volume when there is no playback.
    return m_playback ? m_playback->volume() : 1;
}

void QtMediaPlayer::setVolume(float volume)
{
    if (m_playback)
        m_playback->setVolume(volume);
}

} // namespace zara
