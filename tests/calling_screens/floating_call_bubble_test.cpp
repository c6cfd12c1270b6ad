// The floating call bubble: what its ring reads for each call, its timer, the tap, and a
// picture of it over a content area (<build>/tests/ui_screenshots/floating_call_bubble.png).
#include "calling/screens/floating_call_bubble.h"
#include "calling/session/call_session_bloc.h"
#include "calling/session/current_call_bloc.h"
#include "calling/session/stop_watch_timer.h"
#include "platform/fake_sip_transport.h"
#include "platform/localization/localization_scope.h"
#include "platform/sip/sip_ua_call.h"
#include "platform/sip/sip_user_agent.h"
#include "platform/sip/sip_user_agent_listener.h"
#include "support/async.h"
#include "support/call_recorder.h"
#include "support/fake_media_session.h"
#include "support/screenshots.h"
#include "support/sip_test_calls.h"
#include "ui/text/plain_label.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QtMath>
#include <cmath>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;

namespace {

// Sends the press and the release straight to the widget, without hit testing, so the tap arrives
// even where the bubble's centre lies outside its parent. The release names the left button as the
// one that changed but lists no button as still held, as a real release does. Both events are
// handled before the function returns, so a caller can check the outcome at once.
void bubbleTap(QWidget &widget)
{
    const QPointF at = widget.rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, {});
    QCoreApplication::sendEvent(&widget, &press);
    QCoreApplication::sendEvent(&widget, &release);
}

// The bed supplies the fake transport, the agent and the call recorder. As a base class it is
// built before the members below and destroyed after them, so the bubble and the blocs never
// outlive the agent whose calls they hold.
class FloatingCallBubbleTest : public ::testing::Test, protected SipAgentBed
{
protected:
    // The two lambdas read the flags when they are called, not now, so a test can change the
    // account's path or the native direction between loads without building a new bubble.
    FloatingCallBubbleTest()
    {
        home.resize(500, 700);
        bubble.setWebSocketPath([this] { return wss; });
        bubble.setNativeIncoming([this] { return nativeIncoming; });
        // An EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(transport && transport->isOpen());
    }

    // An incoming call from "Lan" (it has a display name), or an outgoing one.
    std::shared_ptr<SipUaCall> webSocketCall(bool incoming)
    {
        // Drops the call recorded earlier, so that a later look at recorder.call cannot find one
        // from a previous case.
        recorder.call.reset();
        if (!incoming)
            return agent.call(QStringLiteral("0912345678"));
        // The check after this is not an ASSERT because the function returns a value; a call that
        // failed to arrive is reported here and handed on as null.
        auto call = ring("bubble", "0912345678", "Lan");
        EXPECT_NE(call, nullptr);
        return call;
    }

    // Replaces the whole loaded state, so whatever is passed as null or nullopt is gone from the
    // current call afterwards. Left without a timer, the ring goes back to its status text. The
    // short spin gives the bloc's listeners the chance to run before the test reads the bubble.
    void load(std::shared_ptr<SipUaCall> call, std::optional<SipCall> sip,
              std::shared_ptr<StopWatchTimer> timer = nullptr)
    {
        bloc.add(CurrentCallLoad{std::move(call), std::move(sip), std::move(timer)});
        spin(5);
    }

    bool wss = true;
    bool nativeIncoming = false;
    // The clock of the stop-watches a test hands the current call; the call's state machine
    // reads it once more when it goes.
    qint64 now = 0;
    // Declaration order matters from here on: members are destroyed in reverse, so the bubble goes
    // first, then the session, the home widget and the bloc they refer to, and the clock above
    // goes last.
    CurrentCallBloc bloc;
    QWidget home;
    CallSessionBloc session{bloc, {}};
    // A child of home that is also a member. Being declared after home, it is destroyed first and
    // leaves home's list of children; the other way round, home would try to delete an object it
    // did not allocate.
    FloatingCallBubble bubble{bloc, session, &home};
};

TEST_F(FloatingCallBubbleTest, noCurrentCallShowsNoBubble)
{
    // A child of a hidden parent is never visible, so without showing home the next check would
    // pass whatever the bubble does.
    home.show();
    EXPECT_FALSE(bubble.isVisible());
    EXPECT_EQ(bubble.ringText(), QString());
}

