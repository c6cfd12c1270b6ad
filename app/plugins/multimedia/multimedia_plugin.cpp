/*
 * Provides playback and camera capture on top of Qt Multimedia, reached through one engine object
 * that the plugin entry returns. The engine creates players and camera feeds owned by the caller,
 * each taking its callbacks at construction. Qt's signals are bound to a context object inside the
 * player or feed, which turns them into calls of those callbacks, with video frames converted to
 * QImage. Any callback may be left empty. Destructors cut these connections before the members are
 * destroyed.
 */
#include "ui/media/multimedia_engine.h"

#include <QAudioOutput>
#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>

namespace {

using zara::CameraFeed;
using zara::CameraInfo;
using zara::MediaPlayback;

// QMediaPlayer with its audio output. The end of the media reads as completed. Signals reach
// the callbacks through a context object of the UI thread, so frames from a streaming thread
// arrive there too.
class QtPlayback final : public MediaPlayback
{
public:
    explicit QtPlayback(Callbacks callbacks)
        : m_callbacks(std::move(callbacks))
    {
        // Without an audio output QMediaPlayer plays silently.
        m_player.setAudioOutput(&m_audio);
        QObject::connect(&m_player, &QMediaPlayer::positionChanged, &m_context, [this](qint64 ms) {
            if (m_callbacks.position)
                m_callbacks.position(ms);
        });
        QObject::connect(&m_player, &QMediaPlayer::durationChanged, &m_context, [this](qint64 ms) {
            if (m_callbacks.duration)
                m_callbacks.duration(ms);
        });
        // The end of the media shows in the media status and not in the playback state, so both
        // signals lead to follow(), which works out one state from the two.
        QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &m_context,
                         [this] { follow(); });
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_context,
                         [this] { follow(); });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &m_context,
                         [this](QMediaPlayer::Error, const QString &text) {
                             if (m_callbacks.error)
                                 m_callbacks.error(text);
                         });
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_context,
                         [this](const QVideoFrame &frame) {
                             if (m_callbacks.frame)
                                 m_callbacks.frame(frame.toImage());
                         });
    }

    ~QtPlayback() override
    {
        m_player.stop();
        // Nothing is reported while the members go.
        m_context.disconnect();
        QObject::disconnect(&m_player, nullptr, &m_context, nullptr);
        QObject::disconnect(&m_sink, nullptr, &m_context, nullptr);
    }

    void setSource(const QUrl &url) override { m_player.setSource(url); }
    void play() override { m_player.play(); }
    void pause() override { m_player.pause(); }
    void stop() override { m_player.stop(); }
    void setPosition(qint64 positionMs) override
    {
        // Seeking before the start goes to the start: -500 becomes 0.
        m_player.setPosition(std::max<qint64>(0, positionMs));
    }
    qint64 position() const override { return m_player.position(); }
    qint64 duration() const override { return m_player.duration(); }
    float volume() const override { return m_audio.volume(); }
    // Volume is linear from 0 to 1, and values outside are pulled to the nearer end: 1.5 becomes
    // 1.0.
    void setVolume(float volume) override { m_audio.setVolume(std::clamp(volume, 0.0f, 1.0f)); }
    // The constructor attaches no sink, so the frame callback stays quiet until video output is
    // switched on.
    void setVideoOutput(bool on) override { m_player.setVideoSink(on ? &m_sink : nullptr); }

