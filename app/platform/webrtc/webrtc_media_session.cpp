/*
 * Runs the audio of one call through GStreamer's webrtcbin and offers it to the call code as
 * coroutines that make and take SDP. WebRtcPipeline owns the GStreamer objects, and their
 * callbacks, mostly on GStreamer's threads, report through WebRtcGate, which queues them to the
 * session's thread. Each request to webrtcbin is a numbered step: newStep() registers it, a
 * promise reports it, awaitStep() waits for it. The first offer and answer go through webrtcbin;
 * later ones only rewrite the stored SDP and open or close the valve. close() shuts the gate
 * before it takes the pipeline down.
 */
#include "platform/webrtc/webrtc_media_session.h"

#include "platform/sip/sip_error.h"
#include "platform/webrtc/webrtc_sdp.h"
#include "platform/webrtc/webrtc_step_waiter.h"

#define GST_USE_UNSTABLE_API
#include <QDebug>
#include <QLoggingCategory>
#include <QPointer>
#include <QScopeGuard>
#include <atomic>
#include <exception>
#include <gst/gst.h>
#include <gst/rtp/gstrtpbuffer.h>
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>
#include <mutex>
#include <nice/agent.h>
#include <qcoro/qcorosignal.h>
#include <utility>
#include <vector>

namespace zara {

namespace {

// What a call heard, one line when it closes; off unless the logging rules ask for it.
Q_LOGGING_CATEGORY(webrtcMediaLog, "zara.calling.media", QtWarningMsg)

std::atomic<int> webrtcLivePipelines{0};
// Counts pipelines whose GObject still exists, while webrtcLivePipelines counts those not yet torn
// down. If the live count is 0 and this one is 1, something still holds a reference to a pipeline
// that was already stopped.
std::atomic<int> webrtcUnfinalized{0};

void webrtcPipelineFinalized(gpointer, GObject *)
{
    --webrtcUnfinalized;
}

// Telephone events go out as one packet per interval while the digit lasts (RFC 4733 section
// 2.5.1.2), then three end packets.
constexpr int webrtcEventIntervalMs = 20;
constexpr int webrtcEventEndPackets = 3;

// Describes the codec's RTP stream. The same text serves as the filter before the mux, as the
// answer to caps queries behind it and as the transceiver's codec preference, so the three cannot
// disagree.
QByteArray webrtcCodecCaps(const WebRtcAudioFormat &format)
{
    QByteArray caps = "application/x-rtp,media=audio,encoding-name=" + format.codec +
                      ",payload=" + QByteArray::number(format.payload) +
                      ",clock-rate=" + QByteArray::number(format.rate);
    // The explicit string type matters: without it the caps parser reads 2 as an integer, which
    // does not match a string field.
    if (format.codec == "OPUS")
        caps += ",encoding-params=(string)2";
    return caps;
}

// The caps of the events' input to the mux. The mux takes only one clock rate on all its inputs
// and never scales timestamps, so the caps name the codec's rate while the packets carry the
// events' own clock; a timestamp offset of 0 keeps the packets' timestamps (running time) as
// they are, moved only by the stream's base. The caps never reach webrtcbin.
QByteArray webrtcEventCaps(const WebRtcAudioFormat &format)
{
    return "application/x-rtp,media=audio,encoding-name=TELEPHONE-EVENT,payload=" +
           QByteArray::number(format.hasEvents() ? format.eventPayload : 101) +
           ",clock-rate=" + QByteArray::number(format.rate) + ",timestamp-offset=(uint)0";
}

// The encoder and payloader of the send path.
QByteArray webrtcEncoder(const WebRtcAudioFormat &format)
{
    // The G.711 encoders get raw audio already brought to 8000 Hz mono, which the audioresample
    // and audioconvert ahead of them provide. Any codec name other than PCMU and PCMA ends up with
    // Opus.
    const QByteArray pt = QByteArray::number(format.payload);
    if (format.codec == "PCMU")
        return "audio/x-raw,rate=8000,channels=1 ! mulawenc ! rtppcmupay pt=" + pt;
    if (format.codec == "PCMA")
        return "audio/x-raw,rate=8000,channels=1 ! alawenc ! rtppcmapay pt=" + pt;
    return "opusenc ! rtpopuspay pt=" + pt;
}

SipError webrtcError(const QString &text)
{
    return SipError(text.toStdString());
}

void webrtcInitGstreamer()
{
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

// Maps a key to its RFC 4733 event code, ignoring case: '7' gives 7, '#' gives 11, and 'c' gives
// 12 + 2 = 14. Anything else gives -1, which playNextTone() skips.
int webrtcDigitEvent(QChar tone)
{
    const char c = tone.toUpper().toLatin1();
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c == '*')
        return 10;
    if (c == '#')
        return 11;
    if (c >= 'A' && c <= 'D')
        return 12 + (c - 'A');
    return -1;
}

// The reverse of webrtcDigitEvent(): 14 gives 'C'. The far end may send codes above 15, which are
// not keys, and these show as '?'.
QChar webrtcEventDigit(int event)
{
    static const char digits[] = "0123456789*#ABCD";
    return event >= 0 && event < 16 ? QChar::fromLatin1(digits[event]) : QChar('?');
}

GstWebRTCRTPTransceiverDirection webrtcDirection(SipMediaDirection direction)
{
    switch (direction) {
    case SipMediaDirection::sendrecv:
        return GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDRECV;
    case SipMediaDirection::sendonly:
        return GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDONLY;
    case SipMediaDirection::recvonly:
        return GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_RECVONLY;
    case SipMediaDirection::inactive:
        return GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_INACTIVE;
    }
    return GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDRECV;
}

} // namespace

// Where GStreamer threads hand their reports over: the session while it lives, nothing after.
// Every callback holds a reference, so a late callback finds the gate closed and posts nothing.
struct WebRtcGate
{
    // Guards session. post() holds it while it queues the call, and close() takes it to clear the
    // pointer, so once close() has passed that point no GStreamer thread can still be queuing to
    // the session.
    std::mutex mutex;
    WebRtcMediaSession *session = nullptr;
    std::atomic<int> dtmfClockRate{48000};

    // Queues f to the session's thread. The reports test session again when they run, because
    // close() may have come in between; that test needs no lock as long as close() runs on the
    // same thread. The bare this they capture stays valid because the session holds a reference to
    // the gate, and Qt drops queued calls whose receiver is destroyed.
    template <typename F> void post(F &&f)
    {
        std::lock_guard lock(mutex);
        if (session)
            QMetaObject::invokeMethod(session, std::forward<F>(f), Qt::QueuedConnection);
    }
    // The reports; each runs on the session's thread, and only while the session is open.
    void stepDone(quint64 step, QByteArray sdp, QString error)
    {
        post([this, step, sdp, error] {
            if (session)
                session->onStepDone(step, sdp, error);
        });
    }
    void gathering(int state)
    {
        post([this, state] {
            if (session)
                session->onGatheringState(state);
        });
    }
    void connection(int state)
    {
        post([this, state] {
            if (session)
                session->onConnectionState(state);
        });
    }
    void level(double db)
    {
        post([this, db] {
            if (session)
                session->onLevel(db);
        });
    }
    void decoded()
    {
        post([this] {
            if (session)
                session->onDecoded();
        });
    }
    void crossings(int count, int samples, int rate)
    {
        post([this, count, samples, rate] {
            if (session)
                session->onCrossings(count, samples, rate);
        });
    }
    void dtmfPacket(int event, bool end, int duration, quint32 timestamp)
    {
        // Read on the streaming thread when the packet passes and sent along with it, so the
        // session converts the duration with the clock known at that moment.
        const int rate = dtmfClockRate.load();
        post([this, event, end, duration, timestamp, rate] {
            if (session)
                session->onDtmfPacket(event, end, duration, timestamp, rate);
        });
    }
    void error(QString text)
    {
        post([this, text] {
            if (session)
                Q_EMIT session->mediaError(text);
        });
    }
};

using WebRtcGateRef = std::shared_ptr<WebRtcGate>;

namespace {

// Puts a counted reference on the heap so that it can travel as a C callback's data pointer.
// webrtcGateUnbox() deletes it when the signal handler is disconnected. The probes and the bus
// handler get a plain gate pointer instead, which the pipeline's own reference keeps valid until
// teardown() has stopped the streaming threads.
gpointer webrtcGateBox(const WebRtcGateRef &gate)
{
    return new WebRtcGateRef(gate);
}

void webrtcGateUnbox(gpointer data, GClosure * = nullptr)
{
    delete static_cast<WebRtcGateRef *>(data);
}

WebRtcGate &webrtcGateOf(gpointer data)
{
    return **static_cast<WebRtcGateRef *>(data);
}

} // namespace

// The GStreamer objects of one session.
class WebRtcPipeline
{
public:
    WebRtcPipeline(const WebRtcMediaSettings &settings, const WebRtcAudioFormat &format,
                   WebRtcGateRef gate);
    ~WebRtcPipeline();

