/*
 * Tests the video page from the address it is given to the bytes it saves, using a fake player, a
 * scripted save dialog and a local test server. The stage installs a player factory before it
 * builds the page, then pushes the page on a navigator that toasts are bound to. The fake player
 * writes the commands it receives to a shared call log, and the tests feed positions and states
 * back through it to see the controls follow. Downloads run asynchronously, so the tests wait for
 * them to end and then read the outcome from the toast and the folder.
 */
#include "fake_media_player.h"
#include "image_test_support.h"
#include "sheet_test_stage.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/media/video_controls.h"
#include "ui/media/video_page.h"
#include "ui/navigation/page_route.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/toast/my_toast.h"
#include "ui_test_support.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::FakeMediaPlayer;
using zara::test::unitSy;

namespace {

// Stands in for the system file dialogs: it answers save requests with a preset path and offers
// nothing to open.
class VideoSaveDialog final : public FileDialogPort
{
public:
    // While this is unset, a save request gets no path back.
    std::optional<QString> answer;
    QStringList asked;
    QStringList openImages(QWidget *, const QString &, const QStringList &) override { return {}; }
    bool canOpenFiles() const override { return false; }
    std::optional<QStringList> openFiles(QWidget *, const QStringList &) override { return {}; }
    std::optional<QString> saveFile(QWidget *, const QString &title, const QString &name) override
    {
        // Title and suggested name are joined in one entry, so a test can compare both at once.
        asked << title + " | " + name;
        return answer;
    }
};

// A video page pushed on a navigator, its player a silent fake, toasts bound.
struct VideoStage
{
    // The fake player holds a pointer to this log. Declared first, it outlives the stage that
    // carries the page.
    QStringList calls;
    test::SheetStage stage;
    VideoSaveDialog dialog;
    Video *page = nullptr;
    // Does not own the player, and stays null until the factory has run.
    FakeMediaPlayer *player = nullptr;

    explicit VideoStage(const QString &url, QLocale::Language language = QLocale::Vietnamese)
        : stage(language)
    {
        // Must be installed before the page is built, since the page gets its player from this
        // factory.
        MediaPlayerPort::setFactory([this] {
            auto made = std::make_unique<FakeMediaPlayer>(MediaPlayerPort::State::playing, &calls);
            // The plain pointer is taken before ownership passes to the caller, so that tests can
            // still drive the player.
            player = made.get();
            return made;
        });
        MyToast::create(stage.navigator);
        page = new Video(unitSy(), url);
        page->setFileDialogs(&dialog);
        stage.navigator->push(new PageRoute(page));
        test::spin(10);
    }
    // Toasts are released while the navigator is still alive. The factory is static and captures
    // this stage, so leaving it installed would keep a dangling pointer for the next test.
    ~VideoStage()
    {
        MyToast::reset();
        MediaPlayerPort::setFactory({});
    }

    // Gives an empty string when no toast is shown.
    QString toast() const
    {
        QWidget *t = MyToast::current();
        auto *label = t ? t->findChild<QLabel *>(QStringLiteral("toastText")) : nullptr;
        return label ? label->text() : QString();
    }
    // True means that the download ended within 15 s, not that it succeeded; the toast tells
    // which.
    bool download()
    {
        page->downloadVideo();
        return test::waitUntil([&] { return !page->isDownloading(); }, 15000);
    }
};

} // namespace

TEST(Video, UnusableAddressesShowTheFailureInsteadOfTheVideo)
{
    // A scheme that is not accepted, an address without a scheme and an empty one. The page makes
    // no player and no download button for them.
    const char *addresses[] = {"ftp://h/v.mp4", "h.vn/v.mp4", ""};
    for (const char *address : addresses) {
        VideoStage v(QString::fromLatin1(address), QLocale::English);
        EXPECT_EQ(v.page->failureText(), QStringLiteral("Failure: Invalid URL: ") + address);
        EXPECT_EQ(v.page->downloadButton(), nullptr);
        EXPECT_EQ(v.page->player(), nullptr);
    }
    // In the default Vietnamese the prefix is translated, while the rest of the message stays in
    // English.
    VideoStage vi("ftp://h/v.mp4");
    EXPECT_EQ(vi.page->failureText(), "Thất bại: Invalid URL: ftp://h/v.mp4");
}

