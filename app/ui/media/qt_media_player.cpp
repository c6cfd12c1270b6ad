#include "ui/media/qt_media_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <algorithm>

namespace zara {

namespace {

MediaPlayerPort::Factory &mediaPlayerFactory()
{
    static MediaPlayerPort::Factory factory;
    return factory;
}

} // namespace

MediaPlayerPort::~MediaPlayerPort() = default;

void MediaPlayerPort::setVideoSink(QVideoSink *)
{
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

void MediaPlayerPort::setFactory(Factory factory)
{
    mediaPlayerFactory() = std::move(factory);
}

QtMediaPlayer::QtMediaPlayer(QObject *parent)
    : MediaPlayerPort(parent)
    , m_player(new QMediaPlayer(this))
    , m_audio(new QAudioOutput(this))
{
    m_player->setAudioOutput(m_audio);
    connect(m_player, &QMediaPlayer::positionChanged, this, &MediaPlayerPort::positionChanged);
    connect(m_player, &QMediaPlayer::durationChanged, this, &MediaPlayerPort::durationChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { follow(); });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this] { follow(); });
    connect(m_player, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &text) { Q_EMIT errorOccurred(text); });
}

QtMediaPlayer::~QtMediaPlayer()
{
    m_player->stop();
}

void QtMediaPlayer::follow()
{
    State next = State::stopped;
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
        next = State::completed;
    else if (m_player->playbackState() == QMediaPlayer::PlayingState)
        next = State::playing;
    else if (m_player->playbackState() == QMediaPlayer::PausedState)
        next = State::paused;
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT stateChanged(next);
}

void QtMediaPlayer::setSource(const QUrl &url)
{
    m_player->setSource(url);
}

void QtMediaPlayer::play()
{
    m_player->play();
}

void QtMediaPlayer::pause()
{
    m_player->pause();
}

void QtMediaPlayer::stop()
{
    m_player->stop();
}

void QtMediaPlayer::seek(qint64 positionMs)
{
    m_player->setPosition(std::max<qint64>(0, positionMs));
}

void QtMediaPlayer::setVideoSink(QVideoSink *sink)
{
    m_player->setVideoSink(sink);
}

qint64 QtMediaPlayer::position() const
{
    return m_player->position();
}

qint64 QtMediaPlayer::duration() const
{
    return m_player->duration();
}

float QtMediaPlayer::volume() const
{
    return m_audio->volume();
}

void QtMediaPlayer::setVolume(float volume)
{
    m_audio->setVolume(std::clamp(volume, 0.0f, 1.0f));
}

} // namespace zara