    // Also tells whether there is anything to tear down: teardown() sets it to null, and a second
    // call then returns at once. The elements below are references of their own, which teardown()
    // gives back one by one.
    GstElement *pipeline = nullptr;
    GstElement *webrtc = nullptr;
    GstElement *valve = nullptr;
    GstElement *dtmf = nullptr;
    GstWebRTCRTPTransceiver *transceiver = nullptr;
    std::vector<gulong> handlers; // on webrtcbin
    WebRtcGateRef gate;
    double energyThreshold = -40;
    bool testDevices = false;

    void configureIce(const WebRtcMediaSettings &settings);
    GstPromise *promiseFor(quint64 step, bool sdpReply);
    void linkInbound(GstPad *pad);
    // One RFC 4733 packet (section 2.3) into the send stream.
    void pushEvent(const WebRtcAudioFormat &format, quint32 timestamp, int event, bool end,
                   int duration, bool marker);
    // The pipeline's running time in units of `rate`.
    quint32 runningTimestamp(int rate) const;

private:
    // Runs from the destructor and from a constructor that fails at the start of playback.
    void teardown();
};

namespace {

// Drops the caps of the telephone-event stream at the mux's output: the mux passes on whichever
// caps came last, and webrtcbin must only ever see the codec's.
GstPadProbeReturn webrtcDropEventCaps(GstPad *, GstPadProbeInfo *info, gpointer)
{
    GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS)
        return GST_PAD_PROBE_OK;
    GstCaps *caps = nullptr;
    gst_event_parse_caps(event, &caps);
    const GstStructure *s = caps ? gst_caps_get_structure(caps, 0) : nullptr;
    const char *name = s ? gst_structure_get_string(s, "encoding-name") : nullptr;
    if (name && g_ascii_strcasecmp(name, "TELEPHONE-EVENT") == 0)
        return GST_PAD_PROBE_DROP;
    return GST_PAD_PROBE_OK;
}

// Answers caps queries at the mux's output with the codec's caps: the mux answers with the
// caps of any of its inputs, and webrtcbin must never take the events' for the stream's.
GstPadProbeReturn webrtcAnswerCodecCaps(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    GstQuery *query = GST_PAD_PROBE_INFO_QUERY(info);
    if (GST_QUERY_TYPE(query) != GST_QUERY_CAPS)
        return GST_PAD_PROBE_OK;
    GstCaps *filter = nullptr;
    gst_query_parse_caps(query, &filter);
    auto *codec = static_cast<GstCaps *>(data);
    // The asker's filter goes first, so the result keeps the asker's order of preference.
    GstCaps *result = filter ? gst_caps_intersect_full(filter, codec, GST_CAPS_INTERSECT_FIRST)
                             : gst_caps_ref(codec);
    gst_query_set_caps_result(query, result);
    gst_caps_unref(result);
    // Ends the query here with the result just set; letting it pass would have the mux answer it
    // after all.
    return GST_PAD_PROBE_HANDLED;
}

// Holds back requests to renegotiate from the microphone until it has agreed its format. The
// sound server's source (pulsesrc) takes such a request as already answered and then never
// agrees a format at all: it stops at once and the call sends nothing. Once it has a format it
// keeps it whatever comes, so later requests pass as before.
GstPadProbeReturn webrtcHoldReconfigure(GstPad *pad, GstPadProbeInfo *info, gpointer)
{
    GstEvent *event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_RECONFIGURE || gst_pad_has_current_caps(pad))
        return GST_PAD_PROBE_OK;
    // The pad is marked for negotiation already: its streaming thread negotiates first.
    return GST_PAD_PROBE_DROP;
}

// What a promise needs to report back: the step that waits for it, and whether the reply should
// hold a description. Setting a description succeeds with an empty reply, so for such steps a
// missing description is no error.
struct WebrtcPromiseData
{
    WebRtcGateRef gate;
    quint64 step;
    bool sdpReply;
};

// Called when webrtcbin settles a promise, so the wait below returns at once. An abandoned
// promise, an error in the reply and a missing description each become an error text, and a
// description becomes SDP text. All these paths end in stepDone(), because a step that is not
// reported would leave awaitStep() waiting.
void webrtcPromiseReplied(GstPromise *promise, gpointer data)
{
    auto *d = static_cast<WebrtcPromiseData *>(data);
    QByteArray sdp;
    QString error;
    if (gst_promise_wait(promise) != GST_PROMISE_RESULT_REPLIED) {
        error = QStringLiteral("the media stack gave no answer");
    } else {
        const GstStructure *reply = gst_promise_get_reply(promise);
        GError *gerror = nullptr;
        if (reply && gst_structure_has_field(reply, "error")) {
            gst_structure_get(reply, "error", G_TYPE_ERROR, &gerror, nullptr);
            error = QString::fromUtf8(gerror ? gerror->message : "unknown error");
            g_clear_error(&gerror);
        } else if (d->sdpReply && reply) {
            GstWebRTCSessionDescription *description = nullptr;
            // The reply names its field after the request, "offer" for create-offer and "answer"
            // for create-answer.
            const char *field = gst_structure_has_field(reply, "offer") ? "offer" : "answer";
            gst_structure_get(reply, field, GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &description,
                              nullptr);
            if (description) {
                gchar *text = gst_sdp_message_as_text(description->sdp);
                sdp = QByteArray(text);
                g_free(text);
                gst_webrtc_session_description_free(description);
            } else {
                error = QStringLiteral("the media stack made no description");
            }
        }
    }
    gst_promise_unref(promise);
    d->gate->stepDone(d->step, sdp, error);
}

void webrtcPromiseFree(gpointer data)
{
    delete static_cast<WebrtcPromiseData *>(data);
}

void webrtcOnGatheringState(GstElement *webrtc, GParamSpec *, gpointer data)
{
    GstWebRTCICEGatheringState state;
    g_object_get(webrtc, "ice-gathering-state", &state, nullptr);
    webrtcGateOf(data).gathering(int(state));
}

void webrtcOnConnectionState(GstElement *webrtc, GParamSpec *, gpointer data)
{
    GstWebRTCPeerConnectionState state;
    g_object_get(webrtc, "connection-state", &state, nullptr);
    webrtcGateOf(data).connection(int(state));
}

GstPadProbeReturn webrtcOnDecoded(GstPad *, GstPadProbeInfo *, gpointer data)
{
    static_cast<WebRtcGate *>(data)->decoded();
    return GST_PAD_PROBE_OK;
}

