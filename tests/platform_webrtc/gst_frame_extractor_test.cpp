// Still pictures of a real video made for the test (motion JPEG in AVI, 640 x 360, 2 s), and
// the sources the extractor refuses.
#include "platform/webrtc/gst_frame_extractor.h"
#include "support/async.h"

#include <QSize>
#include <QTemporaryDir>
#include <QUrl>
#include <gst/gst.h>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::test;

namespace {

// The pixel size of a baseline or progressive JPEG; none when it has no frame header.
std::optional<QSize> jpegSize(const QByteArray &jpeg)
{
    if (!jpeg.startsWith("\xFF\xD8"))
        return std::nullopt;
    // The furthest byte read below is i + 8, so this bound keeps every access inside the data.
    for (qsizetype i = 2; i + 9 < jpeg.size();) {
        if (uchar(jpeg[i]) != 0xFF)
            return std::nullopt;
        const uchar marker = uchar(jpeg[i + 1]);
        const int length = (uchar(jpeg[i + 2]) << 8) | uchar(jpeg[i + 3]);
        if (marker == 0xC0 || marker == 0xC2) {
            // The marker takes two bytes, the length two and the sample precision one, so the
            // height starts at i + 5 and the width at i + 7, high byte first. A width of 400 is
            // stored as 01 90.
            const int height = (uchar(jpeg[i + 5]) << 8) | uchar(jpeg[i + 6]);
            const int width = (uchar(jpeg[i + 7]) << 8) | uchar(jpeg[i + 8]);
            return QSize(width, height);
        }
        // The stored length counts its own two bytes but not the marker. A segment of length 16 at
        // offset 2 therefore moves i to 20.
        i += 2 + length;
    }
    return std::nullopt;
}

QString makeVideo(const QTemporaryDir &dir)
{
    gst_init(nullptr, nullptr);
    const QString path = dir.filePath("clip.avi");
    // 60 frames at 30 per second give two seconds, so the 500 and 1000 ms positions asked for
    // later lie inside the clip.
    const QByteArray description =
        "videotestsrc num-buffers=60 ! video/x-raw,width=640,height=360,framerate=30/1 ! "
        "jpegenc ! avimux ! filesink location=" +
        path.toUtf8();
    GError *error = nullptr;
    GstElement *pipeline = gst_parse_launch(description.constData(), &error);
    EXPECT_EQ(error, nullptr);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus *bus = gst_element_get_bus(pipeline);
    // The muxer completes the AVI file at end of stream, so stopping the pipeline sooner could
    // leave a clip that cannot be read properly. The wait is capped at ten seconds, after which
    // the result is null.
    GstMessage *end = gst_bus_timed_pop_filtered(
        bus, 10 * GST_SECOND, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    EXPECT_NE(end, nullptr);
    if (end)
        gst_message_unref(end);
    gst_object_unref(bus);
    // An element must be back in the NULL state before its last reference is dropped.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return path;
}

TEST(GstFrameExtractor, PicturesAtTheWidthAskedForAndRefusedSources)
{
    QTemporaryDir dir;
    const QString video = makeVideo(dir);
    GstFrameExtractor extractor(std::chrono::seconds(10));
    struct Case
    {
        int width, timeMs, quality;
        QSize size;
    };
    // Heights follow the 640 x 360 shape: 200 * 360 / 640 is 112.5, expected as 113, and 400 gives
    // exactly 225.
    for (const Case &c : {Case{200, 500, 50, {200, 113}}, Case{400, 1000, 90, {400, 225}}}) {
        SCOPED_TRACE(c.width);
        const auto picture = await(extractor.extract({video, c.width, c.timeMs, c.quality}));
        ASSERT_TRUE(picture);
        EXPECT_EQ(jpegSize(*picture), c.size);
    }
    // The first source is the same good clip written as a file URL, so it is the form that is
    // refused, not the content.
    for (const QString &source :
         {QUrl::fromLocalFile(video).toString(), dir.filePath("missing.avi"),
          QStringLiteral("ftp://127.0.0.1/clip.avi")}) {
        SCOPED_TRACE(source.toStdString());
        // Width, time and quality repeat the first successful case, leaving the source as the only
        // difference.
        EXPECT_FALSE(await(extractor.extract({source, 200, 500, 50})));
    }
}

} // namespace
