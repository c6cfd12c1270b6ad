#pragma once

#include "ui/media/media_player_port.h"

namespace zara {

class MediaPlayback;

// The media player of the multimedia plug-in (QMediaPlayer, GStreamer on Linux) with its audio
// output, the plug-in opened by the first player made. The end of the media reads as completed.
// Without the plug-in it says why in unavailableReason() and reports every source as an error.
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
    void setVideoOutput(bool on) override;
    QString unavailableReason() const override;

private:
    std::unique_ptr<MediaPlayback> m_playback;
    State m_state = State::stopped;
};

} // namespace zara