// Counts the zero crossings of decoded mono S16 audio (with a small hysteresis, so noise around
// zero does not count) for the frequency measurement of what the speaker plays.
GstPadProbeReturn webrtcOnTestAudio(GstPad *pad, GstPadProbeInfo *info, gpointer data)
{
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstCaps *caps = gst_pad_get_current_caps(pad);
    int rate = 0;
    if (caps) {
        gst_structure_get_int(gst_caps_get_structure(caps, 0), "rate", &rate);
        gst_caps_unref(caps);
    }
    GstMapInfo map;
    if (!buffer || rate <= 0 || !gst_buffer_map(buffer, &map, GST_MAP_READ))
        return GST_PAD_PROBE_OK;
    const auto *samples = reinterpret_cast<const gint16 *>(map.data);
    const int count = int(map.size / sizeof(gint16));
    constexpr int hysteresis = 300;
    int crossings = 0;
    int sign = 0;
    for (int i = 0; i < count; ++i) {
        // Values from -300 to 300 count as 0 and leave the last sign as it was. The samples 500,
        // 100, -200, -400 give one crossing, at -400, while 500, -200, 500 give none.
        const int now = samples[i] > hysteresis ? 1 : samples[i] < -hysteresis ? -1 : 0;
        if (now != 0 && sign != 0 && now != sign)
            ++crossings;
        if (now != 0)
            sign = now;
    }
    gst_buffer_unmap(buffer, &map);
    static_cast<WebRtcGate *>(data)->crossings(crossings, count, rate);
    return GST_PAD_PROBE_OK;
}

// RFC 4733 section 2.3: event, E bit, volume, duration in timestamp units.
GstPadProbeReturn webrtcOnEventPacket(GstPad *, GstPadProbeInfo *info, gpointer data)
{
    GstBuffer *buffer = GST_PAD_PROBE_INFO_BUFFER(info);
    GstRTPBuffer rtp = GST_RTP_BUFFER_INIT;
    if (!buffer || !gst_rtp_buffer_map(buffer, GST_MAP_READ, &rtp))
        return GST_PAD_PROBE_OK;
    const guint size = gst_rtp_buffer_get_payload_len(&rtp);
    const auto *payload = static_cast<const guint8 *>(gst_rtp_buffer_get_payload(&rtp));
    const quint32 timestamp = gst_rtp_buffer_get_timestamp(&rtp);
    gst_rtp_buffer_unmap(&rtp);
    if (size < 4)
        return GST_PAD_PROBE_OK;
    const int event = payload[0];
    const bool end = (payload[1] & 0x80) != 0;
    // The duration is two bytes, high byte first. The payload 05 8A 03 20 means digit 5, end bit
    // set, and 0x0320 = 800 units, which is 100 ms on an 8000 Hz clock.
    const int duration = (payload[2] << 8) | payload[3];
    static_cast<WebRtcGate *>(data)->dtmfPacket(event, end, duration, timestamp);
    return GST_PAD_PROBE_OK;
}

// Runs on whichever thread posts the message, before it would reach the bus queue. Level readings
// and errors go to the gate, and dropping the messages keeps them from piling up in a queue that
// nothing here reads.
GstBusSyncReply webrtcOnBusMessage(GstBus *, GstMessage *message, gpointer data)
{
    WebRtcGate &gate = *static_cast<WebRtcGate *>(data);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ELEMENT) {
        const GstStructure *s = gst_message_get_structure(message);
        if (s && gst_structure_has_name(s, "level")) {
            const GValue *rms = gst_structure_get_value(s, "rms");
            double db = -200;
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            if (rms && G_VALUE_HOLDS(rms, G_TYPE_VALUE_ARRAY)) {
                auto *values = static_cast<GValueArray *>(g_value_get_boxed(rms));
                // Takes the loudest channel: with -35 and -20 the result is -20. Without a reading
                // the value stays at the floor of -200.
                for (guint i = 0; values && i < values->n_values; ++i)
                    db = std::max(db, g_value_get_double(g_value_array_get_nth(values, i)));
            }
            G_GNUC_END_IGNORE_DEPRECATIONS
            gate.level(db);
        }
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError *error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        const QString text = QString::fromUtf8(error ? error->message : "media error");
        g_clear_error(&error);
        gate.error(text);
    }
    // A dropped message is the handler's to release; each one holds the element that posted it.
    gst_message_unref(message);
    return GST_BUS_DROP;
}

// Incoming streams show up as source pads of webrtcbin; a sink pad belongs to the sending side and
// is passed over. The data is the pipeline object itself, which is why teardown() disconnects this
// handler first.
void webrtcOnPadAdded(GstElement *, GstPad *pad, gpointer data)
{
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC)
        return;
    static_cast<WebRtcPipeline *>(data)->linkInbound(pad);
}

} // namespace

