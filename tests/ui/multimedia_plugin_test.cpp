/*
 * Checks that the media player, video page, camera sheet and QR scanner open the multimedia
 * plug-in on first use, and that they report a clear failure when it cannot be opened. The player
 * tests read a wave file that is generated on the spot. Whether the plug-in is loaded is state of
 * the whole process, so the plug-in tests run their work in child processes, which answer through
 * their exit code and error output. Nothing a child loads or overrides reaches the parent.
 */
#include "platform/plugins/plugin_library.h"
#include "support/async.h"
#include "ui/camera/camera_sheet.h"
#include "ui/media/multimedia_plugin.h"
#include "ui/media/qt_media_player.h"
#include "ui/media/video_page.h"
#include "ui/qr/qr_code_scanner.h"
#include "ui_test_support.h"

#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// One second of a 440 Hz tone, 8 kHz mono 16-bit PCM, as a wave file.
bool writeTone(const QString &path)
{
    const int rate = 8000;
    QByteArray pcm;
    for (int i = 0; i < rate; ++i) {
        // The peak of 8000 stays well inside the 32767 that a qint16 can hold, so the conversion
        // cannot overflow.
        const qint16 v = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
        pcm.append(reinterpret_cast<const char *>(&v), 2);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // QDataStream writes big-endian unless told otherwise, while a RIFF file needs its numbers
    // little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    // Raw writes keep the tags bare; streaming them with << would put a length in front.
    out.writeRawData("RIFF", 4);
    // The size counts what follows this field: 36 header bytes plus 8000 samples of 2 bytes, so
    // 16036.
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2)
        << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), int(pcm.size()));
    return out.status() == QDataStream::Ok;
}

// The address is on the local machine, so these tests do not depend on an outside server.
const char *const kVideo = "https://127.0.0.1:9/v/clip.mp4";

} // namespace

TEST(QtMediaPlayer, PlaysAGeneratedWaveFile)
{
    // Declared before the player, so the file still exists when the player is destroyed.
    QTemporaryDir dir;
    const QString path = dir.filePath("tone.wav");
    ASSERT_TRUE(writeTone(path));
    QtMediaPlayer player;
    QList<MediaPlayerPort::State> states;
    // Both handlers are connected before the source is set, so that no early signal is missed.
    QObject::connect(&player, &MediaPlayerPort::stateChanged,
                     [&](MediaPlayerPort::State s) { states << s; });
    qint64 reportedLength = 0;
    QObject::connect(&player, &MediaPlayerPort::durationChanged,
                     [&](qint64 ms) { reportedLength = ms; });
    player.setSource(QUrl::fromLocalFile(path));
    ASSERT_TRUE(test::waitUntil([&] { return reportedLength > 0; }, 10000)) << "the file is read";
    // 8000 samples at 8000 a second last 1000 ms; the margin of 50 leaves room for how the backend
    // measures length.
    EXPECT_NEAR(double(player.duration()), 1000, 50);
    EXPECT_EQ(player.duration(), reportedLength);
    player.setVolume(0.25f);
    EXPECT_FLOAT_EQ(player.volume(), 0.25f);
    player.setVolume(3);
    EXPECT_FLOAT_EQ(player.volume(), 1.0f) << "held to full loudness";
    player.play();
    ASSERT_TRUE(test::waitUntil([&] { return !states.isEmpty(); }, 10000));
    // The list has collected since before setSource, so this also proves that loading the file and
    // changing the volume announce no state of their own.
    EXPECT_EQ(states.first(), MediaPlayerPort::State::playing);
    player.stop();
}

// Each first use runs in a process of its own (a death test re-started from the test program),
// so that no earlier test has opened the plug-in.
TEST(MultimediaPlugin, EachFirstUseOpensThePlugin)
{
    // This style starts the program afresh for the child instead of only forking it. A forked
    // child would inherit libraries the parent has already loaded.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case
    {
        const char *use;
        std::function<bool()> works;
    };
    const Case cases[] = {
        {"a player",
         [] {
             QTemporaryDir dir;
             const QString path = dir.filePath("tone.wav");
             if (!writeTone(path))
                 return false;
             QtMediaPlayer player;
             qint64 length = 0;
             QObject::connect(&player, &MediaPlayerPort::durationChanged,
                              [&](qint64 ms) { length = ms; });
             player.setSource(QUrl::fromLocalFile(path));
             return test::waitUntil([&] { return length > 0; }, 10000);
         }},
        {"the video page",
         [] {
             // Only the state right after construction is checked, so the video itself need not be
             // reachable.
             Video page(unitSy(), QString::fromLatin1(kVideo));
             return page.player() && page.failureText().isEmpty();
         }},
        {"the camera sheet",
         [] {
             // No result is read from the sheet; the case rests on the check below that the
             // library was loaded.
             Camera camera(unitSy(), unitSx());
             test::spin(10);
             return true;
         }},
        {"the QR scanner's camera",
         [] {
             QrCodeScanner scanner({.detected = [](const QString &) {}, .useCamera = true});
             return true;
         }},
    };
    // The processes share one media registry, made by the first, instead of each scanning the
    // system's media libraries again in a home of its own.
    QTemporaryDir registry;
    qputenv("GST_REGISTRY", registry.filePath("registry.bin").toLocal8Bit());
    for (const Case &c : cases) {
        // The exit code is 0 only if the library was closed before, the use worked and the library
        // is open afterwards. The first reading must therefore come before works(). _Exit ends the
        // child without running static destructors, so shutdown cannot alter the result.
        EXPECT_EXIT(
            {
                const bool before = MultimediaPlugin::library().isLoaded();
                const bool works = c.works();
                std::_Exit(!before && works && MultimediaPlugin::library().isLoaded() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << c.use;
    }
    // Later tests in this process must not see a path whose folder is deleted when this test ends.
    qunsetenv("GST_REGISTRY");
}

TEST(MultimediaPlugin, WithoutThePluginPlayersAndCamerasFailClearly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The search folder is pointed at an empty directory before anything uses the plug-in, so
    // opening it must fail. Each step is joined to ok with &&, so the first failure skips the
    // remaining waits. The final text has to appear somewhere in the child's error output.
    EXPECT_EXIT(
        {
            QTemporaryDir dir;
            PluginLibrary::overrideFolders(QStringList{dir.path()});
            const QString reason = QStringLiteral("The media player is not available");
            // A player says why and reports its source as an error.
            QtMediaPlayer player;
            QStringList errors;
            QObject::connect(&player, &MediaPlayerPort::errorOccurred,
                             [&](const QString &e) { errors << e; });
            player.setSource(QUrl(QString::fromLatin1(kVideo)));
            player.play();
            bool ok = player.unavailableReason() == reason &&
                      test::waitUntil([&] { return !errors.isEmpty(); }, 2000) &&
                      errors == QStringList{reason} && player.position() == 0;
            // The video page shows its failure instead of the video.
            Video page(unitSy(), QString::fromLatin1(kVideo));
            ok = ok && !page.player() && page.failureText().endsWith(": " + reason);
            // The camera sheet finds no camera; the QR scanner has none.
            Camera camera(unitSy(), unitSx());
            ok = ok && test::waitUntil([&] { return camera.noCamera(); }, 2000);
            QrCodeScanner scanner({.detected = [](const QString &) {}, .useCamera = true});
            ok = ok && !scanner.hasCamera() && !MultimediaPlugin::library().error().isEmpty();
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "Cannot open zara_multimedia");
}
