#pragma once

#include "ui/media/media_player_port.h"

class QAudioOutput;
class QMediaPlayer;

namespace zara {

// The media player over QMediaPlayer (GStreamer on Linux) with its audio output. The end of the
// media reads as completed.
class QtMediaPlayer final : public MediaPlayerPort
{
    Q_OBJECT
public:
    explicit QtMediaPlayer(QObject *parent = nullptr);
    ~QtMediaPlayer() override;

    void setSource(const QUrl &url) override;
    void play() override;
    void pause() override;
    void stop() override;
    void seek(qint64 positionMs) override;
    qint64 position() const override;
    State state() const override { return m_state; }
    qint64 duration() const override;
    float volume() const override;
    void setVolume(float volume) override;
    void setVideoSink(QVideoSink *sink) override;

    QMediaPlayer *player() const { return m_player; }

private:
    void follow();

    QMediaPlayer *m_player;
    QAudioOutput *m_audio;
    State m_state = State::stopped;
};

} // namespace zara