// Builds the send path and hooks in the probes and handlers before the pipeline starts to play,
// since the first caps, queries and state changes would otherwise pass unseen. The receive path is
// added later by linkInbound(). Throws when the pipeline cannot be built or started, with nothing
// left behind.
WebRtcPipeline::WebRtcPipeline(const WebRtcMediaSettings &settings, const WebRtcAudioFormat &format,
                               WebRtcGateRef g)
    : gate(std::move(g))
    , energyThreshold(settings.energyThresholdDb)
    , testDevices(settings.devices == WebRtcMediaSettings::Devices::test)
{
    // The test source sends a sine of a known frequency, which a receiving session can recognise
    // through its zero-crossing count.
    const QString source =
        testDevices
            ? QStringLiteral("audiotestsrc name=source is-live=true wave=sine volume=0.5 freq=%1")
                  .arg(settings.testToneHz)
            : QStringLiteral("pulsesrc name=source");
    // Audio and telephone events meet in the mux and leave as one RTP stream into webrtcbin. The
    // valve sits before the encoder, so a closed valve leaves the encoder without input and no
    // audio packets go out. Asking for w.sink_0 also makes webrtcbin create the transceiver that
    // is fetched below.
    const QString description =
        QStringLiteral("webrtcbin name=w bundle-policy=max-bundle latency=50 "
                       "%1 ! audioconvert ! audioresample ! valve name=valve drop=false ! "
                       "%2 ! %3 ! mux.sink_0 "
                       "appsrc name=dtmf is-live=true format=time do-timestamp=true ! "
                       "mux.priority_sink_0 "
                       "rtpdtmfmux name=mux ! w.sink_0")
            .arg(source, QString::fromLatin1(webrtcEncoder(format)),
                 QString::fromLatin1(webrtcCodecCaps(format)));
    GError *error = nullptr;
    pipeline = gst_parse_launch(description.toUtf8().constData(), &error);
    // The parser can return a partly built pipeline together with an error, so both are checked
    // and the partial one is released.
    if (!pipeline || error) {
        const QString text = QString::fromUtf8(error ? error->message : "no pipeline");
        g_clear_error(&error);
        if (pipeline)
            gst_object_unref(pipeline);
        pipeline = nullptr;
        throw webrtcError(QStringLiteral("The media pipeline cannot be built: ") + text);
    }
    ++webrtcLivePipelines;
    ++webrtcUnfinalized;
    // The callback lowers webrtcUnfinalized when the last reference to the pipeline goes, which
    // can be later than teardown().
    g_object_weak_ref(G_OBJECT(pipeline), webrtcPipelineFinalized, nullptr);
    webrtc = gst_bin_get_by_name(GST_BIN(pipeline), "w");
    valve = gst_bin_get_by_name(GST_BIN(pipeline), "valve");
    dtmf = gst_bin_get_by_name(GST_BIN(pipeline), "dtmf");
    GstCaps *eventCaps = gst_caps_from_string(webrtcEventCaps(format).constData());
    g_object_set(dtmf, "caps", eventCaps, nullptr);
    gst_caps_unref(eventCaps);
    if (!settings.stunServer.isEmpty())
        g_object_set(webrtc, "stun-server", settings.stunServer.toUtf8().constData(), nullptr);
    // Done before the pipeline plays and before any description is set, because candidate
    // gathering uses these settings.
    configureIce(settings);

    GstElement *mux = gst_bin_get_by_name(GST_BIN(pipeline), "mux");
    GstPad *muxSrc = gst_element_get_static_pad(mux, "src");
    gst_pad_add_probe(muxSrc, GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, webrtcDropEventCaps, nullptr,
                      nullptr);
    // The probe owns the caps passed as its data and releases them when it is removed.
    gst_pad_add_probe(muxSrc, GST_PAD_PROBE_TYPE_QUERY_UPSTREAM, webrtcAnswerCodecCaps,
                      gst_caps_from_string(webrtcCodecCaps(format).constData()),
                      GDestroyNotify(gst_caps_unref));
    gst_object_unref(muxSrc);
    gst_object_unref(mux);

    GstElement *microphone = gst_bin_get_by_name(GST_BIN(pipeline), "source");
    GstPad *sourceOut = gst_element_get_static_pad(microphone, "src");
    gst_pad_add_probe(sourceOut, GST_PAD_PROBE_TYPE_EVENT_UPSTREAM, webrtcHoldReconfigure, nullptr,
                      nullptr);
    gst_object_unref(sourceOut);
    gst_object_unref(microphone);

    GstPad *sink = gst_element_get_static_pad(webrtc, "sink_0");
    if (sink) {
        // Reading the property hands over a reference, which is kept for createOffer() and
        // released in teardown().
        g_object_get(sink, "transceiver", &transceiver, nullptr);
        gst_object_unref(sink);
    }
    if (transceiver) {
        // The codec, then the telephone events as a second structure after the semicolon. With the
        // default format that is OPUS on 111 and TELEPHONE-EVENT on 101, both at 48000. Unlike
        // webrtcEventCaps(), this names the events' own clock rate, since it goes into the
        // negotiation and not into the mux.
        QByteArray wanted = webrtcCodecCaps(format);
        if (format.hasEvents())
            wanted += ";application/x-rtp,media=audio,encoding-name=TELEPHONE-EVENT,payload=" +
                      QByteArray::number(format.eventPayload) +
                      ",clock-rate=" + QByteArray::number(format.eventRate);
        GstCaps *preferences = gst_caps_from_string(wanted.constData());
        g_object_set(transceiver, "codec-preferences", preferences, "direction",
                     GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDRECV, nullptr);
        gst_caps_unref(preferences);
    }

    // The ids are kept so that teardown() can disconnect the handlers. Disconnecting also frees
    // the two gate boxes through webrtcGateUnbox().
    handlers = {
        g_signal_connect_data(webrtc, "notify::ice-gathering-state",
                              G_CALLBACK(webrtcOnGatheringState), webrtcGateBox(gate),
                              webrtcGateUnbox, GConnectFlags(0)),
        g_signal_connect_data(webrtc, "notify::connection-state",
                              G_CALLBACK(webrtcOnConnectionState), webrtcGateBox(gate),
                              webrtcGateUnbox, GConnectFlags(0)),
        g_signal_connect(webrtc, "pad-added", G_CALLBACK(webrtcOnPadAdded), this),
    };

    GstBus *bus = gst_element_get_bus(pipeline);
    // Takes the plain gate pointer, so the handler has to be removed before this object lets go of
    // its gate.
    gst_bus_set_sync_handler(bus, webrtcOnBusMessage, gate.get(), nullptr);
    gst_object_unref(bus);

    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        // A throwing constructor runs no destructor: release what was made here.
        teardown();
        throw webrtcError(QStringLiteral("The media pipeline cannot start"));
    }
}

WebRtcPipeline::~WebRtcPipeline()
{
    teardown();
}

// Everything a call held goes with it: the pipeline, webrtcbin with its ICE agent (the agent's
// sockets and threads), the receive branches added while the call ran.
void WebRtcPipeline::teardown()
{
    if (!pipeline)
        return;
    // Nothing reaches the gate or this object from here on.
    for (const gulong handler : handlers)
        g_signal_handler_disconnect(webrtc, handler);
    // A flushing bus throws away what it holds and refuses new messages, so messages posted during
    // the shutdown are not reported as errors of the call.
    GstBus *bus = gst_element_get_bus(pipeline);
    gst_bus_set_flushing(bus, TRUE);
    // Going down to NULL completes before this returns; every streaming thread has stopped.
    if (gst_element_set_state(pipeline, GST_STATE_NULL) == GST_STATE_CHANGE_FAILURE)
        qWarning().noquote() << "WebRTC: the media pipeline did not stop cleanly";
    // Cleared explicitly, because a pipeline that something else still references would otherwise
    // keep a handler pointing to a gate that may be gone.
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    if (transceiver)
        gst_object_unref(transceiver);
    gst_object_unref(dtmf);
    gst_object_unref(valve);
    gst_object_unref(webrtc);
    gst_object_unref(pipeline);
    pipeline = nullptr;
    --webrtcLivePipelines;
}

// ICE over UDP only, no UPnP port mapping, and only the allowed local addresses.
void WebRtcPipeline::configureIce(const WebRtcMediaSettings &settings)
{
    GObject *ice = nullptr;
    g_object_get(webrtc, "ice-agent", &ice, nullptr);
    if (!ice)
        return;
    // The property is looked up first, since not every ICE implementation has it and setting an
    // unknown property only logs a warning. The same goes for "agent" below, which gives access to
    // the libnice agent.
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(ice), "ice-tcp"))
        g_object_set(ice, "ice-tcp", FALSE, nullptr);
    NiceAgent *agent = nullptr;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(ice), "agent"))
        g_object_get(ice, "agent", &agent, nullptr);
    if (agent) {
        g_object_set(agent, "upnp", FALSE, nullptr);
        // Once libnice has been given a local address it gathers from the given ones and no longer
        // looks up the machine's interfaces. An empty list therefore leaves the choice of
        // addresses to libnice.
        for (const QString &text : settings.iceAddresses) {
            NiceAddress address;
            nice_address_init(&address);
            if (nice_address_set_from_string(&address, text.toUtf8().constData()))
                nice_agent_add_local_address(agent, &address);
            else
                qWarning().noquote() << "WebRTC: ignoring the ICE address" << text;
        }
        g_object_unref(agent);
    }
    g_object_unref(ice);
}

// Makes the promise that ties a request to its step. The data holds its own gate reference, so a
// reply that comes after close() still finds a gate, and it is deleted together with the promise.
GstPromise *WebRtcPipeline::promiseFor(quint64 step, bool sdpReply)
{
    return gst_promise_new_with_change_func(
        webrtcPromiseReplied, new WebrtcPromiseData{gate, step, sdpReply}, webrtcPromiseFree);
}

