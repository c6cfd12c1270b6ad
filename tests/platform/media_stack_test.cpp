// The media plug-in as the shell reaches it: the first call's media opens it (each case runs in a
// process of its own, a death test re-started from the test program, so nothing has opened it
// before), and without it a call's media and still pictures fail clearly instead of crashing.
#include "platform/media/media_stack.h"
#include "platform/plugins/plugin_library.h"
#include "support/async.h"

#include <QTemporaryDir>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace zara;

TEST(MediaStackPlugin, TheFirstCallOpensThePluginAndItsMediaMakesAnOffer)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            qputenv("ZARA_AUDIO_DEVICES", "test");
            qputenv("ZARA_ICE_ADDRESSES", "127.0.0.1");
            const bool before = MediaStackPlugin::library().isLoaded();
            std::unique_ptr<SipMediaSession> session = MediaStackPlugin::callSessions()();
            const bool loaded = MediaStackPlugin::library().isLoaded();
            const QByteArray sdp = test::await(session->createOffer(SipMediaDirection::sendrecv));
            session->close();
            std::_Exit(!before && loaded && sdp.contains("m=audio") ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(MediaStackPlugin, WithoutThePluginACallsMediaAndStillPicturesFailClearly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            QTemporaryDir empty;
            PluginLibrary::overrideFolders(QStringList{empty.path()});
            std::unique_ptr<SipMediaSession> session = MediaStackPlugin::callSessions()();
            std::string reason;
            try {
                test::await(session->createOffer(SipMediaDirection::sendrecv));
            } catch (const std::exception &error) {
                reason = error.what();
            }
            FrameRequest request;
            request.video = empty.filePath(QStringLiteral("clip.mp4"));
            const auto picture = test::await(MediaStackPlugin::frameExtractor()->extract(request));
            const bool ok = reason.find("media cannot start") != std::string::npos && !picture &&
                            !MediaStackPlugin::library().isLoaded();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Cannot open zara_media");
}
