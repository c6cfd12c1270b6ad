// The ticket card: its colours, its taps in a picker and to the customer, and its re-reads on
// bus pulses.
#include "shared_screens/feature_screens.h"
#include "support/screenshots.h"
#include "tickets/screens/ticket_card.h"
#include "tickets/screens/ticket_progress_bar.h"
#include "tickets_screens/ticket_screens_fixture.h"

#include <QApplication>
#include <QMouseEvent>

using namespace zara;
using namespace zara::tickets;
using namespace zara::test;

namespace {

using TicketCardTest = TicketScreensTest;

} // namespace

// Cards are built from tickets made by the fixture and then checked through their own accessors
// for colours, texts and the ticket shown. Taps are made by calling the tap methods, and what they
// cause is read from the callbacks, from the calls recorded by the shell or from the requests
// recorded by the backend. Changes from outside arrive as pulses through the shell: one kind
// carries the new ticket itself, the other makes the card read it from the backend again, so only
// the latter has to be waited for.
TEST_F(TicketCardTest, ProgressFinishAndNumberColoursFollowPercentStatusAndPriority)
{
    struct Case
    {
        int percent;
        int status;
        int priority;
        QRgb fill;
        double fraction;
        QString label;
        // Tells whether the percent text is drawn inside the filled part of the bar. In the cases
        // below it is outside at 20% and inside at 45%.
        bool labelInFill;
        QRgb finish;
        QRgb chip;
    };
    // Percent -1 and 0 both show an empty bar with "0%", but their finish colours differ. Above
    // 100 the fraction stops at 1.0 while the label still says "101%". At 45% the fill depends on
    // the status, with one colour for status 5 and another for status 2. Priorities -1 and 7 share
    // one chip colour, the fallback for values outside 1 to 3.
    const Case cases[] = {
        {-1, 1, 1, 0xFF4CAF50, 0.0, "0%", false, 0xFF4CAF50, 0xFFEDA863},
        {0, 1, 2, 0xFF4CAF50, 0.0, "0%", false, 0xFF9E9E9E, 0xFFFC774B},
        {100, 3, 3, 0xFFFF4D4D, 1.0, "100%", true, 0xFF000000, 0xFFC84425},
        {101, 3, -1, 0xFFFF4D4D, 1.0, "101%", true, 0xFFFF4D4D, 0xFFA81E2C},
        {45, 5, 1, 0xFF4CAF50, 0.45, "45%", true, 0xFF4CAF50, 0xFFEDA863},
        {45, 2, 1, 0xFFEDA863, 0.45, "45%", true, 0xFF4CAF50, 0xFFEDA863},
        {60, 2, 1, 0xFFFC774B, 0.6, "60%", true, 0xFF4CAF50, 0xFFEDA863},
        {85, 2, 1, 0xFFC84425, 0.85, "85%", true, 0xFF4CAF50, 0xFFEDA863},
        {20, 2, 7, 0xFF4CAF50, 0.2, "20%", false, 0xFF4CAF50, 0xFFA81E2C},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << "% status " << c.status);
        NewTicketInfoCard card(deps, ticket(1, c.percent, c.status, c.priority), {});
        EXPECT_EQ(card.progressBar()->fillColor(), c.fill);
        EXPECT_DOUBLE_EQ(card.progressBar()->fillFraction(), c.fraction);
        EXPECT_EQ(card.progressBar()->label(), c.label);
        EXPECT_EQ(card.progressBar()->labelInFill(), c.labelInFill);
        EXPECT_EQ(card.finishColor(), c.finish);
        EXPECT_EQ(card.numberChipColor(), c.chip);
    }
}

TEST_F(TicketCardTest, ShowsTheTicketAsAPersonReadsIt)
{
    NewTicketInfoCard card(deps, ticket(42, 45, 2, 1), {});
    card.resize(420, card.sizeHint().height());
    EXPECT_EQ(card.texts(),
              (QStringList{"#42", " - Ticket 42", "Owner: Minh Tran", "Status 2", "45%",
                           "Customer: Lan Nguyen", "Content\nThe printer on floor 42 is jammed",
                           "Start:\n01/12/2026 08:00", "Finish:\n05/12/2026 17:00"}));
    card.show();
    saveScreenshot(&card, QStringLiteral("tickets_card"));
}