void WebRtcPipeline::pushEvent(const WebRtcAudioFormat &format, quint32 timestamp, int event,
                               bool end, int duration, bool marker)
{
    // Four bytes of payload, the fixed size of a telephone event, with no padding and no
    // contributing sources.
    GstBuffer *buffer = gst_rtp_buffer_new_allocate(4, 0, 0);
    GstRTPBuffer rtp = GST_RTP_BUFFER_INIT;
    if (!gst_rtp_buffer_map(buffer, GST_MAP_WRITE, &rtp)) {
        gst_buffer_unref(buffer);
        return;
    }
    // The mux numbers the packets and gives them the stream's SSRC.
    gst_rtp_buffer_set_payload_type(&rtp, guint8(format.eventPayload));
    gst_rtp_buffer_set_timestamp(&rtp, timestamp);
    gst_rtp_buffer_set_marker(&rtp, marker);
    auto *payload = static_cast<guint8 *>(gst_rtp_buffer_get_payload(&rtp));
    // The duration field has 16 bits, so longer values stay at 65535 and do not wrap to a small
    // number. That limit is about 1365 ms on a 48000 Hz clock and 8191 ms on an 8000 Hz clock.
    const int units = std::clamp(duration, 0, 0xffff);
    payload[0] = guint8(event);
    payload[1] = guint8((end ? 0x80 : 0) | 10); // volume: -10 dBm0
    payload[2] = guint8(units >> 8);
    payload[3] = guint8(units & 0xff);
    gst_rtp_buffer_unmap(&rtp);
    GstFlowReturn flow = GST_FLOW_OK;
    g_signal_emit_by_name(dtmf, "push-buffer", buffer, &flow);
    // The push-buffer signal takes a reference of its own and leaves the caller's, unlike the
    // function gst_app_src_push_buffer(), so the buffer is released here.
    gst_buffer_unref(buffer);
}

quint32 WebRtcPipeline::runningTimestamp(int rate) const
{
    const GstClockTime running = gst_element_get_current_running_time(pipeline);
    if (!GST_CLOCK_TIME_IS_VALID(running))
        return 0;
    // Scales nanoseconds to clock units: 2 seconds at 48000 Hz give 96000. The scaling works
    // without overflow in between, and the cast wraps at 32 bits as RTP timestamps do.
    return quint32(gst_util_uint64_scale(running, guint64(rate), GST_SECOND));
}

// Runs on a streaming thread: the new stream must be linked before its first buffer, or the
// receive path stops as not-linked. Only the reports go to the session's thread.
void WebRtcPipeline::linkInbound(GstPad *pad)
{
    GstCaps *caps = gst_pad_get_current_caps(pad);
    // A pad that has not agreed its caps yet still answers a query with what it can carry.
    if (!caps)
        caps = gst_pad_query_caps(pad, nullptr);
    const GstStructure *s = gst_caps_get_structure(caps, 0);
    const QByteArray encoding = QByteArray(gst_structure_get_string(s, "encoding-name")).toUpper();
    int clockRate = 8000;
    gst_structure_get_int(s, "clock-rate", &clockRate);
    gst_caps_unref(caps);

    // The speaker plays mono, as every codec here sends it; its input is measured.
    const QByteArray sink = testDevices ? "fakesink name=out sync=false async=false"
                                        : "pulsesink name=out sync=false async=false";
    // Chooses the branch by encoding. Known codecs are decoded, measured by the level element
    // every 50 ms (20 reports a second) and played. Telephone events only pass a probe, and an
    // unknown encoding runs into a fakesink, so that its pad is linked as well.
    QByteArray description;
    QByteArray decoder;
    if (encoding == "OPUS")
        decoder = "rtpopusdepay ! opusdec name=decoder";
    else if (encoding == "PCMU")
        decoder = "rtppcmudepay ! mulawdec name=decoder";
    else if (encoding == "PCMA")
        decoder = "rtppcmadepay ! alawdec name=decoder";
    if (!decoder.isEmpty())
        // webrtcbin's own jitter buffer has already ordered the packets.
        description = decoder +
                      " ! audioconvert ! audioresample ! audio/x-raw,format=S16LE,channels=1 ! "
                      "level interval=50000000 post-messages=true ! " +
                      sink;
    else if (encoding == "TELEPHONE-EVENT")
        description = "queue name=events ! fakesink sync=false async=false";
    else
        description = "fakesink sync=false async=false";

    GError *error = nullptr;
    // TRUE exposes the branch's open input as a ghost pad named "sink", which the code below looks
    // up for the probe and the link.
    GstElement *bin = gst_parse_bin_from_description(description.constData(), TRUE, &error);
    if (!bin) {
        qWarning().noquote() << "WebRTC: no receive branch for" << encoding
                             << (error ? error->message : "");
        g_clear_error(&error);
        return;
    }
    gst_bin_add(GST_BIN(pipeline), bin);
    // Only the audio branches contain an element named "decoder" or, further down, "out"; for the
    // others both lookups find nothing and no probe is added.
    if (GstElement *decoderElement = gst_bin_get_by_name(GST_BIN(bin), "decoder")) {
        GstPad *out = gst_element_get_static_pad(decoderElement, "src");
        gst_pad_add_probe(out, GST_PAD_PROBE_TYPE_BUFFER, webrtcOnDecoded, gate.get(), nullptr);
        gst_object_unref(out);
        gst_object_unref(decoderElement);
    }
    if (GstElement *out = gst_bin_get_by_name(GST_BIN(bin), "out")) {
        GstPad *measured = gst_element_get_static_pad(out, "sink");
        gst_pad_add_probe(measured, GST_PAD_PROBE_TYPE_BUFFER, webrtcOnTestAudio, gate.get(),
                          nullptr);
        gst_object_unref(measured);
        gst_object_unref(out);
    }
    if (encoding == "TELEPHONE-EVENT") {
        // Stored before the probe is in place, so the first event packet is already reported with
        // the right clock.
        gate->dtmfClockRate = clockRate;
        GstPad *in = gst_element_get_static_pad(bin, "sink");
        gst_pad_add_probe(in, GST_PAD_PROBE_TYPE_BUFFER, webrtcOnEventPacket, gate.get(), nullptr);
        gst_object_unref(in);
    }
    // A new bin starts in the NULL state. It has to catch up with the playing pipeline before the
    // link, or the first buffers would meet a branch that does not accept data.
    gst_element_sync_state_with_parent(bin);
    GstPad *in = gst_element_get_static_pad(bin, "sink");
    if (gst_pad_link(pad, in) != GST_PAD_LINK_OK)
        qWarning().noquote() << "WebRTC: cannot link the receive branch for" << encoding;
    gst_object_unref(in);
}

// Opens the gate and prepares the digit timer. No GStreamer object is made yet; that waits until
// ensurePipeline() knows the format.
WebRtcMediaSession::WebRtcMediaSession(WebRtcMediaSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_gate(std::make_shared<WebRtcGate>())
{
    m_gate->session = this;
    m_toneTimer.setSingleShot(true);
    // Digit packets are 20 ms apart, and Qt's default coarse timers may drift by 5 percent.
    m_toneTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_toneTimer, &QTimer::timeout, this, &WebRtcMediaSession::playNextTone);
}

WebRtcMediaSession::~WebRtcMediaSession()
{
    close();
}

// The settings are copied into the function, so it can outlive the caller's object and make any
// number of sessions.
SipMediaSessionFactory WebRtcMediaSession::factory(WebRtcMediaSettings settings)
{
    return [settings] { return std::make_unique<WebRtcMediaSession>(settings); };
}

int WebRtcMediaSession::livePipelines()
{
    return webrtcLivePipelines.load();
}

int WebRtcMediaSession::unreleasedPipelines()
{
    return webrtcUnfinalized.load();
}

// Builds the pipeline on the first call. Later calls only check that the session is open and
// ignore the format, because the encoder is fixed when the pipeline is built.
void WebRtcMediaSession::ensurePipeline(const WebRtcAudioFormat &format)
{
    if (m_closed)
        throw webrtcError(QStringLiteral("The media session is closed"));
    if (m_pipeline)
        return;
    webrtcInitGstreamer();
    // The times in m_stats, such as gathering, connection and first audio, count from here.
    m_clock.start();
    m_pipeline = std::make_unique<WebRtcPipeline>(m_settings, format, m_gate);
    // Reached only when the pipeline was built; if its constructor throws, m_pipeline stays null
    // and a later call can try again.
    m_format = format;
}

