// The campaign card as a person uses it: presentation by flag and list, paging by drag, wheel and
// arrows, the end-date warning, buttons by flags, what the rows open, and screenshots.
#include "dashboard/screens/blinking_container.h"
#include "dashboard/screens/campaign_pager.h"
#include "dashboard/screens/campaign_widget.h"
#include "support/async.h"
#include "support/fake_connectivity_checker.h"
#include "support/screenshots.h"
#include "ui/theme/app_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::dashboard;
using namespace zara::test;

namespace {

// Builds a campaign whose figures the row checks depend on. In each bucket the second value is the
// status id passed on when the row is tapped and the third is the number of calls.
CampaignNew campaign(int id, const char *end, bool locked = false)
{
    CampaignNew c;
    c.id = id;
    c.name = QStringLiteral("Chiến dịch chăm sóc khách hàng %1").arg(id);
    c.code = QStringLiteral("CT%1").arg(id);
    c.type = QStringLiteral("Outbound");
    c.description = QStringLiteral("Gọi lại khách hàng đã mua trong quý");
    c.time = {QStringLiteral("2024-03-01"), QString::fromLatin1(end)};
    c.lockInfo.isLocked = locked;
    auto &s = c.generalStatistics;
    // The total is text, yet it is the divisor for the campaign rows: 1 of 8 is 12.5, shown as
    // 13%, and 3 of 8 is 37.5, shown as 38%.
    s.total = QStringLiteral("8");
    s.statistic.success = {QStringLiteral("Thành công"), 11, 1};
    s.statistic.failed = {QStringLiteral("Thất bại"), 12, 3};
    // A zero total beside 5 scheduled calls checks two things at once: the percentage must cope
    // with a zero divisor, and the row must still open by its own count.
    s.totalPersonal = 0;
    s.personal.success = {QStringLiteral("Thành công"), 11, 0};
    s.personal.scheduled = {QStringLiteral("Hẹn gọi lại"), 13, 5};
    return c;
}

// The marker text tells a label that does not exist from one that is empty. The root itself must
// not be null, since findChild is called on it.
QString textOf(const QWidget *root, const QString &name)
{
    const auto *label = root->findChild<QLabel *>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// The pointer at a screen position fixed when the gesture began (the widget moves under it).
void sendMouse(QWidget *widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
               QPointF origin)
{
    QMouseEvent event(type, at, origin + at, Qt::LeftButton, buttons, Qt::NoModifier);
    // Delivers straight to the given widget before returning, with no search for the widget under
    // the pointer, so one widget receives the whole gesture even as the page slides away.
    QCoreApplication::sendEvent(widget, &event);
}

// A tap: press and release at one place.
void tapOn(QWidget *widget)
{
    const QPointF origin = widget->mapToGlobal(QPointF());
    sendMouse(widget, QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, origin);
    sendMouse(widget, QEvent::MouseButtonRelease, QPointF(2, 2), Qt::NoButton, origin);
}

// A drag by dx, dy from a point of widget, in a few moves.
void dragOn(QWidget *widget, QPointF from, double dx, double dy)
{
    // Taken once before the press. Mapping again at each step would add the page's own movement to
    // the pointer's.
    const QPointF origin = widget->mapToGlobal(QPointF());
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, origin);
    // Moves at a quarter, half, three quarters and all of the way: a dx of -160 gives -40, -80,
    // -120 and -160. The release then comes at the last point.
    for (int step = 1; step <= 4; ++step)
        sendMouse(widget, QEvent::MouseMove, from + QPointF(dx, dy) * step / 4, Qt::LeftButton,
                  origin);
    sendMouse(widget, QEvent::MouseButtonRelease, from + QPointF(dx, dy), Qt::NoButton, origin);
}

// What the latest opening asked for and how many there were. An empty status means the list was
// opened without a filter.
struct Opened
{
    int id = 0;
    bool locked = false;
    std::optional<int> status;
    int count = 0;
};

// The callback keeps a reference to opened, so that object must outlive the card the actions are
// given to.
CampaignCardActions recordingActions(Opened &opened, std::shared_ptr<ConnectivityChecker> net)
{
    CampaignCardActions actions;
    actions.connectivity = std::move(net);
    actions.openPhoneStock = [&opened](int id, bool locked, std::optional<int> status) {
        // Replaces the whole record; the old count is read before the assignment, so it goes up by
        // one each time.
        opened = {id, locked, status, opened.count + 1};
    };
    return actions;
}

} // namespace

