#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

namespace zara {

// The platform's media player as the kit's players use it: a source, play, pause, stop, seek,
// the position, the length, the volume and the player's state, each change reported by a signal
// on the UI thread.
// QtMediaPlayer is the real one; tests install a factory of fakes.
class MediaPlayerPort : public QObject
{
    Q_OBJECT
public:
    enum class State { stopped, playing, paused, completed };

    using QObject::QObject;
    ~MediaPlayerPort() override;

    virtual void setSource(const QUrl &url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual qint64 position() const = 0;
    virtual State state() const = 0;
    // The media's length once known (0 before).
    virtual qint64 duration() const;
    // Loudness from 0 (silent) to 1.
    virtual float volume() const;
    virtual void setVolume(float volume);
    // Asks for the frames of a video (videoFrameChanged); audio only by default.
    virtual void setVideoOutput(bool on);
    // Why the player cannot play anything at all (empty when it can).
    virtual QString unavailableReason() const;

    // Makes a player: QtMediaPlayer unless a factory is installed (tests).
    static std::unique_ptr<MediaPlayerPort> create();
    using Factory = std::function<std::unique_ptr<MediaPlayerPort>()>;
    static void setFactory(Factory factory);

Q_SIGNALS:
    void positionChanged(qint64 positionMs);
    void durationChanged(qint64 durationMs);
    void stateChanged(zara::MediaPlayerPort::State state);
    void errorOccurred(const QString &message);
    void videoFrameChanged(const QImage &frame);
};

} // namespace zara
