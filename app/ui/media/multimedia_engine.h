#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace zara {

// What the multimedia plug-in (libzara_multimedia: Qt Multimedia, on GStreamer) offers: a media
// player and the system's cameras. Only this header is shared with the plug-in, which uses no
// code of libapp; what it reports goes to the callbacks it is given, on the UI thread.

// One camera of the system.
struct CameraInfo
{
    QByteArray id;
    QString description;
    bool backFace = false;
};

// A player of one source at a time, with its audio output.
class MediaPlayback
{
public:
    enum class State { stopped, playing, paused, completed };

    struct Callbacks
    {
        std::function<void(qint64 positionMs)> position;
        std::function<void(qint64 durationMs)> duration;
        std::function<void(State state)> state;
        std::function<void(const QString &message)> error;
        // Every frame of a video, once asked for with setVideoOutput.
        std::function<void(const QImage &frame)> frame;
    };

    virtual ~MediaPlayback() = default;

    virtual void setSource(const QUrl &url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void setPosition(qint64 positionMs) = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    // Loudness from 0 to 1.
    virtual float volume() const = 0;
    virtual void setVolume(float volume) = 0;
    virtual void setVideoOutput(bool on) = 0;
};

// One camera's live picture.
class CameraFeed
{
public:
    struct Callbacks
    {
        std::function<void(bool active)> active;
        std::function<void(const QImage &frame)> frame;
    };

    virtual ~CameraFeed() = default;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class MultimediaEngine
{
public:
    virtual std::unique_ptr<MediaPlayback> newPlayer(MediaPlayback::Callbacks callbacks) const = 0;
    virtual QList<CameraInfo> cameras() const = 0;
    // The camera of that id (the first one when no camera has it).
    virtual std::unique_ptr<CameraFeed> openCamera(const QByteArray &id,
                                                   CameraFeed::Callbacks callbacks) const = 0;

protected:
    ~MultimediaEngine() = default;
};

} // namespace zara