// The rows show what decides the text: failed and ended states come first, then the direction,
// then the number. A failed incoming call reads as rejected, while a failed outgoing one reads as
// ended.
TEST_F(FloatingCallBubbleTest, statusTextFollowsTheCallOfTheAccountsPath)
{
    struct Case
    {
        const char *name;
        bool wss;
        std::optional<CallSipState> nativeState; // a native call with this state
        bool webSocketIncoming;                  // a WebSocket call (when no native state)
        bool nativeIncoming;
        // Absent and empty are separate rows because both must give the text without a number.
        std::optional<QString> number;
        bool vietnamese;
        QString expected;
    };
    const Case cases[] = {
        {"native outgoing with number", false, CallSipState::progress, false, false,
         QStringLiteral("0912"), false, QStringLiteral("Calling 0912...")},
        {"native outgoing without number", false, CallSipState::progress, false, false,
         std::nullopt, false, QStringLiteral("Calling...")},
        {"native outgoing, empty number, Vietnamese", false, CallSipState::connecting, false, false,
         QString(), true, QStringLiteral("Đang gọi...")},
        {"native failed incoming", false, CallSipState::failed, false, true, std::nullopt, false,
         QStringLiteral("Rejected")},
        {"native failed outgoing", false, CallSipState::failed, false, false, std::nullopt, true,
         QStringLiteral("Đã kết thúc")},
        {"native ended", false, CallSipState::ended, false, true, std::nullopt, false,
         QStringLiteral("End call")},
        {"native incoming, Vietnamese", false, CallSipState::progress, false, true, std::nullopt,
         true, QStringLiteral("Đang gọi đến...")},
        {"WebSocket incoming with display name", true, std::nullopt, true, false, std::nullopt,
         false, QStringLiteral("Incoming call...")},
        {"WebSocket outgoing", true, std::nullopt, false, false, QStringLiteral("0912345678"),
         false, QStringLiteral("Calling 0912345678...")},
        {"WebSocket account but only a native call", true, CallSipState::ended, false, false,
         std::nullopt, false, QStringLiteral("End call")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        wss = c.wss;
        // The number in the text comes from the session. The native call loaded below carries 0912
        // in each row, yet the row with nullopt here expects a plain "Calling...".
        session.add(CallSessionDialled{std::nullopt, c.number});
        // Matters for native calls, whose direction is asked through this flag. The incoming
        // WebSocket row leaves it false and still reads as incoming, since that call knows its own
        // direction.
        nativeIncoming = c.nativeIncoming;
        LocalizationScope::install(
            &home, QLocale(c.vietnamese ? QLocale::Vietnamese : QLocale::English), {});
        // A row loads one path's call and leaves the other empty. In the last row the account is
        // on the WebSocket path but just a native call exists, and its ended state is what the
        // ring must show.
        if (c.nativeState)
            load(nullptr, SipCall{QStringLiteral("0912"), QString(), *c.nativeState});
        else
            load(webSocketCall(c.webSocketIncoming), std::nullopt);
        EXPECT_EQ(bubble.ringText(), c.expected);
        bloc.add(CurrentCallReset{});
        spin(5);
    }
    // No call of either path in the loaded state.
    load(nullptr, std::nullopt);
    // Depends on what the last row left behind: English, no number and not incoming. A new last
    // row with other values would change this text.
    EXPECT_EQ(bubble.ringText(), QStringLiteral("Calling..."));
}

TEST_F(FloatingCallBubbleTest, timerReplacesTheStatusAndCountsInMinutesAndSeconds)
{
    const auto call = webSocketCall(true);
    load(call, std::nullopt);
    EXPECT_EQ(bubble.ringText(), QStringLiteral("Incoming call..."));
    // The clock is the fixture's member, not a local, because the bloc keeps the watch beyond the
    // end of this test body.
    auto watch = std::make_shared<StopWatchTimer>([&] { return now; });
    load(call, std::nullopt, watch);
    EXPECT_EQ(bubble.ringText(), QStringLiteral("00:00"));
    now = 1000;
    // Moving the clock does not change the text by itself; the tick makes the watch read it. 65000
    // ms, for example, is 65 seconds and shows as 01:05.
    watch->tick();
    EXPECT_EQ(bubble.ringText(), QStringLiteral("00:01"));
    now = 65000;
    watch->tick();
    EXPECT_EQ(bubble.ringText(), QStringLiteral("01:05"));
    // 3665 seconds. Minutes run on past 59 instead of turning into hours, so this reads 61:05 and
    // not 1:01:05.
    now = (61 * 60 + 5) * 1000;
    watch->tick();
    EXPECT_EQ(bubble.ringText(), QStringLiteral("61:05"));
}

TEST_F(FloatingCallBubbleTest, tapAsksForTheScreenOfWhicheverCallExists)
{
    home.show();
    CallRecorder<std::shared_ptr<SipUaCall>, std::optional<SipCall>> asked;
    QObject::connect(&bubble, &FloatingCallBubble::callScreenRequested, asked.callback());
    const auto call = webSocketCall(true);
    load(call, std::nullopt);
    ASSERT_TRUE(bubble.isVisible());
    bubbleTap(bubble);
    const SipCall native{QStringLiteral("0912"), QString(), CallSipState::accepted};
    load(nullptr, native);
    bubbleTap(bubble);
    // With neither call loaded the tap must ask for nothing, which is why three taps give two
    // requests.
    load(nullptr, std::nullopt);
    bubbleTap(bubble);
    ASSERT_EQ(asked.calls.size(), 2);
    EXPECT_EQ(std::get<0>(asked.calls[0]), call);
    EXPECT_EQ(std::get<0>(asked.calls[1]), nullptr);
    EXPECT_EQ(std::get<1>(asked.calls[1]), native);
}

TEST_F(FloatingCallBubbleTest, sitsAtTheRightEdgeAboveTheBottomAndIsDrawn)
{
    // A stand-in for the home tab's content: a title and a list of rows.
    home.setStyleSheet(QStringLiteral("background: #F5F6FA;"));
    // The bubble is a child of home but is not put in this layout, so the layout leaves its
    // position alone.
    auto *layout = new QVBoxLayout(&home);
    auto *title = new PlainLabel(QStringLiteral("Home"), &home);
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 600; color: #222;"));
    layout->addWidget(title);
    for (int i = 0; i < 8; ++i) {
        auto *row = new PlainLabel(QStringLiteral("Ticket #%1").arg(1200 + i), &home);
        row->setStyleSheet(QStringLiteral("background: white; padding: 18px; color: #333;"));
        layout->addWidget(row);
    }
    layout->addStretch();
    home.show();
    auto watch = std::make_shared<StopWatchTimer>([&] { return now; });
    load(webSocketCall(true), std::nullopt);
    // The watch was made at 0 but is loaded at 65000, and the tick comes at 130000. The expected
    // 01:05 is the 65 seconds since loading; counting from its making would give 02:10.
    now = 65000;
    load(recorder.call, std::nullopt, watch);
    now = 130000;
    watch->tick();
    EXPECT_EQ(bubble.ringText(), QStringLiteral("01:05"));
    spin(30);
    const QRect g = bubble.geometry();
    // The centre comes to x = 504 and y = 493. Home is 500 wide, so the bubble hangs over the
    // right edge with its centre just outside. The tolerance of 1 absorbs the half pixel of an odd
    // size.
    EXPECT_NEAR(g.x() + g.width() / 2.0, 500 + 76 - 72, 1);
    EXPECT_NEAR(g.y() + g.height() / 2.0, 700 - 75 - 60 - 72, 1);
    const QImage shot = saveScreenshot(&home, QStringLiteral("floating_call_bubble"), 0);
    // The circle is green between its left side and the icon.
    const QColor fill = shot.pixelColor(g.center() + QPoint(-40, -20));
    // The sampled point is near x = 464, inside the picture, whereas the centre itself would fall
    // outside it. Bounds are used instead of an exact colour.
    EXPECT_GT(fill.green(), 150);
    EXPECT_LT(fill.red(), 120);
}

// The ring reads upright wherever it lies: on the upper half clockwise with the letters' tops
// outwards, on the lower half counter-clockwise with their tops inwards; either way within the
// same arc, ending where it should.
TEST(FloatingCallBubbleRing, TheRingReadsUprightOnBothHalves)
{
    const QList<double> advances = {10, 10, 6, 10, 10}; // "01:05"
    const double ascent = 14, radius = 96;
    // 46 is the sum of the advances. Measured on the inner circle, 46 / 82 rad is about 32.1
    // degrees; on the outer one it would be about 27.5, so this bound covers letters set on either
    // circle.
    const double span = qRadiansToDegrees(46 / (radius - ascent));
    const struct
    {
        const char *name;
        // The greatest clockwise angle of the arc, in degrees from the top. On the upper half the
        // last letter lies next to it; on the lower half, where the text runs the other way, the
        // first one does.
        double end;
        bool lower;
    } cases[] = {{"upper half", 60, false}, {"lower half, as the bubble draws it", 256, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto letters = FloatingCallBubble::ringLayout(advances, ascent, radius, c.end);
        ASSERT_EQ(letters.size(), advances.size());
        for (qsizetype i = 0; i < letters.size(); ++i) {
            const auto &letter = letters[i];
            EXPECT_GT(letter.angle, c.end - span);
            EXPECT_LT(letter.angle, c.end);
            // The letter's up direction on screen, in degrees clockwise from up: within a
            // quarter turn of upright.
            double up = std::fmod(letter.angle + letter.turn + 360.0, 360.0);
            // 360 was added before fmod because fmod keeps the sign of a negative sum. Here the
            // upper half of the range becomes a lean to the left: 350 turns into -10, and abs then
            // measures the distance from upright.
            if (up > 180)
                up -= 360;
            EXPECT_LT(std::abs(up), 90) << "letter " << i << " stands on its head";
            // Both cases fill the same band from 82 to 96. Letters with their tops outwards stand
            // on the inner circle, and those with their tops inwards stand on the outer one.
            EXPECT_DOUBLE_EQ(letter.baseline, c.lower ? radius : radius - ascent);
            // Left to right on screen: clockwise above, counter-clockwise below.
            if (i > 0)
                EXPECT_EQ(letter.angle > letters[i - 1].angle, !c.lower);
        }
    }
}

} // namespace
