/*
 * Sends values through the standard method codec and calls through a linked pair of messenger
 * ends. The codec tests encode and decode a value and expect the same one back, or feed in damaged
 * bytes and expect ChannelCodecError. In the channel tests the app side invokes a method, a
 * coroutine handler on the host side answers, and awaiting the result lets the event loop deliver
 * both.
 */
#include "platform/channels/messenger_link.h"
#include "platform/channels/method_channel.h"
#include "platform/channels/standard_method_codec.h"
#include "support/async.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

using namespace zara;
using zara::test::await;

namespace {

QByteArray channelHex(const char *h)
{
    return QByteArray::fromHex(h);
}

} // namespace

TEST(StandardMethodCodec, ValuesSurviveTheRoundTrip)
{
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    const QVariantMap nested{{"pngData", QByteArray("\x89PNG\0\x01", 6)},
                             {"list", QVariantList{1, QString(), QVariant()}},
                             {"inner", QVariantMap{{"k", false}}}};
    // The shifted value, 1 << 40, does not fit in 32 bits, so it covers the wide integer beside
    // the small -7.
    const QVariant cases[] = {
        QVariant(),
        true,
        false,
        -7,
        qlonglong(1) << 40,
        2.5,
        QStringLiteral("Thoát — mở chat"),
        QByteArray(),
        QByteArray("\0\xff", 2),
        QVariantList{},
        nested,
    };
    for (const QVariant &value : cases) {
        // An empty QVariant has no type name to print, so a fixed word takes its place.
        SCOPED_TRACE(value.typeName() ? value.typeName() : "null");
        const QVariant back =
            StandardMethodCodec::decodeValue(StandardMethodCodec::encodeValue(value));
        // The type is compared on its own because QVariant equality converts between number types:
        // an int would equal a long long of the same value.
        EXPECT_EQ(back.typeId(), value.typeId());
        EXPECT_EQ(back, value);
    }
}

TEST(StandardMethodCodec, DamagedMessagesAreRefused)
{
    QByteArray deep;
    for (int i = 0; i < 100; ++i)
        deep += channelHex("0c01000000"); // a list holding one item, a hundred levels down
    // Ends the innermost list with a complete value, so the depth alone is the reason for refusing
    // the message.
    deep += channelHex("00");

    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"unknown kind", channelHex("63")},
        {"truncated integer", channelHex("030100")},
        {"text longer than the message", channelHex("07ff00000041")},
        {"forged list count", channelHex("0cffffff7f00")},
        {"bytes after the value", channelHex("0000")},
        {"map key that is not a text", channelHex("0d01000000030100000000")},
        {"nested too deeply", deep},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(StandardMethodCodec::decodeValue(c.bytes), ChannelCodecError);
    }
    EXPECT_THROW(StandardMethodCodec::decodeMethodCall(channelHex("0000")), ChannelCodecError)
        << "a method name must be a text";
    EXPECT_THROW(StandardMethodCodec::decodeEnvelope(channelHex("05")), ChannelCodecError);
    // A type the codec has no form for must throw when it is encoded, not be dropped silently.
    EXPECT_THROW(StandardMethodCodec::encodeValue(QDate(2024, 1, 1)), ChannelCodecError);
}

TEST(MethodChannel, CallsReachTheOtherEndAndAreAnsweredLater)
{
    MessengerLink link;
    MethodChannel app(QStringLiteral("zara.channel"), &link.appSide());
    int ownSideCalls = 0;
    // Both ends use the same channel name, so this handler would count a call that came back to
    // its own side. The count must still be 0 at the end.
    app.setMethodCallHandler([&](MethodCall) -> QCoro::Task<MethodResult> {
        ++ownSideCalls;
        co_return MethodResult::success();
    });

    QVariant seen;
    bool ran = false;
    {
        // The handler stays registered after the channel object that set it is gone.
        MethodChannel host(QStringLiteral("zara.channel"), &link.hostSide());
        host.setMethodCallHandler([&](MethodCall call) -> QCoro::Task<MethodResult> {
            ran = true;
            if (call.method == QLatin1String("echo")) {
                seen = call.arguments;
                co_return MethodResult::success(call.arguments);
            }
            if (call.method == QLatin1String("fail"))
                co_return MethodResult::error("Code", "Message", QVariantList{1});
            if (call.method == QLatin1String("throw"))
                throw std::runtime_error("handler broke");
            co_return MethodResult::notImplemented();
        });
    }

    auto pending = app.invokeMethod(QStringLiteral("echo"), QVariantMap{{"a", 1}});
    EXPECT_FALSE(ran) << "delivery must wait for the event loop";
    const MethodResult echoed = await(std::move(pending));
    ASSERT_TRUE(echoed.isSuccess());
    EXPECT_EQ(echoed.value, QVariant(QVariantMap{{"a", 1}}));
    EXPECT_EQ(seen, echoed.value);

    const MethodResult failed = await(app.invokeMethod(QStringLiteral("fail")));
    ASSERT_TRUE(failed.isError());
    EXPECT_EQ(failed.errorCode, "Code");
    EXPECT_EQ(failed.errorMessage, "Message");
    EXPECT_EQ(failed.errorDetails, QVariant(QVariantList{1}));

    // An exception in the handler does not cross the channel as an exception: the caller gets an
    // error result with the code "error" and the text of what() as its message.
    const MethodResult thrown = await(app.invokeMethod(QStringLiteral("throw")));
    ASSERT_TRUE(thrown.isError());
    EXPECT_EQ(thrown.errorCode, "error");
    EXPECT_EQ(thrown.errorMessage, "handler broke");

    EXPECT_TRUE(await(app.invokeMethod(QStringLiteral("hideMainWindow"))).isNotImplemented());
    EXPECT_EQ(ownSideCalls, 0);
}

// Covers three ways of having no listener: no handler was set yet, the handler was replaced by an
// empty one, and the link itself is gone. The successful call in between shows that the same
// channel does answer once a handler is set.
TEST(MethodChannel, NobodyListeningAnswersNotImplemented)
{
    MessengerLink link;
    MethodChannel app(QStringLiteral("clipboard_plugin"), &link.appSide());
    EXPECT_TRUE(
        await(app.invokeMethod(QStringLiteral("getImageFromClipboard"))).isNotImplemented());

    MethodChannel host(QStringLiteral("clipboard_plugin"), &link.hostSide());
    host.setMethodCallHandler(
        [](MethodCall) -> QCoro::Task<MethodResult> { co_return MethodResult::success(); });
    EXPECT_TRUE(await(app.invokeMethod(QStringLiteral("x"))).isSuccess());
    host.setMethodCallHandler({});
    EXPECT_TRUE(await(app.invokeMethod(QStringLiteral("x"))).isNotImplemented());

    auto gone = std::make_unique<MessengerLink>();
    MethodChannel orphan(QStringLiteral("c"), &gone->appSide());
    // The channel now outlives the link it was built on, and a call must still end with an answer
    // instead of reaching into the destroyed side.
    gone.reset();
    EXPECT_TRUE(await(orphan.invokeMethod(QStringLiteral("x"))).isNotImplemented());
}