private:
    // Reduces the player's media status and playback state to a single State and reports it when
    // it differs from the last one.
    void follow()
    {
        State next = State::stopped;
        // Tested first because a player at the end of its media is also stopped; checked later,
        // completed could be mistaken for a plain stop.
        if (m_player.mediaStatus() == QMediaPlayer::EndOfMedia)
            next = State::completed;
        else if (m_player.playbackState() == QMediaPlayer::PlayingState)
            next = State::playing;
        else if (m_player.playbackState() == QMediaPlayer::PausedState)
            next = State::paused;
        // One change in the player can raise both signals, and the second then ends here. As
        // m_state begins as stopped, a new player does not report that state.
        if (next == m_state)
            return;
        // Stored before the callback runs, so a callback that calls play() or stop() and so
        // re-enters follow() is compared with the new state.
        m_state = next;
        if (m_callbacks.state)
            m_callbacks.state(next);
    }

    // Members are destroyed in reverse order: the player goes first, while the audio output and
    // sink it points to still exist, and the callbacks go last. Keep this order when adding
    // members.
    Callbacks m_callbacks;
    QObject m_context;
    QVideoSink m_sink;
    QAudioOutput m_audio;
    QMediaPlayer m_player;
    State m_state = State::stopped;
};

class QtCameraFeed final : public CameraFeed
{
public:
    QtCameraFeed(const QCameraDevice &device, Callbacks callbacks)
        : m_callbacks(std::move(callbacks))
        , m_camera(device)
    {
        // The session joins the two: it feeds the camera's pictures into the sink, whose signal
        // then delivers them as frames.
        m_session.setCamera(&m_camera);
        m_session.setVideoSink(&m_sink);
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_context,
                         [this](const QVideoFrame &frame) {
                             if (m_callbacks.frame)
                                 m_callbacks.frame(frame.toImage());
                         });
        QObject::connect(&m_camera, &QCamera::activeChanged, &m_context, [this](bool active) {
            if (m_callbacks.active)
                m_callbacks.active(active);
        });
    }

    ~QtCameraFeed() override
    {
        // Cut before stop(), so the camera turning inactive during destruction is not reported to
        // an owner that may itself be going away.
        QObject::disconnect(&m_sink, nullptr, &m_context, nullptr);
        QObject::disconnect(&m_camera, nullptr, &m_context, nullptr);
        m_camera.stop();
    }

    void start() override { m_camera.start(); }
    void stop() override { m_camera.stop(); }
    bool isActive() const override { return m_camera.isActive(); }

private:
    Callbacks m_callbacks;
    QObject m_context;
    QVideoSink m_sink;
    QCamera m_camera;
    // Declared last so that it is destroyed before the camera and sink it refers to.
    QMediaCaptureSession m_session;
};

class QtMultimediaEngine final : public zara::MultimediaEngine
{
public:
    std::unique_ptr<MediaPlayback> newPlayer(MediaPlayback::Callbacks callbacks) const override
    {
        return std::make_unique<QtPlayback>(std::move(callbacks));
    }

    QList<CameraInfo> cameras() const override
    {
        QList<CameraInfo> found;
        // A snapshot of the devices present now. The id is what openCamera() compares, so pass it
        // back unchanged.
        for (const QCameraDevice &device : QMediaDevices::videoInputs())
            found.push_back({.id = device.id(),
                             .description = device.description(),
                             .backFace = device.position() == QCameraDevice::BackFace});
        return found;
    }

    std::unique_ptr<CameraFeed> openCamera(const QByteArray &id,
                                           CameraFeed::Callbacks callbacks) const override
    {
        const QList<QCameraDevice> devices = QMediaDevices::videoInputs();
        // An unknown id falls back to the first camera: with devices a and b, asking for b opens
        // b, and asking for c opens a. With no camera at all the feed is built on a null device,
        // so callers get an object in that case too.
        QCameraDevice chosen = devices.isEmpty() ? QCameraDevice() : devices.first();
        for (const QCameraDevice &device : devices) {
            if (device.id() == id)
                chosen = device;
        }
        return std::make_unique<QtCameraFeed>(chosen, std::move(callbacks));
    }
};

} // namespace

extern "C" Q_DECL_EXPORT void *zaraPluginEntry()
{
    static QtMultimediaEngine engine;
    // The receiver must cast back to MultimediaEngine* and must not delete this static object.
    return static_cast<zara::MultimediaEngine *>(&engine);
}