void WebRtcMediaSession::close()
{
    if (m_closed)
        return;
    // Set first, because the coroutines woken or resumed after this point check it to learn that
    // the pipeline is gone.
    m_closed = true;
    m_toneTimer.stop();
    qCInfo(webrtcMediaLog).noquote()
        << QStringLiteral("Media heard: %1 buffers decoded, %2 loud, level %3 dBFS, %4 Hz, "
                          "connected at %5 ms, first audio at %6 ms")
               .arg(m_stats.decodedBuffers)
               .arg(m_stats.loudBuffers)
               .arg(m_stats.lastLevelDb, 0, 'f', 1)
               .arg(m_stats.lastFrequencyHz, 0, 'f', 0)
               .arg(m_stats.connectedMs)
               .arg(m_stats.firstAudioMs);
    // Wakes offers that wait for an earlier answer. They leave their loop because m_closed is set,
    // and ensurePipeline() then makes them fail.
    answerApplied();
    {
        // The lock covers only the clearing of the pointer. Held during the reset below it could
        // deadlock: a streaming thread would wait for it in post() while the teardown waits for
        // that thread to stop.
        std::lock_guard lock(m_gate->mutex);
        m_gate->session = nullptr;
    }
    m_pipeline.reset();
}

// Audio goes out only when the negotiated direction allows it, the user has not muted and the
// session is open. The two flags are kept apart, so that resuming a held call does not undo a
// mute.
bool WebRtcMediaSession::isSending() const
{
    return m_maySend && !m_muted && !m_closed;
}

void WebRtcMediaSession::updateValve()
{
    // Muting before the pipeline exists is remembered in m_muted and takes effect when
    // applyDirection() comes here again.
    if (!m_pipeline || !m_pipeline->valve)
        return;
    // Setting the valve asks the elements before it to renegotiate, even when it stays as it
    // was: it is set only when it changes.
    gboolean dropping = FALSE;
    g_object_get(m_pipeline->valve, "drop", &dropping, nullptr);
    const gboolean drop = isSending() ? FALSE : TRUE;
    if (dropping != drop)
        g_object_set(m_pipeline->valve, "drop", drop, nullptr);
}

void WebRtcMediaSession::setMuted(bool muted)
{
    m_muted = muted;
    updateValve();
}

void WebRtcMediaSession::applyDirection(SipMediaDirection local)
{
    m_maySend = WebRtcSdp::sends(local);
    updateValve();
}

// Registers a waiter before the request is made, so the reply has something to find. Numbers are
// not reused, so a late reply cannot be taken for that of another step.
quint64 WebRtcMediaSession::newStep()
{
    const quint64 step = m_nextStep++;
    m_steps[step] = new WebRtcStepWaiter(this);
    return step;
}

void WebRtcMediaSession::onStepDone(quint64 step, const QByteArray &sdp, const QString &error)
{
    const auto found = m_steps.find(step);
    if (found == m_steps.end())
        return;
    WebRtcStepWaiter *waiter = found->second;
    // Taken out of the map before the signal, since the coroutine that waits may go on to register
    // its next step.
    m_steps.erase(found);
    Q_EMIT waiter->done(sdp, error);
    // Deleted from the event loop, not here, because the signal and its receivers may still be
    // using the waiter.
    waiter->deleteLater();
}

// Waits for the reply to a step and returns its SDP, which is empty for steps that only set a
// description. The reply comes as a queued call, so it cannot arrive between the request and this
// wait as long as no event loop runs in between.
QCoro::Task<QByteArray> WebRtcMediaSession::awaitStep(quint64 step)
{
    QPointer<WebRtcMediaSession> self(this);
    const auto found = m_steps.find(step);
    if (found == m_steps.end())
        throw webrtcError(QStringLiteral("Media: no such step"));
    QPointer<WebRtcStepWaiter> waiter = found->second;
    auto done = co_await qCoro(waiter.data(), &WebRtcStepWaiter::done);
    // The session may have been deleted during the wait; this is tested before anything else is
    // touched.
    if (!self)
        throw webrtcError(QStringLiteral("The media session went away"));
    const auto &[sdp, error] = done;
    if (!error.isEmpty())
        throw webrtcError(QStringLiteral("Media: ") + error);
    QByteArray result = sdp;
    co_return result;
}

QCoro::Task<> WebRtcMediaSession::awaitAnswerApplied()
{
    QPointer<WebRtcMediaSession> self(this);
    // Tested again after each wake-up: another waiting offer may have gone first and set
    // m_answerPending anew.
    while (self && m_answerPending && !m_closed) {
        auto *waiter = new WebRtcStepWaiter(this);
        m_answerWaiters.append(waiter);
        co_await qCoro(waiter, &WebRtcStepWaiter::done);
    }
    if (!self)
        throw webrtcError(QStringLiteral("The media session went away"));
}

void WebRtcMediaSession::answerApplied()
{
    m_answerPending = false;
    // The list is emptied before the signals go out, so a waiter added in response belongs to the
    // next round and is not released by this loop.
    const QList<WebRtcStepWaiter *> waiters = std::exchange(m_answerWaiters, {});
    for (WebRtcStepWaiter *waiter : waiters) {
        Q_EMIT waiter->done({}, {});
        waiter->deleteLater();
    }
}

QCoro::Task<> WebRtcMediaSession::awaitGathering()
{
    // The signal is sent once per session, so waiting for it after gathering has completed would
    // only run into the time-out.
    if (!m_gathered) {
        // The result is empty on a time-out. That is not treated as a failure: the description
        // goes out with the candidates found by then.
        const auto result = co_await qCoro(this, &WebRtcMediaSession::gatheringComplete,
                                           m_settings.gatheringTimeout);
        if (!result)
            qWarning().noquote() << "WebRTC: candidate gathering did not complete in"
                                 << m_settings.gatheringTimeout.count() << "ms";
    }
    // A negative value means not measured yet. After a time-out the time waited is recorded here,
    // and onGatheringState() replaces it if gathering completes later.
    if (m_stats.gatheringMs < 0)
        m_stats.gatheringMs = m_clock.elapsed();
}

void WebRtcMediaSession::onGatheringState(int state)
{
    if (state != GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE || m_gathered)
        return;
    m_gathered = true;
    m_stats.gatheringMs = m_clock.elapsed();
    Q_EMIT gatheringComplete();
}

void WebRtcMediaSession::onConnectionState(int state)
{
    // Only the first connection is timed; a reconnection leaves the value as it is.
    if (state == GST_WEBRTC_PEER_CONNECTION_STATE_CONNECTED && m_stats.connectedMs < 0)
        m_stats.connectedMs = m_clock.elapsed();
    else if (state == GST_WEBRTC_PEER_CONNECTION_STATE_FAILED)
        Q_EMIT mediaError(QStringLiteral("The media connection failed"));
}

void WebRtcMediaSession::onLevel(double rmsDb)
{
    m_stats.lastLevelDb = rmsDb;
    if (rmsDb > m_settings.energyThresholdDb)
        ++m_stats.loudBuffers;
}

void WebRtcMediaSession::onDecoded()
{
    ++m_stats.decodedBuffers;
    if (m_stats.firstAudioMs < 0) {
        m_stats.firstAudioMs = m_clock.elapsed();
        Q_EMIT firstAudioDecoded();
    }
}

void WebRtcMediaSession::onCrossings(int crossings, int samples, int rate)
{
    m_crossings += crossings;
    m_crossingSamples += samples;
    // A quarter of a second per measurement.
    if (m_crossingSamples * 4 < rate)
        return;
    // A sine crosses zero twice per cycle, so half the crossings are cycles. At 48000 Hz, 220
    // crossings in 12000 samples give 110 * 48000 / 12000 = 440 Hz.
    m_stats.lastFrequencyHz = double(m_crossings) / 2 * rate / double(m_crossingSamples);
    m_crossings = 0;
    m_crossingSamples = 0;
}

