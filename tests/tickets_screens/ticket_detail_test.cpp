// The ticket page with its information and history tabs.
#include "support/recording_url_launcher.h"
#include "support/screenshots.h"
#include "tickets/screens/ticket_detail.h"
#include "tickets/screens/ticket_history_card.h"
#include "tickets/screens/ticket_history_list.h"
#include "tickets/screens/ticket_information_tab.h"
#include "tickets/screens/ticket_tap_label.h"
#include "tickets_screens/ticket_screens_fixture.h"
#include "ui/call_buttons/utils_button.h"

#include <QScrollBar>
#include <QTabBar>

using namespace zara;
using namespace zara::tickets;
using namespace zara::test;

namespace {

using TicketDetailTest = TicketScreensTest;

// The ticket page, its tabs and the history list are built from fixture tickets, shown where
// layout or painting matters, and read back through their accessors. A page first gets its ticket
// from the caller, then replaces it with the one read from the backend, and later with one carried
// by a save pulse; its tabs must follow. Layout, painting and replies need the event loop, hence
// the waits before such checks. This helper makes a history step in which only the status and the
// solution vary, and an empty solution stands for a step without content.
TicketHistory step(int status, const QString &solution)
{
    TicketHistory h;
    h.status.id = status;
    h.status.name = QStringLiteral("Status %1").arg(status);
    h.date = QStringLiteral("02/12/2026 09:30");
    h.solution = solution;
    h.processUnit.name = QStringLiteral("Support");
    h.solver.fullName = QStringLiteral("Minh Tran");
    h.creator.fullName = QStringLiteral("Hoa Le");
    return h;
}

} // namespace

TEST_F(TicketDetailTest, ASaveOfTheShownTicketReplacesItAndReachesTheOpener)
{
    Ticket fetched = ticket(12, 40, 2);
    backend.on("GET", kInfo, FakeResponse::json(zara::toJson(fetched)));
    backend.on("GET", kPresets, FakeResponse::json({{"data", nlohmann::json::array()}}));
    QList<int> told;
    TicketDetail::Callbacks callbacks;
    callbacks.onUpdateSuccess = [&](const Ticket &t) { told << t.progress.percent; };
    // The page is opened with a ticket other than the one the backend holds, so a percent of 40
    // can only come from its own read.
    TicketDetail page(deps, ticket(12), callbacks);
    EXPECT_EQ(page.title(), "Request #12");
    ASSERT_TRUE(waitUntil([&] { return page.shownTicket().progress.percent == 40; }))
        << "the page reads its ticket once it is shown";

    shell->pulse(ticket_pulses::InfoUpdated{ticket(13, 90)});
    // Gives a wrongly started reload time to show itself before the checks that nothing happened.
    spin(30);
    EXPECT_EQ(page.shownTicket().progress.percent, 40) << "another ticket changes nothing";
    EXPECT_EQ(page.currentTab(), 0);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(requestsTo(kPresets), 0);

    Ticket saved = ticket(12, 80, 4);
    saved.history = {step(4, QString())};
    // The ticket, both tabs and the callback are updated within the pulse. Only the reload of the
    // presets goes through the backend and has to be waited for.
    shell->pulse(ticket_pulses::InfoUpdated{saved});
    EXPECT_EQ(page.shownTicket(), saved);
    EXPECT_EQ(page.information()->ticket(), saved);
    EXPECT_EQ(page.history()->cards().size(), 1) << "the history is built from the saved ticket";
    EXPECT_EQ(page.currentTab(), 1) << "a save shows the tasks";
    // A single entry also shows that the first read, with 40 percent, was not reported to the
    // opener as an update.
    EXPECT_EQ(told, QList<int>{80});
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kPresets) == 1; })) << "counts reload";
    EXPECT_EQ(page.title(), "Request #12");
}

TEST_F(TicketDetailTest, TheAddButtonNeedsTheRightToCreateTickets)
{
    TicketDetail without(deps, ticket(1), {});
    EXPECT_EQ(without.addButton(), nullptr);
    shell->rights.createTicket = true;
    Ticket t = ticket(1);
    // Twelve steps, with statuses 1 to 6 used twice, make the history taller than the 700 pixel
    // page, so that there is something to scroll.
    for (int i = 0; i < 12; ++i)
        t.history << step(1 + i % 6, QString());
    TicketDetail with(deps, t, {});
    ASSERT_NE(with.addButton(), nullptr);
    with.resize(420, 700);
    with.show();
    with.tabBar()->setCurrentIndex(2);
    QScrollBar *bar = with.history()->verticalScrollBar();
    // The range stays at zero until the list is laid out. Setting the value earlier would be
    // clamped to 0 and the end would not be reached by scrolling.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitUntil([&] { return with.atEnd(2); }));
    // The end is tracked per tab: reaching it in the history must not count for the information
    // tab.
    EXPECT_FALSE(with.atEnd(0));
    bar->setValue(0);
    ASSERT_TRUE(waitUntil([&] { return !with.atEnd(2); })) << "scrolling back brings it back";
}