TEST_F(TicketCardTest, APickerHandsOverTheTicketFromEveryTarget)
{
    QList<int> picked;
    NewTicketInfoCard::Callbacks callbacks;
    callbacks.onPick = [&](const Ticket &t) { picked << t.id; };
    // Even with the right to update, a tap on the status must pick the ticket, and no request may
    // go out.
    shell->rights.updateTicket = true;
    NewTicketInfoCard card(deps, ticket(5), callbacks);
    card.tapStatus();
    card.tapName();
    card.resize(400, 300);
    card.show();
    // A release over the name row reaches the card itself.
    QWidget *target = card.childAt(200, 30);
    // sendEvent delivers straight to the card and would skip a child lying on top. This check
    // makes sure that a real click at the same point would get through to the card as well.
    EXPECT_TRUE(target == nullptr || target->testAttribute(Qt::WA_TransparentForMouseEvents));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(200, 30), QPointF(200, 30),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&card, &release);
    // One pick each from the status, the name and the release on the card, all with the id of the
    // ticket.
    EXPECT_EQ(picked, (QList<int>{5, 5, 5}));
    EXPECT_TRUE(requestedPaths().isEmpty());
}

TEST_F(TicketCardTest, PulsesOfItsTicketUpdateOrRereadTheCard)
{
    int updated = 0;
    int tasks = 0;
    NewTicketInfoCard::Callbacks callbacks;
    callbacks.onTicketUpdated = [&](const Ticket &) { ++updated; };
    callbacks.onTaskUpdated = [&] { ++tasks; };
    NewTicketInfoCard card(deps, ticket(9, 10), callbacks);

    Ticket saved = ticket(9, 100, 3);
    saved.info.name = QStringLiteral("Saved");
    shell->pulse(ticket_pulses::InfoUpdated{ticket(8)});
    shell->pulse(ticket_pulses::Refreshed{ticket(8)});
    EXPECT_EQ(updated + tasks, 0) << "another ticket changes nothing";
    // This pulse brings the whole ticket, so the card changes at once, and the checks follow
    // without waiting.
    shell->pulse(ticket_pulses::InfoUpdated{saved});
    EXPECT_EQ(card.shownTicket().info.name, "Saved");
    EXPECT_EQ(updated, 1);

    Ticket reread = ticket(9, 70, 2);
    reread.info.name = QStringLiteral("Read again");
    // The ticket is written at the top level of the answer, where getTicketInfo reads it.
    backend.on("GET", kInfo, FakeResponse::json(zara::toJson(reread)));
    shell->pulse(ticket_pulses::Refreshed{ticket(9)});
    // The task callback runs during the pulse itself, before the new reading has arrived.
    EXPECT_EQ(tasks, 1);
    ASSERT_TRUE(waitUntil([&] { return card.shownTicket().info.name == "Read again"; }));
    EXPECT_EQ(backend.lastRequest().rawQuery, "id=9");
    EXPECT_EQ(card.progressBar()->label(), "70%");

    backend.on("GET", kInfo, FakeResponse::json({{"code", "E"}}, 500));
    shell->pulse(ticket_pulses::Refreshed{ticket(9)});
    // The count includes the successful read above, so the failing one is the second.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kInfo) == 2; }));
    // The request being counted does not mean that its answer was handled. Without this pause the
    // check below could pass before the failure reached the card.
    spin(50);
    EXPECT_EQ(card.shownTicket().info.name, "Read again") << "a failed read keeps the card";
}

TEST_F(TicketCardTest, TapsWithoutTheRightDoNothing)
{
    // No onPick is given, so each tap goes to its own action and meets the check of rights.
    NewTicketInfoCard card(deps, ticket(3), {});
    card.tapName();
    card.tapCustomer();
    card.tapStatus();
    card.tapSolver();
    EXPECT_EQ(shell->calls, QStringList{"viewUserDetail 3"}) << "only the profile needs no right";
}

TEST_F(TicketCardTest, TheCustomerOpensItsDetailWithTheKeysTheDetailReads)
{
    QVariantMap opened;
    FeatureScreens::registerFactory(QStringLiteral("CustomerDetail"),
                                    [&](const FeatureScreenArgs &args) -> QWidget * {
                                        opened = args.values;
                                        return new QWidget;
                                    });
    shell->rights.viewCustomer = true;
    Ticket shown = ticket(8);
    // An id unlike that of the ticket, so passing 8 instead of 314 would be noticed.
    shown.customer.id = 314;
    shown.customer.name = QStringLiteral("Lan Nguyen");
    NewTicketInfoCard card(deps, shown, {});
    card.tapCustomer();
    // The factory holds a reference to the local map, so it has to leave the global registry
    // before this test ends.
    FeatureScreens::unregisterFactory(QStringLiteral("CustomerDetail"));
    EXPECT_EQ(opened.value(QStringLiteral("customer_id")).toInt(), 314);
    EXPECT_EQ(opened.value(QStringLiteral("customer_name")).toString(), "Lan Nguyen");
}