void WebRtcMediaSession::onDtmfPacket(int event, bool end, int duration, quint32 timestamp,
                                      int clockRate)
{
    const qint64 ts = timestamp;
    if (ts != m_dtmfTimestamp) {
        // A new event: its packets share the timestamp of its start (RFC 4733 section 2.5.1.2).
        m_dtmfTimestamp = ts;
        m_dtmfReported = false;
        // The first digit of the call is the zero point for the start times of all later ones. The
        // field is wider than an RTP timestamp, so a negative value can mean that there was none
        // yet.
        if (m_dtmfFirstTimestamp < 0)
            m_dtmfFirstTimestamp = ts;
        WebRtcDtmfEvent received;
        received.digit = webrtcEventDigit(event);
        // On an 8000 Hz clock, a first digit at 16000 and a second at 18400 give 2400 * 1000 /
        // 8000 = 300 ms. The lower bound of 1 keeps a clock rate of 0 from dividing by zero.
        received.startMs = (ts - m_dtmfFirstTimestamp) * 1000 / std::max(1, clockRate);
        received.arrivedMs = m_clock.elapsed();
        m_stats.dtmf.append(received);
    }
    WebRtcDtmfEvent &current = m_stats.dtmf.last();
    const int ms = int(qint64(duration) * 1000 / std::max(1, clockRate));
    // The packets repeat a growing duration, so the largest seen counts; one that arrives out of
    // order cannot shorten the digit.
    current.durationMs = std::max(current.durationMs, ms);
    // The end packet is sent three times; report the event once, at its first end packet.
    if (end && !m_dtmfReported) {
        m_dtmfReported = true;
        Q_EMIT dtmfReceived(current);
    }
}

// Makes the local description, an offer when no format is given and otherwise an answer in that
// format. It is created, adjusted, set on webrtcbin and, once candidates are gathered, read back.
// The pipeline must exist already, and for an answer the remote offer must be set.
QCoro::Task<QByteArray>
WebRtcMediaSession::negotiateLocal(std::optional<WebRtcAudioFormat> answering)
{
    const bool offer = !answering.has_value();
    GstElement *webrtc = m_pipeline->webrtc;
    const quint64 made = newStep();
    g_signal_emit_by_name(webrtc, offer ? "create-offer" : "create-answer", nullptr,
                          m_pipeline->promiseFor(made, true));
    QByteArray sdp = co_await awaitStep(made);
    // close() may have run during the wait and released the pipeline, which would leave the webrtc
    // pointer dangling. The same check follows the later waits.
    if (m_closed)
        throw webrtcError(QStringLiteral("The media session is closed"));
    // Adjusted before it is set, because the text that goes to the far end is read back from
    // webrtcbin afterwards.
    sdp = offer ? WebRtcSdp::withNarrowbandEvents(WebRtcSdp::withOpusAndEvents(sdp))
                : WebRtcSdp::withFormat(sdp, *answering);

    GstSDPMessage *message = nullptr;
    if (gst_sdp_message_new_from_text(sdp.constData(), &message) != GST_SDP_OK)
        throw webrtcError(QStringLiteral("Media: the local description cannot be read"));
    // The description takes over the parsed message, so freeing the description further down
    // releases both.
    GstWebRTCSessionDescription *description = gst_webrtc_session_description_new(
        offer ? GST_WEBRTC_SDP_TYPE_OFFER : GST_WEBRTC_SDP_TYPE_ANSWER, message);
    const quint64 set = newStep();
    g_signal_emit_by_name(webrtc, "set-local-description", description,
                          m_pipeline->promiseFor(set, false));
    gst_webrtc_session_description_free(description);
    co_await awaitStep(set);
    // The SDP is handed over once and candidates are not sent one by one, so they have to be in
    // the text before it is read back.
    co_await awaitGathering();
    if (m_closed)
        throw webrtcError(QStringLiteral("The media session is closed"));

    GstWebRTCSessionDescription *local = nullptr;
    g_object_get(m_pipeline->webrtc, "local-description", &local, nullptr);
    if (!local)
        throw webrtcError(QStringLiteral("Media: no local description"));
    gchar *text = gst_sdp_message_as_text(local->sdp);
    QByteArray gathered(text);
    g_free(text);
    gst_webrtc_session_description_free(local);
    // Kept, because later offers and answers of this call are made from this text by changing its
    // direction.
    m_localSdp = WebRtcSdp::withDefaultCandidate(gathered);
    QByteArray result = m_localSdp;
    co_return result;
}

QCoro::Task<QByteArray> WebRtcMediaSession::createOffer(SipMediaDirection direction)
{
    // One offer at a time: a hold requested while the first offer is still unanswered waits here,
    // and then finds m_negotiated set if the answer was accepted.
    if (m_answerPending) {
        auto waiting = awaitAnswerApplied();
        co_await waiting;
    }
    // An offer starts from the default format, Opus on payload 111; setRemoteDescription() later
    // settles the telephone events.
    ensurePipeline(WebRtcAudioFormat{});
    if (m_negotiated) {
        // A re-offer (hold, resume, session refresh) keeps transport and codecs. Holding the
        // call sends nothing either: there is no music on hold.
        m_localSdp = WebRtcSdp::withDirection(m_localSdp, direction);
        applyDirection(direction == SipMediaDirection::sendrecv ? direction
                                                                : SipMediaDirection::inactive);
        QByteArray result = m_localSdp;
        co_return result;
    }
    if (m_pipeline->transceiver) {
        // Set before create-offer, which takes the direction it writes from the transceiver.
        g_object_set(m_pipeline->transceiver, "direction", webrtcDirection(direction), nullptr);
    }
    applyDirection(direction);
    m_answerPending = true;
    QByteArray offer;
    std::exception_ptr failure;
    try {
        auto negotiating = negotiateLocal(std::nullopt);
        offer = co_await negotiating;
    } catch (...) {
        failure = std::current_exception();
    }
    // No answer will come for an offer that was not made, so those waiting for one are released
    // before the error goes on. Otherwise the next createOffer() would wait for an answer to
    // nothing.
    if (failure) {
        answerApplied();
        std::rethrow_exception(failure);
    }
    co_return offer;
}

