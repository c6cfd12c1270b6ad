/*
 * Sends pictures to the system clipboard and reads them back through the clipboard_plugin method
 * channel, as the app would. The fixture joins a plugin on the host side of a link to a channel on
 * the app side, and call() waits for each answer. Test pictures are encoded in memory, so the
 * cases control their format, size and transparency. The clipboard is shared by the whole process,
 * so it is cleared before each test.
 */
#include "host/paste_clipboard_plugin.h"
#include "platform/channels/messenger_link.h"
#include "platform/channels/method_channel.h"
#include "support/async.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::await;

namespace {

// Encodes into memory through a buffer. The format must be named because a buffer has no file
// suffix to tell it from.
QByteArray encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// 4 x 2: the left half fully transparent, the right half opaque red.
QImage halfTransparent()
{
    // The format needs an alpha channel, or the transparent fill would be lost.
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 2; ++y) {
        image.setPixelColor(2, y, Qt::red);
        image.setPixelColor(3, y, Qt::red);
    }
    return image;
}

class PasteClipboardPluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PasteClipboardPlugin::registerOn(m_link.hostSide());
        QGuiApplication::clipboard()->clear();
    }

    MethodResult call(const QString &method, const QVariant &arguments = {})
    {
        return await(m_channel.invokeMethod(method, arguments));
    }

    // Declared before the channel, which keeps the address of its app side; members are destroyed
    // in reverse order, so the link outlives the channel.
    MessengerLink m_link;
    MethodChannel m_channel{QStringLiteral("clipboard_plugin"), &m_link.appSide()};
};

} // namespace

TEST_F(PasteClipboardPluginTest, ReadsNothingButAPicture)
{
    // The first pass finds an empty clipboard, the second one that holds only text; both get the
    // same error.
    for (const bool withText : {false, true}) {
        if (withText)
            QGuiApplication::clipboard()->setText(QStringLiteral("chỉ có chữ"));
        const MethodResult r = call(QStringLiteral("getImageFromClipboard"));
        ASSERT_TRUE(r.isError());
        EXPECT_EQ(r.errorCode, "ClipboardError");
        EXPECT_EQ(r.errorMessage, "No image found or failed to convert to PNG.");
    }
}

TEST_F(PasteClipboardPluginTest, ImagesGoOverWhiteAndComeBackAsPng)
{
    // The size differs from the 4 x 2 picture of the first case, so a picture left over from that
    // case would fail the size check.
    QImage photo(6, 3, QImage::Format_RGB32);
    photo.fill(QColor(0, 0, 200));
    const struct
    {
        const char *name;
        QByteArray bytes;
        QSize size;
        QColor left;
    } cases[] = {
        {"PNG with transparency", encode(halfTransparent(), "PNG"), {4, 2}, Qt::white},
        {"JPEG", encode(photo, "JPEG"), {6, 3}, QColor(0, 0, 200)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(call(QStringLiteral("setImageToClipboard"),
                         QVariantMap{{QStringLiteral("pngData"), c.bytes}})
                        .isSuccess());
        const MethodResult r = call(QStringLiteral("getImageFromClipboard"));
        ASSERT_TRUE(r.isSuccess());
        ASSERT_EQ(r.value.typeId(), QMetaType::QByteArray);
        const QByteArray png = r.value.toByteArray();
        // The JPEG case must also come back with the PNG signature, since the answer is PNG
        // whatever format went in.
        ASSERT_TRUE(png.startsWith("\x89PNG"));
        const QImage back = QImage::fromData(png, "PNG");
        EXPECT_EQ(back.size(), c.size);
        const QColor left = back.pixelColor(0, 0);
        // The pixel read was fully transparent in the first case; it must now be opaque, and white
        // from the background.
        EXPECT_EQ(left.alpha(), 255);
        // JPEG is lossy, so each channel may be off by 8: a blue of 200 passes from 192 to 208.
        EXPECT_NEAR(left.red(), c.left.red(), 8);
        EXPECT_NEAR(left.green(), c.left.green(), 8);
        EXPECT_NEAR(left.blue(), c.left.blue(), 8);
    }
}

TEST_F(PasteClipboardPluginTest, BadArgumentsAreAnsweredWithTheirErrors)
{
    // A good picture goes in first, so the check at the end can tell whether a failed call
    // replaced or cleared it.
    const QByteArray png = encode(halfTransparent(), "PNG");
    ASSERT_TRUE(
        call(QStringLiteral("setImageToClipboard"), QVariantMap{{"pngData", png}}).isSuccess());
    // The expected code depends on how far the argument gets: not a map, then no pngData key, then
    // a value that is not bytes or is empty, and last bytes that do not decode as an image.
    const struct
    {
        const char *name;
        QVariant arguments;
        const char *code;
        const char *message;
    } cases[] = {
        {"no argument", QVariant(), "BadArguments", "Arguments must be a map."},
        {"a text", QStringLiteral("pngData"), "BadArguments", "Arguments must be a map."},
        {"a list", QVariantList{png}, "BadArguments", "Arguments must be a map."},
        {"key in another case", QVariantMap{{"pngdata", png}}, "BadArguments",
         "pngData not found."},
        {"text under pngData", QVariantMap{{"pngData", "abc"}}, "BadImage", "Invalid PNG bytes."},
        {"no bytes", QVariantMap{{"pngData", QByteArray()}}, "BadImage", "Invalid PNG bytes."},
        {"bytes that are no image", QVariantMap{{"pngData", QByteArray("not an image")}},
         "ClipboardError", "Failed to write image to clipboard."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const MethodResult r = call(QStringLiteral("setImageToClipboard"), c.arguments);
        ASSERT_TRUE(r.isError());
        EXPECT_EQ(r.errorCode, c.code);
        EXPECT_EQ(r.errorMessage, c.message);
        EXPECT_FALSE(r.errorDetails.isValid());
    }
    const QImage still =
        QImage::fromData(call(QStringLiteral("getImageFromClipboard")).value.toByteArray());
    EXPECT_EQ(still.size(), QSize(4, 2)) << "failed calls leave the clipboard as it was";

    // An unknown method is answered as not implemented, not as an error.
    EXPECT_TRUE(call(QStringLiteral("pasteFiles")).isNotImplemented());
}