TEST(DashboardCampaignWidget, PresentationAndPaging)
{
    // The card is given its date, which keeps the end-date checks independent of the day the test
    // runs.
    const QDate today(2024, 3, 5);
    Opened opened;
    auto net = std::make_shared<FakeConnectivityChecker>(true);
    {
        // The flag "0" hides the card even though there is a campaign: it takes no height and its
        // header is not built.
        CampaignWidget hidden(CampaignNewLoaded{{campaign(1, "")}}, "0", {}, today);
        EXPECT_EQ(hidden.height(), 0);
        EXPECT_EQ(hidden.findChild<QWidget *>("CampaignHeader"), nullptr);
    }
    {
        // An error without campaigns shows the text for an empty list, and there are no arrows at
        // all. With a single campaign, below, the arrows exist but are hidden.
        CampaignWidget empty(CampaignNewError{{}, "down"}, "", {}, today);
        EXPECT_EQ(textOf(&empty, "CampaignEmpty"), "There are no new campaigns at the moment.");
        EXPECT_EQ(empty.previousArrow(), nullptr);
    }
    CampaignWidget one(CampaignNewLoaded{{campaign(1, "")}}, "1", {}, today);
    // isVisible() is false for any child of a window not yet shown, so without this the two checks
    // below would pass for the wrong reason.
    one.show();
    EXPECT_FALSE(one.previousArrow()->isVisible());
    EXPECT_FALSE(one.nextArrow()->isVisible());

    CampaignWidget three(CampaignNewLoaded{{campaign(1, ""), campaign(2, ""), campaign(3, "")}}, "",
                         recordingActions(opened, net), today);
    three.show();
    const std::pair<bool, bool> arrows[] = {{false, true}, {true, true}, {true, false}};
    // The third nextPage() is called on the last page and must change nothing, which is checked
    // after the loop.
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(three.pageNow(), page);
        EXPECT_EQ(three.previousArrow()->isVisible(), arrows[page].first) << page;
        EXPECT_EQ(three.nextArrow()->isVisible(), arrows[page].second) << page;
        three.nextPage();
    }
    EXPECT_EQ(three.pageNow(), 2) << "next on the last page stays";
    three.previousPage();
    EXPECT_EQ(three.pageNow(), 1);
    EXPECT_EQ(textOf(three.page(1), "CampaignNumber"), "ID: 2");
}

TEST(DashboardCampaignWidget, PageShowsWarningButtonsAndOpensItsLists)
{
    const QDate today(2024, 3, 5);
    Opened opened;
    auto net = std::make_shared<FakeConnectivityChecker>(false);
    // With today at 5 March, an end on 12 March is 7 days off and blinks; 13 March is 8 days off
    // and does not. The pair sits on either side of the limit.
    CampaignNew approvable = campaign(7, "2024-03-12", true);
    approvable.displayApprovalButton.store_manager_button = true;
    approvable.showExceptionList = true;
    CampaignNew later = campaign(8, "2024-03-13");
    CampaignWidget card(CampaignNewLoaded{{approvable, later}}, "1", recordingActions(opened, net),
                        today);
    card.show();
    QWidget *first = card.page(0);
    QWidget *second = card.page(1);

    EXPECT_TRUE(first->findChild<BlinkingContainer *>("CampaignEnd")->isBlinking());
    EXPECT_FALSE(second->findChild<BlinkingContainer *>("CampaignEnd")->isBlinking());
    EXPECT_TRUE(first->findChild<QLabel *>("CampaignLock")->property("locked").toBool());
    EXPECT_TRUE(first->findChild<QWidget *>("CampaignApprove"));
    EXPECT_FALSE(second->findChild<QWidget *>("CampaignApprove"));

    // Exception requests: only for a campaign that shows them and has one.
    card.setExceptionRequestCampaigns({7, 8});
    // isHidden() looks at the widget's own flag, so it also works for the second page, which is
    // not the current one. Campaign 8 is in the set but does not have showExceptionList, so its
    // row stays hidden.
    EXPECT_FALSE(first->findChild<QWidget *>("CampaignExceptions")->isHidden());
    EXPECT_TRUE(second->findChild<QWidget *>("CampaignExceptions")->isHidden());
    // The new set replaces the old one instead of adding to it, so an empty set hides the row
    // again.
    card.setExceptionRequestCampaigns({});
    EXPECT_TRUE(first->findChild<QWidget *>("CampaignExceptions")->isHidden());

    // Rows: campaign-wide over the total text, personal over totalPersonal (0 here).
    EXPECT_EQ(textOf(first->findChild<QWidget *>("CampaignBucket0"), "BucketText"),
              " Thành công (13%)");
    EXPECT_EQ(textOf(first->findChild<QWidget *>("CampaignBucket1"), "BucketText"),
              " Thất bại (38%)");
    // Nothing out of a total of 0 must give 0.00%, not the result of a division by zero.
    EXPECT_EQ(textOf(first->findChild<QWidget *>("PersonalBucket0"), "BucketText"),
              " Thành công(0.00%)");

    // Offline: the header opens nothing; a personal row with calls opens the filtered list.
    tapOn(first->findChild<QWidget *>("CampaignHeader"));
    // The header asks for connectivity first and the answer may come later, so time is given
    // before checking that nothing opened.
    spin(50);
    EXPECT_EQ(opened.count, 0);
    tapOn(first->findChild<QWidget *>("PersonalBucket0"));
    EXPECT_EQ(opened.count, 0) << "a bucket without calls opens nothing";
    EXPECT_EQ(first->findChild<QWidget *>("PersonalBucket0")->findChild<QLabel *>("BucketSend"),
              nullptr);
    // The scheduled bucket, with 5 calls and status 13. It opens while offline and before tapOn
    // returns, so unlike the header it does not wait for a connectivity answer.
    tapOn(first->findChild<QWidget *>("PersonalBucket2"));
    EXPECT_EQ(opened.count, 1);
    EXPECT_EQ(opened.id, 7);
    EXPECT_TRUE(opened.locked);
    EXPECT_EQ(opened.status, 13);

    net->connected = true;
    tapOn(second->findChild<QWidget *>("CampaignHeader"));
    // Online, the header opens the same list once the check has answered, this time without a
    // status.
    ASSERT_TRUE(waitUntil([&] { return opened.count == 2; }));
    EXPECT_EQ(opened.id, 8);
    EXPECT_FALSE(opened.status.has_value());
}