QCoro::Task<QByteArray> WebRtcMediaSession::createAnswer(QByteArray remoteOffer,
                                                         SipMediaDirection direction)
{
    if (!WebRtcSdp::isUsableOffer(remoteOffer))
        throw webrtcError(QStringLiteral("Media: the offer cannot be read"));
    const SipMediaDirection local =
        SipSdp::answerDirection(SipSdp::direction(remoteOffer), direction);
    // A later offer in the same call is answered from the stored description with a new direction;
    // webrtcbin is not involved and the codec stays.
    if (m_negotiated) {
        m_localSdp = WebRtcSdp::withDirection(m_localSdp, local);
        applyDirection(local);
        QByteArray result = m_localSdp;
        co_return result;
    }
    // Chosen before the pipeline is built, because the encoder, payload number and caps are built
    // in from this format. With no usable codec the call ends here without a pipeline.
    const std::optional<WebRtcAudioFormat> format = WebRtcSdp::answerFormat(remoteOffer);
    if (!format) {
        const QString offered = QString::fromUtf8(SipSdp::describeAudio(remoteOffer));
        qWarning().noquote() << "WebRTC: no codec of the offer can be used; offered:" << offered;
        throw SipError(
            ("Media: no codec of the offer can be used (offered " + offered + ')').toStdString(),
            488);
    }
    ensurePipeline(*format);
    const QByteArray forStack = format->codec == "OPUS"
                                    ? WebRtcSdp::withoutChannelHints(remoteOffer, format->payload)
                                    : remoteOffer;
    GstSDPMessage *message = nullptr;
    if (gst_sdp_message_new_from_text(forStack.constData(), &message) != GST_SDP_OK)
        throw webrtcError(QStringLiteral("Media: the offer cannot be read"));
    GstWebRTCSessionDescription *offer =
        gst_webrtc_session_description_new(GST_WEBRTC_SDP_TYPE_OFFER, message);
    const quint64 set = newStep();
    // webrtcbin needs the remote offer before it can create an answer to it.
    g_signal_emit_by_name(m_pipeline->webrtc, "set-remote-description", offer,
                          m_pipeline->promiseFor(set, false));
    gst_webrtc_session_description_free(offer);
    co_await awaitStep(set);
    applyDirection(local);
    auto negotiating = negotiateLocal(format);
    QByteArray answer = co_await negotiating;
    // The transceiver was set up as sendrecv, so a narrower direction is written into the text
    // afterwards. m_localSdp gets the same text, to keep it equal to what the far end receives.
    if (local != SipMediaDirection::sendrecv)
        answer = m_localSdp = WebRtcSdp::withDirection(answer, local);
    // Set last, so a failed attempt does not send the next offer down the short path above.
    m_negotiated = true;
    co_return answer;
}

QCoro::Task<> WebRtcMediaSession::setRemoteDescription(QByteArray remoteAnswer)
{
    // createOffer() has normally built the pipeline already, so this mainly rejects a closed
    // session.
    ensurePipeline(m_format);
    if (m_negotiated) {
        // The answer to a re-offer: only what this end may send changes. A refused stream
        // (port 0) takes nothing either.
        const SipMediaDirection theirs = SipSdp::direction(remoteAnswer);
        // Whether the far end listens. Sending also needs the last offer to have been sendrecv: an
        // answer of sendrecv to a sendrecv offer opens the valve, an answer of sendonly or
        // inactive closes it, and after a hold offer it stays closed whatever the answer says.
        const bool theyReceive =
            (theirs == SipMediaDirection::sendrecv || theirs == SipMediaDirection::recvonly) &&
            !SipSdp::isAudioRejected(remoteAnswer);
        m_maySend = theyReceive && SipSdp::direction(m_localSdp) == SipMediaDirection::sendrecv;
        updateValve();
        co_return;
    }
    // Whatever comes of it, the first offer's answer is settled here.
    const auto settle = qScopeGuard([self = QPointer<WebRtcMediaSession>(this)] {
        // Runs when the coroutine ends, by return or by exception, and releases the offers waiting
        // in awaitAnswerApplied(). The session may be gone by then, hence the guarded pointer.
        if (self)
            self->answerApplied();
    });
    GstSDPMessage *message = nullptr;
    if (!WebRtcSdp::isUsableOffer(remoteAnswer) ||
        gst_sdp_message_new_from_text(remoteAnswer.constData(), &message) != GST_SDP_OK)
        throw webrtcError(QStringLiteral("Media: the answer cannot be read"));
    GstWebRTCSessionDescription *answer =
        gst_webrtc_session_description_new(GST_WEBRTC_SDP_TYPE_ANSWER, message);
    const quint64 set = newStep();
    g_signal_emit_by_name(m_pipeline->webrtc, "set-remote-description", answer,
                          m_pipeline->promiseFor(set, false));
    gst_webrtc_session_description_free(answer);
    co_await awaitStep(set);
    // Digits only with the events the answer kept, on a number that was offered, in its clock.
    const auto events = WebRtcSdp::events(remoteAnswer);
    if (events && events->first == WebRtcSdp::telephoneEventPayload) {
        m_format.eventPayload = events->first;
        m_format.eventRate = 48000;
    } else if (events && events->first == WebRtcSdp::narrowbandEventPayload) {
        m_format.eventPayload = events->first;
        m_format.eventRate = 8000;
    } else {
        // Makes hasEvents() false, so sendDtmf() refuses digits and playNextTone() sends none.
        m_format.eventPayload = -1;
    }
    m_negotiated = true;
}

void WebRtcMediaSession::sendDtmf(const QString &tones, int durationMs, int gapMs)
{
    // Before the negotiation is complete it is not known whether the far end takes events, so
    // digits are then accepted into the queue.
    if (m_negotiated && !m_format.hasEvents()) {
        qWarning().noquote() << "WebRTC: telephone events were not agreed; digits not sent:"
                             << tones;
        throw webrtcError(QStringLiteral("Media: the far end takes no telephone events"));
    }
    m_tones += tones;
    // Digits and gaps last at least 40 ms. The new values also apply to digits still in the queue
    // and to the one being played.
    m_toneDurationMs = std::max(40, durationMs);
    m_toneGapMs = std::max(40, gapMs);
    // Starts playing only when idle. During a digit or a gap the timer is running, and it picks up
    // the added digits itself.
    if (!m_tonePlaying && !m_toneTimer.isActive())
        playNextTone();
}

// One telephone-event packet of the digit going out: all of them carry the digit's start as
// their timestamp and the time it has lasted so far in the events' clock.
void WebRtcMediaSession::sendEventPacket(bool end)
{
    // Converts milliseconds to the events' clock: 60 ms are 2880 units at 48000 Hz and 480 at 8000
    // Hz. The marker is set on the first packet alone, where no time has passed yet.
    const int units = int(qint64(m_toneElapsedMs) * m_format.eventRate / 1000);
    m_pipeline->pushEvent(m_format, m_toneTimestamp, m_toneEvent, end, units, m_toneElapsedMs == 0);
}

// A digit: a packet every interval until it has lasted its duration, then the end packets;
// the gap before the next digit counts from the end.
void WebRtcMediaSession::playNextTone()
{
    // Called by sendDtmf() and then by the timer, with m_tonePlaying telling a running digit from
    // a gap. A digit of 100 ms sends packets at 0, 20, 40, 60 and 80 ms and the three end packets
    // at 100 ms.
    if (!m_pipeline || m_closed || !m_format.hasEvents())
        return;
    if (m_tonePlaying) {
        m_toneElapsedMs += webrtcEventIntervalMs;
        if (m_toneElapsedMs < m_toneDurationMs) {
            sendEventPacket(false);
            m_toneTimer.start(webrtcEventIntervalMs);
            return;
        }
        // The time moves in steps of 20 ms and may overshoot: a digit of 50 ms ends at the 60 ms
        // tick but is reported as 50 ms.
        m_toneElapsedMs = m_toneDurationMs;
        for (int i = 0; i < webrtcEventEndPackets; ++i)
            sendEventPacket(true);
        m_tonePlaying = false;
        // With no digit left the timer stays off, and that idle state is what sendDtmf() looks for
        // before it starts again.
        if (!m_tones.isEmpty())
            m_toneTimer.start(m_toneGapMs);
        return;
    }
    int event = -1;
    // Skips characters that are not keys, so "1-2" sends 1 and 2 with the usual gap between them.
    while (event < 0 && !m_tones.isEmpty()) {
        event = webrtcDigitEvent(m_tones.front());
        m_tones.remove(0, 1);
    }
    if (event < 0)
        return;
    m_toneEvent = event;
    // Taken once at the start and used for all packets of the digit, since the receiver tells
    // digits apart by this timestamp.
    m_toneTimestamp = m_pipeline->runningTimestamp(m_format.eventRate);
    m_toneElapsedMs = 0;
    m_tonePlaying = true;
    sendEventPacket(false);
    m_toneTimer.start(webrtcEventIntervalMs);
}

} // namespace zara