TEST(Video, DownloadStreamsBesideTheChoiceAndRenamesOnCollision)
{
    test::PictureServer server;
    const QByteArray body(256 * 1024, 'v');
    server.backend.on("GET", "/v/clip.MOV", test::FakeResponse::text(body, 200, "video/quicktime"));
    QTemporaryDir folder;
    VideoStage v(server.backend.url("/v/clip.MOV"));
    EXPECT_EQ(v.calls.first(), "source " + server.backend.url("/v/clip.MOV"));
    EXPECT_TRUE(v.page->failureText().isEmpty());

    // The answer has no extension, so the file found below shows that ".mp4" was added.
    v.dialog.answer = folder.filePath("clip");
    ASSERT_TRUE(v.download());
    // The address ends in ".MOV", yet the name offered to the person ends in ".mp4".
    EXPECT_EQ(v.dialog.asked, QStringList{"Save Video | clip.mp4"});
    QFile saved(folder.filePath("clip.mp4"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), body);
    EXPECT_EQ(v.toast(), "Thành công");

    // The same answer again, now that clip.mp4 exists. The second copy must get 13 digits in its
    // name instead of replacing the first.
    ASSERT_TRUE(v.download());
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 2) << files.join(", ").toStdString();
    EXPECT_TRUE(files.filter(QRegularExpression("^clip_\\d{13}\\.mp4$")).size() == 1)
        << files.join(", ").toStdString();

    // 404: the failure toast, nothing written, no partial file left.
    MyToast::reset();
    // The fresh binding removes the success toast, which would otherwise still be showing while
    // the failure waited behind it.
    MyToast::create(v.stage.navigator);
    Video *missing = new Video(unitSy(), server.backend.url("/v/gone.mp4"));
    missing->setFileDialogs(&v.dialog);
    v.stage.navigator->push(new PageRoute(missing));
    // A separate folder, because the first already holds two files and could not show that nothing
    // was written.
    QTemporaryDir empty;
    v.dialog.answer = empty.filePath("gone.mp4");
    // Called directly because the helper of the stage acts on its first page.
    missing->downloadVideo();
    ASSERT_TRUE(test::waitUntil([&] { return !missing->isDownloading(); }, 15000));
    EXPECT_EQ(v.toast(), "Thất bại: Exception: Network error: 404");
    EXPECT_TRUE(QDir(empty.path()).isEmpty());
}

TEST(Video, EscapeStopsAndCloses)
{
    VideoStage v("https://h.vn/v/a.mp4");
    // The first page of the stage and the video page above it.
    EXPECT_EQ(v.stage.routeCount(), 2);
    v.calls.clear();
    test::keyClick(v.page, Qt::Key_Escape);
    test::spin(10);
    EXPECT_TRUE(v.calls.contains("stop"));
    EXPECT_EQ(v.stage.routeCount(), 1);
}