TEST(DashboardCampaignWidget, ADragOrAWheelTurnsThePageAndTheArrowsAnimateIt)
{
    const QDate today(2024, 3, 5);
    Opened opened;
    auto net = std::make_shared<FakeConnectivityChecker>(true);
    // The campaign with an approval button is placed in the middle, so a drag starting on that
    // button has a page to move to on either side.
    CampaignNew approvable = campaign(2, "");
    approvable.displayApprovalButton.manager_button = true;
    CampaignCardActions actions = recordingActions(opened, net);
    int approvals = 0;
    actions.openApproval = [&approvals](const CampaignNew &) { ++approvals; };
    CampaignWidget card(CampaignNewLoaded{{campaign(1, ""), approvable, campaign(3, "")}}, "",
                        std::move(actions), today);
    // A fixed size keeps the drag points inside the rows they start on; the pager's width is read
    // after showing, when the layout has settled.
    card.resize(480, 640);
    card.show();
    CampaignPager *pager = card.pager();
    ASSERT_TRUE(pager);
    const double width = pager->width();
    // A page change ends in an animation, and positions are meaningful once it has finished; the
    // wait gives up after 2000 ms.
    auto settled = [&] { return waitUntil([&] { return !pager->isAnimating(); }, 2000); };

    // A drag to the left over a third of the page, started on the header: the next page, and
    // the header opens nothing.
    QWidget *header = card.page(0)->findChild<QWidget *>("CampaignHeader");
    dragOn(header, QPointF(300, 10), -width / 3, 6);
    ASSERT_TRUE(settled());
    EXPECT_EQ(card.pageNow(), 1);
    EXPECT_TRUE(card.previousArrow()->isVisible()) << "the previous arrow shows after a swipe";
    // The current page rests at the pager's left edge; any other value would mean it stopped
    // between two pages.
    EXPECT_EQ(card.page(1)->x(), 0);
    // A header tap opens its list after a connectivity check, so a wrongly detected tap would show
    // up late.
    spin(50);
    EXPECT_EQ(opened.count, 0) << "a drag is not a tap";

    struct Case
    {
        const char *name;
        double dx;
        double dy;
        int page; // after the drag
    };
    // The cases run in sequence, each from the page where the one before ended: starting on page
    // 1, they end on 1, 1, 0, 0 and 1. Reordering them changes the expected pages. The last one
    // covers 0.9 of the width and still moves by one page.
    const Case cases[] = {
        {"a short drag springs back", -width / 10, 0, 1},
        {"a mostly vertical drag does not page", -width / 3, width / 2, 1},
        {"to the right: the previous page", width / 2, 0, 0},
        {"past the first page: it bounces back", width / 2, 0, 0},
        {"a long drag turns one page", -width * 0.9, 0, 1},
    };
    for (const Case &c : cases) {
        // Looked up again each time, because the drag has to start on a widget of the page now
        // showing.
        QWidget *on = card.page(card.pageNow())->findChild<QWidget *>("CampaignStep3");
        dragOn(on, QPointF(200, 10), c.dx, c.dy);
        ASSERT_TRUE(settled()) << c.name;
        EXPECT_EQ(card.pageNow(), c.page) << c.name;
        EXPECT_EQ(card.page(c.page)->x(), 0) << c.name;
    }

    // A drag that starts on a button pages without pressing it.
    auto *approve = card.page(1)->findChild<QToolButton *>("CampaignApprove");
    ASSERT_TRUE(approve);
    dragOn(approve, QPointF(5, 5), -width / 2, 0);
    ASSERT_TRUE(settled());
    EXPECT_EQ(card.pageNow(), 2);
    EXPECT_FALSE(card.nextArrow()->isVisible());
    // The button got the press, so it must be let go once the gesture turns into a drag; otherwise
    // it would stay pressed or count the release as a click.
    EXPECT_FALSE(approve->isDown());
    EXPECT_EQ(approvals, 0);

    // The arrows: the page number changes at once, the page slides in over about 300 ms.
    QElapsedTimer clock;
    clock.start();
    static_cast<QToolButton *>(card.previousArrow())->click();
    EXPECT_EQ(card.pageNow(), 1);
    EXPECT_TRUE(pager->isAnimating());
    // Not yet in place: the number has changed but the slide has just begun.
    EXPECT_NE(card.page(1)->x(), 0);
    ASSERT_TRUE(settled());
    // The bound lies a little under the 300 ms of the slide to allow for timer granularity, yet
    // still catches a jump without animation.
    EXPECT_GE(clock.elapsed(), 250);
    EXPECT_EQ(card.page(1)->x(), 0);
    static_cast<QToolButton *>(card.nextArrow())->click();
    ASSERT_TRUE(settled());
    EXPECT_EQ(card.pageNow(), 2);

    // A horizontal wheel notch pages back; a vertical one is left to the body.
    QWheelEvent back(QPointF(10, 10), pager->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(120, 0),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // An angle delta of 120 is one notch of a common wheel; positive on the horizontal axis means
    // back, here from page 2 to page 1.
    QCoreApplication::sendEvent(pager, &back);
    ASSERT_TRUE(settled());
    EXPECT_EQ(card.pageNow(), 1);
    QWheelEvent down(QPointF(10, 10), pager->mapToGlobal(QPointF(10, 10)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pager, &down);
    // An ignored wheel event is what lets Qt offer it to a parent widget, so the pager must not
    // accept vertical scrolling.
    EXPECT_FALSE(down.isAccepted());
    EXPECT_FALSE(pager->isAnimating());
    EXPECT_EQ(card.pageNow(), 1);
}

TEST(DashboardCampaignWidget, Screenshot)
{
    AppFonts::load();
    CampaignNew shown = campaign(12, "2024-03-08", true);
    shown.displayApprovalButton.manager_button = true;
    // Now matches the 5 scheduled calls, so the personal rows show a real share instead of zeros.
    shown.generalStatistics.totalPersonal = 5;
    shown.showExceptionList = true;
    // The first campaign ends 3 days after this date, inside the warning period, so the picture
    // includes the warning.
    CampaignWidget card(CampaignNewLoaded{{shown, campaign(13, "")}}, "1", {}, QDate(2024, 3, 5));
    card.setExceptionRequestCampaigns({12});
    card.resize(480, 640);
    card.show();
    saveScreenshot(&card, QStringLiteral("dashboard_campaign_card"), 100);
    EXPECT_TRUE(card.nextArrow()->isVisible()) << "the first of two campaigns points on";

    // Halfway through a drag to the second campaign.
    QWidget *header = card.page(0)->findChild<QWidget *>("CampaignHeader");
    const QPointF from(300, 10);
    const QPointF origin = header->mapToGlobal(QPointF());
    // Sent by hand instead of through dragOn, which would release the button: the page must be
    // held partway while the picture is taken.
    sendMouse(header, QEvent::MouseButtonPress, from, Qt::LeftButton, origin);
    // Four steps of 50 pixels bring the pointer from 300 to 100, a drag of 200 on a card 480 wide.
    for (int step = 1; step <= 4; ++step)
        sendMouse(header, QEvent::MouseMove, from - QPointF(50.0 * step, 0), Qt::LeftButton,
                  origin);
    saveScreenshot(&card, QStringLiteral("dashboard_campaign_card_swipe"), 50);
    // Released at the point of the last move, so the gesture is finished before the card is
    // destroyed.
    sendMouse(header, QEvent::MouseButtonRelease, from - QPointF(200, 0), Qt::NoButton, origin);
}
