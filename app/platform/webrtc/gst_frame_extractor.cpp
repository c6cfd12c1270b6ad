/*
 * Turns one moment of a video into a JPEG by building a GStreamer pipeline per request, letting it
 * preroll in the paused state, seeking, and pulling the single frame that waits in the sink.
 * sourceUri() decides first whether the source may be read at all. extract() runs this blocking
 * work, extractNow(), on a new thread and resumes its caller when the thread has finished.
 */
#include "platform/webrtc/gst_frame_extractor.h"

#include "platform/deployment_settings.h"

#include <QDebug>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <gst/gst.h>
#include <memory>
#include <mutex>
#include <qcoro/qcorothread.h>

namespace zara {

namespace {

// The URI GStreamer reads, or empty for a source that must not be read.
QByteArray sourceUri(const QString &video)
{
    const QUrl url(video, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A link that carries a user name or password gives an empty URI, which extractNow() answers
    // with no picture.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.userInfo().isEmpty() ? url.toEncoded() : QByteArray();
    // A scheme of one letter is let through, because a Windows path such as C:/clip.mp4 parses as
    // scheme "c"; the file check below then decides.
    if (!scheme.isEmpty() && scheme.size() > 1)
        return {}; // file:, data:, ftp:, ... are never read
    if (!QFileInfo(video).isFile())
        return {};
    return QUrl::fromLocalFile(QFileInfo(video).absoluteFilePath()).toEncoded();
}

// Waits for the pipeline to finish its state change; false on an error or the time-out.
bool settle(GstElement *pipeline, std::chrono::milliseconds timeout)
{
    GstBus *bus = gst_element_get_bus(pipeline);
    // The time-out becomes a fixed point on the monotonic clock. The filtered pop discards the
    // other kinds of message it meets while it waits.
    const GstClockTime deadline =
        gst_util_get_timestamp() + GstClockTime(timeout.count()) * GST_MSECOND;
    bool ok = false;
    while (true) {
        const GstClockTime now = gst_util_get_timestamp();
        if (now >= deadline)
            break;
        GstMessage *message = gst_bus_timed_pop_filtered(
            bus, deadline - now, GstMessageType(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR));
        if (!message)
            break;
        const bool error = GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR;
        gst_message_unref(message);
        ok = !error;
        break;
    }
    gst_object_unref(bus);
    return ok;
}

// uridecodebin makes its pads only once it knows the streams, so the link to the converter is made
// here, while the pipeline prerolls. The first video pad takes the converter's one input; pads of
// other kinds, such as audio, stay unlinked.
void onPadAdded(GstElement *, GstPad *pad, gpointer convert)
{
    GstCaps *caps = gst_pad_get_current_caps(pad);
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const gchar *name = gst_structure_get_name(gst_caps_get_structure(caps, 0));
    const bool video = g_str_has_prefix(name, "video/");
    gst_caps_unref(caps);
    if (!video)
        return;
    GstPad *sinkPad = gst_element_get_static_pad(GST_ELEMENT(convert), "sink");
    if (!gst_pad_is_linked(sinkPad))
        gst_pad_link(pad, sinkPad);
    gst_object_unref(sinkPad);
}

} // namespace

GstFrameExtractor::GstFrameExtractor(std::chrono::milliseconds timeout)
    : m_timeout(timeout)
{
}

std::shared_ptr<FrameExtractor> GstFrameExtractor::fromSettings()
{
    const QString choice = deploymentSetting("ZARA_FRAME_EXTRACTOR", QStringLiteral("media"),
                                             QStringLiteral("frame_extractor"))
                               .trimmed()
                               .toLower();
    if (choice == QLatin1String("none"))
        return std::make_shared<NoFrameExtractor>();
    return std::make_shared<GstFrameExtractor>();
}

std::optional<QByteArray> GstFrameExtractor::extractNow(const FrameRequest &request,
                                                        std::chrono::milliseconds timeout)
{
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
    const QByteArray uri = sourceUri(request.video);
    if (uri.isEmpty())
        return std::nullopt;

    GstElement *pipeline = gst_pipeline_new(nullptr);
    GstElement *decode = gst_element_factory_make("uridecodebin", nullptr);
    GstElement *convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement *scale = gst_element_factory_make("videoscale", nullptr);
    GstElement *filter = gst_element_factory_make("capsfilter", nullptr);
    GstElement *encode = gst_element_factory_make("jpegenc", nullptr);
    GstElement *sink = gst_element_factory_make("appsink", nullptr);
    if (!pipeline || !decode || !convert || !scale || !filter || !encode || !sink) {
        // No element is in the bin yet, so each one is released by itself. After
        // gst_bin_add_many() the pipeline owns them and releasing it is enough.
        for (GstElement *e : {pipeline, decode, convert, scale, filter, encode, sink}) {
            if (e)
                gst_object_unref(e);
        }
        qDebug() << "frame extractor: a GStreamer element is missing";
        return std::nullopt;
    }
    g_object_set(decode, "uri", uri.constData(), nullptr);
    if (request.maxWidth > 0) {
        // Only the width is fixed. With square pixels asked for, videoscale works out the height
        // from the picture's shape: 1920x1080 at width 320 becomes 320x180.
        GstCaps *caps = gst_caps_new_simple("video/x-raw", "width", G_TYPE_INT, request.maxWidth,
                                            "pixel-aspect-ratio", GST_TYPE_FRACTION, 1, 1, nullptr);
        g_object_set(filter, "caps", caps, nullptr);
        gst_caps_unref(caps);
    }
    g_object_set(encode, "quality", std::clamp(request.quality, 0, 100), nullptr);
    g_object_set(sink, "sync", FALSE, nullptr);
    gst_bin_add_many(GST_BIN(pipeline), decode, convert, scale, filter, encode, sink, nullptr);
    gst_element_link_many(convert, scale, filter, encode, sink, nullptr);
    g_signal_connect(decode, "pad-added", G_CALLBACK(onPadAdded), convert);

    std::optional<QByteArray> picture;
    if (gst_element_set_state(pipeline, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE &&
        settle(pipeline, timeout)) {
        // A seek needs a prerolled pipeline, hence the first settle(). The flush throws away the
        // frame already waiting, and the key-unit flag lands on a key frame near the time asked
        // for, so the picture can be a little off that time but needs no long decoding.
        const bool sought = gst_element_seek_simple(
            pipeline, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT),
            gint64(request.timeMs) * GST_MSECOND);
        // A source that cannot seek still gives a picture, the first frame. After an accepted seek
        // the sink prerolls again, and that has to finish before the frame is pulled.
        if (!sought || settle(pipeline, timeout)) {
            GstSample *sample = nullptr;
            g_signal_emit_by_name(sink, "pull-preroll", &sample);
            if (sample) {
                if (GstBuffer *buffer = gst_sample_get_buffer(sample)) {
                    GstMapInfo map;
                    if (gst_buffer_map(buffer, &map, GST_MAP_READ)) {
                        // Copies the bytes, since the mapped memory is gone after the unmap.
                        picture = QByteArray(reinterpret_cast<const char *>(map.data),
                                             qsizetype(map.size));
                        gst_buffer_unmap(buffer, &map);
                    }
                }
                gst_sample_unref(sample);
            }
        }
    }
    // Elements must be back in the NULL state before their last reference goes; this also stops
    // the streaming threads.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return picture;
}

QCoro::Task<std::optional<QByteArray>> GstFrameExtractor::extract(FrameRequest request)
{
    // The thread's work captures copies and a shared result but not this object, so nothing in it
    // depends on the extractor staying alive.
    auto result = std::make_shared<std::optional<QByteArray>>();
    const auto timeout = m_timeout;
    std::unique_ptr<QThread> thread(
        QThread::create([result, request, timeout] { *result = extractNow(request, timeout); }));
    thread->start();
    auto finished = qCoro(thread.get()).waitForFinished();
    co_await finished;
    co_return *result;
}

} // namespace zara