TEST(Video, ControlsFollowThePlayerAndSeekPlayAndSetTheVolume)
{
    struct Case
    {
        qint64 ms;
        const char *text;
    };
    // Parts of a second are cut off, not rounded, so 3599999 ms is still 59:59. Hours appear from
    // 3600000 ms and are not padded. 36125000 ms is 10 hours and 125 seconds, giving 10:02:05, and
    // a negative time counts as zero.
    const Case times[] = {{0, "00:00"},       {999, "00:00"},       {65000, "01:05"},
                          {3599999, "59:59"}, {3600000, "1:00:00"}, {36125000, "10:02:05"},
                          {-20, "00:00"}};
    for (const Case &c : times)
        EXPECT_EQ(VideoControls::timeText(c.ms), c.text) << c.ms;

    VideoStage v("https://h.vn/v/a.mp4");
    v.stage.window.resize(640, 480);
    // Lets the layout follow the new window size before positions are compared.
    test::spin(5);
    VideoControls *bar = v.page->controls();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry().bottom(), v.page->rect().bottom()) << "along the bottom";
    EXPECT_EQ(bar->timeLabel()->text(), "00:00 / 00:00");

    v.player->lengthIs(83000);
    v.player->moveTo(5400);
    EXPECT_EQ(bar->timeLabel()->text(), "00:05 / 01:23");
    // The bar counts in milliseconds, so its values match the player's positions without scaling.
    EXPECT_EQ(bar->seekBar()->maximum(), 83000);
    EXPECT_EQ(bar->seekBar()->value(), 5400);
    // The look names what a press would do, not the present state: a playing video shows "pause".
    EXPECT_EQ(bar->playLook(), "pause");

    // A press at the middle of the seek bar shows the place; letting go seeks there once.
    QSlider *seek = bar->seekBar();
    v.calls.clear();
    const QPoint middle(seek->width() / 2, seek->height() / 2);
    test::sendMouse(seek, QEvent::MouseButtonPress, middle);
    // The new position must not pull the knob away from where it is held.
    v.player->moveTo(6000); // playback goes on while the knob is held
    // Half of 83000 ms is 41500. The tolerance allows for a pixel standing for many milliseconds,
    // and still keeps the time label in the forties.
    EXPECT_NEAR(seek->value(), 41500, 1000);
    EXPECT_TRUE(bar->timeLabel()->text().startsWith("00:4"))
        << bar->timeLabel()->text().toStdString();
    // Holding the knob previews the place but sends the player nothing.
    EXPECT_TRUE(v.calls.isEmpty()) << v.calls.join(", ").toStdString();
    test::sendMouse(seek, QEvent::MouseButtonRelease, middle);
    ASSERT_EQ(v.calls.size(), 1) << v.calls.join(", ").toStdString();
    // The log entry is a word and a number, and the part after the space is the target in
    // milliseconds.
    EXPECT_NEAR(v.calls[0].section(' ', 1).toLongLong(), 41500, 1000);

    // Play and pause, replay once finished.
    v.calls.clear();
    test::click(bar->playButton());
    EXPECT_EQ(v.calls, QStringList{"pause"});
    EXPECT_EQ(bar->playLook(), "play");
    v.player->report(MediaPlayerPort::State::completed);
    EXPECT_EQ(bar->playLook(), "replay");
    v.calls.clear();
    test::click(bar->playButton());
    // The order matters: a finished video has to go back to the start before it plays.
    EXPECT_EQ(v.calls, (QStringList{"seek 0", "play"}));

    // Mute and back to the loudness before.
    bar->volumeBar()->setValue(40);
    // The bar runs in percent and the player from 0 to 1, so 40 becomes 0.4.
    EXPECT_FLOAT_EQ(v.player->loudness, 0.4f);
    test::click(bar->muteButton());
    EXPECT_FLOAT_EQ(v.player->loudness, 0.0f);
    // The second press must bring back 0.4 rather than full volume.
    test::click(bar->muteButton());
    EXPECT_FLOAT_EQ(v.player->loudness, 0.4f);
}

TEST(Video, FullScreenTogglesTheWindowAndClosingRestoresIt)
{
    VideoStage v("https://h.vn/v/a.mp4");
    QWidget *window = v.page->window();
    ASSERT_FALSE(window->isFullScreen());
    test::click(v.page->controls()->fullScreenButton());
    EXPECT_TRUE(window->isFullScreen());
    test::click(v.page->controls()->fullScreenButton());
    EXPECT_FALSE(window->isFullScreen());
    // Made full screen from elsewhere (a window manager key): the switch shows the way back.
    window->setWindowState(Qt::WindowFullScreen);
    // The switch must follow the window itself, since its own button was not used here.
    EXPECT_EQ(v.page->controls()->fullScreenLook(), "exit");
    window->setWindowState(Qt::WindowNoState);
    EXPECT_EQ(v.page->controls()->fullScreenLook(), "enter");

    test::click(v.page->controls()->fullScreenButton());
    ASSERT_TRUE(window->isFullScreen());
    // One Escape both closes the page and leaves full screen; it does not take a second press.
    test::keyClick(v.page, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return v.stage.routeCount() == 1; }, 5000));
    // Waited for separately, because the window may change back after the route has gone.
    ASSERT_TRUE(test::waitUntil([&] { return !window->isFullScreen(); }, 5000))
        << "the page gave the window back as it found it";
}
