/*
 * Checks the audio player widget without real playback, by making the player port hand out fakes.
 * A widget takes its fake while it is being constructed; a test then clicks or scrolls and reads
 * the commands in the fake's calls, or moves the fake and reads the label, progress and middle
 * button. The factory is shared by the whole process, so FakePlayers has to be created before the
 * first widget and outlive the last one.
 */
#include "fake_media_player.h"
#include "support/async.h"
#include "ui/buttons/tap_feedback_widget.h"
#include "ui/media/audio_stop_bus.h"
#include "ui/media/my_audio_player.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zara;
using zara::test::FakeMediaPlayer;
using zara::test::unitSx;
using zara::test::unitSy;

namespace {

// Installs a factory of fakes and keeps the ones it made.
struct FakePlayers
{
    // These pointers own nothing: each fake belongs to whoever received it from the factory. They
    // stand in order of creation, so index 0 is the player of the first widget built.
    QList<FakeMediaPlayer *> made;
    FakePlayers()
    {
        MediaPlayerPort::setFactory([this] {
            auto player = std::make_unique<FakeMediaPlayer>();
            made << player.get();
            return player;
        });
    }
    // The factory captures this, so it has to be replaced before the object is gone.
    ~FakePlayers() { MediaPlayerPort::setFactory({}); }
};

} // namespace

TEST(MyAudioPlayer, TimeTextAndProgressTables)
{
    struct Case
    {
        qint64 positionMs;
        qint64 callTime;
        const char *text;
    };
    // Below one full second the label shows the call time: 999 ms of 75 s reads 01:15. From then
    // on it shows the position in whole seconds, so 3500 ms reads 00:03.
    const Case cases[] = {
        {0, 75, "01:15"},          {0, 3725, "02:05"},       {999, 75, "01:15"},
        {3500, 75, "00:03"},       {3665000, 75, "1:01:05"}, {59000, 0, "00:59"},
        {36000000, 0, "10:00:00"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MyAudioPlayer::timeText(c.positionMs, c.callTime), c.text) << c.positionMs;
    // A call time of 0 gives a tiny fixed value instead of a division by zero.
    EXPECT_DOUBLE_EQ(MyAudioPlayer::progress(50000, 0), 0.0001);
    EXPECT_DOUBLE_EQ(MyAudioPlayer::progress(30500, 60), 0.5) << "whole seconds";
}

TEST(MyAudioPlayer, SeeksFiveSecondsAndFollowsThePlayer)
{
    FakePlayers players;
    int onPlay = 0;
    MyAudioPlayer view(unitSy(), unitSx(), "https://h/rec.mp3", {75, 100}, [&] { ++onPlay; });
    view.resize(360, 120);
    view.show();
    FakeMediaPlayer *p = players.made.at(0);
    EXPECT_EQ(view.timeLabel()->text(), "01:15");
    EXPECT_EQ(view.middleLook(), "play");

    struct Seek
    {
        qint64 at;
        bool back;
        const char *call;
    };
    // The position is cut to whole seconds before the five are added or taken off: 12700 ms
    // becomes 12 s and then 17000, not 17700. From 4900 ms the result would be -1 s and is held at
    // 0.
    const Seek seeks[] = {{4900, true, "seek 0"},
                          {12300, true, "seek 7000"},
                          {12700, false, "seek 17000"},
                          {0, true, "seek 0"}};
    for (const Seek &s : seeks) {
        p->pos = s.at;
        p->calls.clear();
        test::click(s.back ? view.backButton() : view.forwardButton());
        EXPECT_EQ(p->calls, QStringList{s.call}) << s.at;
    }

    p->calls.clear();
    test::click(view.middleButton());
    EXPECT_EQ(onPlay, 1);
    EXPECT_EQ(p->calls, (QStringList{"source https://h/rec.mp3", "play"}));
    EXPECT_EQ(view.middleLook(), "pause");
    // The two lengths have different uses: the label first showed 75 s as 01:15, while progress
    // divides by the other one, 50 / 100 = 0.5.
    p->moveTo(50000);
    EXPECT_EQ(view.timeLabel()->text(), "00:50");
    EXPECT_DOUBLE_EQ(view.shownProgress(), 0.5);
    p->report(MediaPlayerPort::State::completed);
    EXPECT_EQ(view.middleLook(), "replay");
    p->calls.clear();
    test::click(view.middleButton());
    EXPECT_EQ(p->calls, (QStringList{"source https://h/rec.mp3", "play"}))
        << "the source again on every start";
}

TEST(MyAudioPlayer, OneRecordingAtATimeAndOffScreenPauses)
{
    FakePlayers players;
    QScrollArea area;
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    auto *first = new MyAudioPlayer(unitSy(), unitSx(), "https://h/1.mp3", {10, 10});
    auto *second = new MyAudioPlayer(unitSy(), unitSx(), "https://h/2.mp3", {10, 10});
    column->addWidget(first);
    // The gap is far larger than the viewport's 300 pixels, so the two players are never in view
    // together.
    column->addSpacing(2000);
    column->addWidget(second);
    area.setWidget(list);
    area.setWidgetResizable(true);
    area.resize(400, 300);
    area.show();
    test::spin(10);
    FakeMediaPlayer *a = players.made.at(0);
    FakeMediaPlayer *b = players.made.at(1);

    first->play();
    EXPECT_EQ(a->st, MediaPlayerPort::State::playing);
    // Both logs are emptied so that the checks see just what the second start causes.
    b->calls.clear();
    a->calls.clear();
    second->play();
    EXPECT_EQ(a->calls, QStringList{"pause"}) << "starting the second pauses the first";
    EXPECT_EQ(a->st, MediaPlayerPort::State::paused);
    EXPECT_FALSE(b->calls.contains("pause")) << "the sender ignores its own pulse";

    // Scrolling the playing first one out of view pauses it; scrolling back does not resume.
    first->play();
    a->calls.clear();
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    test::spin(10);
    EXPECT_EQ(a->calls, QStringList{"pause"});
    area.verticalScrollBar()->setValue(0);
    test::spin(10);
    // The log still holds the one pause, so no play was sent on the way back.
    EXPECT_EQ(a->calls, QStringList{"pause"});
}