TEST_F(TicketDetailTest, FilesOpenOnlyOverHttpAndTheChipNeedsTheRightToUpdate)
{
    RecordingUrlLauncher launcher;
    UrlLauncher::setGlobal(&launcher);
    Ticket t = ticket(4);
    // Two web addresses, two with other schemes and one with a space in its scheme. All five get a
    // row, but only the first two may reach the launcher.
    for (const char *address : {"https://files.example/a.pdf", "http://files.example/b.png",
                                "file:///etc/passwd", "javascript:alert(1)", "ht tp://bad"}) {
        FileModel file;
        file.fileName = QString::fromLatin1(address).section(QLatin1Char('/'), -1);
        file.downloadUrl = QString::fromLatin1(address);
        t.files << file;
    }
    TicketInforCsView tab(deps, t, {});
    ASSERT_EQ(tab.fileRows().size(), 5);
    for (TicketTapLabel *row : tab.fileRows())
        row->tap();
    // The launcher is a local object behind a global pointer, so the pointer is cleared after the
    // taps and before the object goes away.
    UrlLauncher::setGlobal(nullptr);
    EXPECT_EQ(launcher.launched, (QList<QUrl>{QUrl("https://files.example/a.pdf"),
                                              QUrl("http://files.example/b.png")}));
    EXPECT_TRUE(tab.texts().contains("Files"));

    TicketInforCsView bare(deps, ticket(5), {});
    EXPECT_TRUE(bare.fileRows().isEmpty());
    EXPECT_FALSE(bare.texts().contains("Files"));
    bare.statusChip()->tap();
    EXPECT_TRUE(shell->calls.isEmpty()) << "no right to update: the chip is inert";
}

TEST_F(TicketDetailTest, InformationColoursFollowStatusAndPriority)
{
    struct Case
    {
        int status;
        int priority;
        QRgb statusColour;
        QRgb priorityColour;
    };
    // Statuses 7 and -1 share the colour for an unknown status, and priority -1 has a fallback of
    // its own. The other rows have a colour for their value.
    const Case cases[] = {{7, 2, 0xFF777777, 0xFFFC774B},
                          {-1, 3, 0xFF777777, 0xFFC84425},
                          {4, 1, 0xFF4CAF50, 0xFFEDA863},
                          {6, -1, 0xFF138D75, 0xFFA81E2C}};
    for (const Case &c : cases) {
        TicketInforCsView tab(deps, ticket(1, -1, c.status, c.priority), {});
        EXPECT_EQ(tab.statusColor(), c.statusColour) << c.status;
        EXPECT_EQ(tab.priorityColor(), c.priorityColour) << c.priority;
    }
}

TEST_F(TicketDetailTest, HistoryNumbersItsStepsAndRestsWhileIdle)
{
    TicketHistoryList empty(deps, {});
    EXPECT_EQ(empty.emptyMessage(), "No updates were found for this ticket");
    EXPECT_TRUE(empty.cards().isEmpty());

    // The middle step has an empty solution, which is why its card must not show the "Content"
    // heading.
    TicketHistoryList list(deps, {step(1, "<p>Called the customer</p>"), step(2, ""),
                                  step(4, "<p>Replaced the <b>drum</b></p>")});
    list.resize(420, 700);
    list.show();
    const auto cards = list.cards();
    ASSERT_EQ(cards.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cards.at(i)->number(), i + 1);
        EXPECT_EQ(cards.at(i)->isLast(), i == 2);
    }
    EXPECT_EQ(cards.at(2)->barColor().alpha(), 0) << "the line stops at the last step";
    EXPECT_EQ(cards.at(0)->barColor(), QColor(0xFFFF8A4B));
    EXPECT_TRUE(cards.at(0)->texts().contains("Content"));
    EXPECT_FALSE(cards.at(1)->texts().contains("Content"));
    // The first paint and the layout have to be over before the repaints are counted, or they
    // would be taken for activity of an idle list.
    ASSERT_TRUE(waitUntil([&] { return cards.at(0)->paints() > 0; }));
    spin(100);
    EXPECT_EQ(cards.at(0)->barHeight(), cards.at(0)->height());
    // The paints of all three cards are added up, so a repaint of any one of them within the 400
    // ms changes the sum.
    const int before = cards.at(0)->paints() + cards.at(1)->paints() + cards.at(2)->paints();
    spin(400);
    EXPECT_EQ(cards.at(0)->paints() + cards.at(1)->paints() + cards.at(2)->paints(), before)
        << "an idle history repaints nothing";
}

TEST_F(TicketDetailTest, ScreenshotsOfTheThreeTabs)
{
    shell->rights.createTicket = true;
    Ticket t = ticket(31, 60, 2, 3);
    t.users.requester.fullName = QStringLiteral("Hoa Le");
    User follower;
    follower.fullName = QStringLiteral("Quang Pham");
    t.users.related = {follower};
    FileModel file;
    file.fileName = QStringLiteral("invoice-1123.pdf");
    file.downloadUrl = QStringLiteral("https://files.example/invoice-1123.pdf");
    t.files = {file};
    t.history = {step(1, "<p>Called the customer</p>"), step(4, "")};
    // The backend answers with the same ticket the page was opened with, so the read does not
    // alter what the pictures show.
    backend.on("GET", kInfo, FakeResponse::json(zara::toJson(t)));
    TicketDetail page(deps, t, {});
    page.resize(420, 760);
    page.show();
    // The wait ends when the request is out; the pause after it leaves time for the answer to be
    // applied before the first picture.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kInfo) == 1; }));
    spin(50);
    // The names follow the order of the tabs, because the loop uses one index for both: 0 is the
    // information, 1 the tasks and 2 the history.
    const char *names[] = {"tickets_detail_information", "tickets_detail_tasks",
                           "tickets_detail_history"};
    for (int i = 0; i < 3; ++i) {
        page.tabBar()->setCurrentIndex(i);
        saveScreenshot(&page, QString::fromLatin1(names[i]), 80);
    }
}
