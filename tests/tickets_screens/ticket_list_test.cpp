// The ticket list: preset tabs with counts, paged tab pages, search, filter and bus pulses.
#include "support/screenshots.h"
#include "tickets/screens/ticket_card.h"
#include "tickets/screens/ticket_list_screen.h"
#include "tickets/screens/ticket_page.h"
#include "tickets_screens/ticket_screens_fixture.h"
#include "ui/lists/lazy_list_view.h"

#include <QScrollBar>
#include <QTabBar>
#include <QUrlQuery>

using namespace zara;
using namespace zara::tickets;
using namespace zara::test;

namespace {

using TicketListTest = TicketScreensTest;

// A request without a page, or with one that is no number, gives 0 here, because toInt returns 0
// on failure. A check for page 1 therefore can't pass by accident.
int pageOf(const CapturedRequest &request)
{
    return QUrlQuery(QString::fromLatin1(request.rawQuery))
        .queryItemValue(QStringLiteral("page"))
        .toInt();
}

} // namespace

TEST_F(TicketListTest, TabsTakeCountsOnlyWhenBothListsHaveTheSameLength)
{
    shell->held = {{104, "Mine", 0}, {105, "Open", 3}};
    backend.on("GET", kIndex, FakeResponse::json(page({}, 0)));
    backend.on("GET", kPresets,
               FakeResponse::json({{"data",
                                    {{{"id", 104}, {"name", "Mine"}, {"count", 2}},
                                     {{"id", 105}, {"name", "Open"}, {"count", 0}}}}}));
    // Building the list is what starts the loading, so both replies have to be registered before
    // this line. The labels checked right after it come from held alone, as the event loop has not
    // run yet.
    TicketList list(deps, {});
    EXPECT_EQ(list.tabLabels(), (QStringList{"Mine", "Open (3)"})) << "the preloads at first";
    EXPECT_FALSE(list.tabHasDot(0));
    EXPECT_TRUE(list.tabHasDot(1));
    // The reply has two presets like held, so its counts replace the preloaded ones. They are
    // chosen to swap both label forms: Mine goes from 0 to 2 and gains a number, Open goes from 3
    // to 0 and loses it.
    ASSERT_TRUE(waitUntil([&] { return list.tabLabels() == QStringList{"Mine (2)", "Open"}; }));
    EXPECT_TRUE(shell->calls.contains("setPresets 2")) << "the same ids are mirrored";

    // A loaded list of another length is mirrored and becomes the tabs.
    backend.on("GET", kPresets,
               FakeResponse::json({{"data", {{{"id", 104}, {"name", "Mine"}, {"count", 1}}}}}));
    // The bloc is asked directly, and the list follows its new state without being rebuilt. One
    // loaded preset against two held ones is the case of unequal lengths.
    presetsBloc->add(GetPresetsEvent{});
    ASSERT_TRUE(waitUntil([&] { return list.tabLabels() == QStringList{"Mine (1)"}; }));
    EXPECT_EQ(shell->held.size(), 1);
}

TEST_F(TicketListTest, AnEmptyPresetNamesItselfAndReloadAsksForPageOneAgain)
{
    shell->held = {{7, "Overdue", 0}};
    backend.on("GET", kIndex, FakeResponse::json(page({}, 0)));
    // With the presets request failing, the held preset stays the source of the tab and of the
    // name in the empty message.
    backend.on("GET", kPresets, FakeResponse::json({{"code", "E"}}, 500));
    TicketList list(deps, {});
    TicketPage *tab = list.currentPage();
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->showsPlaceholder()) << "the first frame shows the loading card";
    EXPECT_TRUE(tab->emptyMessage().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !tab->emptyMessage().isEmpty(); }));
    EXPECT_EQ(tab->emptyMessage(), "No ticket was found in \"Overdue\"");
    // The page number is still 0 after an empty reply whose totalPage is 0, although the request
    // asked for page 1.
    EXPECT_EQ(tab->pageNumber(), 0);
    EXPECT_EQ(pageOf(backend.lastRequest()), 1);
    EXPECT_FALSE(tab->showsPlaceholder());
}

TEST_F(TicketListTest, TheNextPageLoadsWithin1024PixelsOfTheEndWithoutDuplicates)
{
    shell->held = {{104, "Mine", 0}};
    backend.on("GET", kPresets, FakeResponse::json({{"code", "E"}}, 500));
    // Page 1 runs i from 0 to 19 and gives ids 1 to 20. Page 2 runs i from 19 to 39 and gives ids
    // 20 to 40, which is 21 tickets with id 20 sent twice.
    backend.on("GET", kIndex, [](const CapturedRequest &request) {
        const int n = pageOf(request);
        QList<Ticket> tickets;
        // The second page repeats the last ticket of the first.
        for (int i = (n - 1) * 20 - (n > 1 ? 1 : 0); i < n * 20; ++i)
            tickets << ticket(i + 1);
        return FakeResponse::json(page(tickets, 2));
    });
    TicketList list(deps, {});
    // The list needs a real size and has to be shown, since the scroll range and the cards made
    // depend on the viewport.
    list.resize(420, 700);
    list.show();
    TicketPage *tab = list.currentPage();
    ASSERT_TRUE(waitUntil([&] { return tab->tickets().size() == 20 && !tab->isLoading(); }));
    QScrollBar *bar = tab->list()->verticalScrollBar();
    // A range above 2048 keeps both positions used below, 1100 and 1000 pixels before the end,
    // well away from the top.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 2048; }));
    EXPECT_EQ(requestsTo(kIndex), 1);
    bar->setValue(bar->maximum() - 1100);
    // A request that must not happen can't be waited for, so the event loop gets a short run in
    // which a wrong one would show up.
    spin(50);
    EXPECT_EQ(requestsTo(kIndex), 1) << "further than 1024 px from the end";
    // 1000 pixels from the end is inside the limit of 1024, so this move starts page 2. The 20
    // tickets held plus 21 received, less the repeated one, make 40.
    bar->setValue(bar->maximum() - 1000);
    ASSERT_TRUE(waitUntil([&] { return tab->tickets().size() == 40; }));
    EXPECT_EQ(tab->list()->count(), 40);
    EXPECT_LT(tab->cards().size(), 40) << "cards are made only near the viewport";
    EXPECT_EQ(tab->tickets().last().id, 40);
    EXPECT_TRUE(tab->isLastPage());
    bar->setValue(bar->maximum());
    spin(50);
    EXPECT_EQ(requestsTo(kIndex), 2) << "nothing after the last page";
    // The order of the parameters is part of the check, and so is the keyword, which is sent even
    // when it is empty.
    const QString query = QString::fromLatin1(backend.lastRequest().rawQuery);
    EXPECT_TRUE(query.startsWith("id_preset=104&page=2&keyword=")) << query.toStdString();
}

TEST_F(TicketListTest, SearchFilterAndMyCreatedTicketMakeThePagesAgain)
{
    // Preset 104 stands second on purpose: the jump to it further down has to move the selection
    // from index 0 to 1, which would go unnoticed if it came first.
    shell->held = {{105, "Open", 0}, {104, "Mine", 0}};
    backend.on("GET", kPresets, FakeResponse::json({{"code", "E"}}, 500));
    backend.on("GET", kIndex, FakeResponse::json(page({ticket(1)}, 1)));
    TicketList list(deps, {true, false, {}, std::nullopt});
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kIndex) == 1; }));
    // The leading blank is the separator after an empty keyword. A change in any of the four parts
    // makes a new identity, and with it a new page that loads from the start.
    const QString first = list.pageIdentity(0);
    EXPECT_EQ(first, " 0 105 0") << "keyword, filter, preset and reload counter";

    // The keyword is trimmed before it is stored and sent, so the blanks around it reach neither
    // the identity nor the query.
    list.search("  printer ");
    EXPECT_EQ(list.keyword(), "printer");
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kIndex) == 2; }));
    EXPECT_TRUE(backend.lastRequest().rawQuery.contains("keyword=printer"));
    list.applyFilter({{"status", 2}});
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kIndex) == 3; }));
    EXPECT_TRUE(backend.lastRequest().rawQuery.endsWith("keyword=printer&status=2"));
    // The same filter is applied a second time to show that the identity does not depend on the
    // filter's content alone.
    const QString filtered = list.pageIdentity(0);
    list.applyFilter({{"status", 2}});
    EXPECT_NE(list.pageIdentity(0), filtered) << "every applied filter is a new identity";

    // The fake shell calls its listeners directly, so keyword, filter and tab can be checked at
    // once. The presets request needs the event loop and is waited for; the first of the two came
    // from building the list.
    shell->pulse(ticket_pulses::MyCreated{});
    EXPECT_EQ(list.keyword(), "");
    EXPECT_TRUE(list.filter().isEmpty());
    EXPECT_EQ(list.currentIndex(), 1) << "the tab of preset 104";
    ASSERT_TRUE(waitUntil([&] { return requestsTo(kPresets) >= 2; }));

    shell->pulse(ticket_pulses::PresetChanged{105});
    EXPECT_EQ(list.currentIndex(), 0);
    shell->pulse(ticket_pulses::PresetChanged{999});
    EXPECT_EQ(list.currentIndex(), 0) << "an unknown preset changes nothing";
}

TEST_F(TicketListTest, AChangedTicketReloadsTheListsOnTheNextTabChange)
{
    shell->held = {{1, "A", 0}, {2, "B", 0}};
    backend.on("GET", kPresets, FakeResponse::json({{"code", "E"}}, 500));
    backend.on("GET", kIndex, FakeResponse::json(page({ticket(1)}, 1)));
    TicketList list(deps, {});
    // The counter is compared with this starting value, so the test does not depend on where it
    // begins.
    const int reloads = list.reloadCounter();
    shell->pulse(ticket_pulses::InfoUpdated{ticket(1)});
    EXPECT_TRUE(list.changed());
    // The pulse only marked the list as changed. The tab change clears the mark and tells the
    // shell once.
    list.tabBar()->setCurrentIndex(1);
    EXPECT_FALSE(list.changed());
    EXPECT_EQ(shell->calls.count("updateTicket"), 1);
    // The fake's updateTicket records the call and sends nothing back, so the pulse that raises
    // the counter is sent by hand.
    shell->pulse(ticket_pulses::ListsOutdated{});
    EXPECT_EQ(list.reloadCounter(), reloads + 1);

    TicketList empty(deps, {});
    shell->held.clear();
    // This list is built after held was cleared and the presets request fails, so it has no tab to
    // select when the pulse arrives.
    TicketList none(deps, {});
    shell->pulse(ticket_pulses::MyCreated{});
    EXPECT_EQ(none.reloadCounter(), 0) << "no presets: nothing to show";
    EXPECT_TRUE(none.tabLabels().isEmpty());
}

TEST_F(TicketListTest, AnInitialPresetIsSelectedAfterTheFirstFrame)
{
    shell->held = {{1, "A", 0}, {2, "B", 0}};
    backend.on("GET", kPresets, FakeResponse::json({{"code", "E"}}, 500));
    backend.on("GET", kIndex, FakeResponse::json(page({}, 0)));
    // The last value is a preset id, not an index: id 2 is the tab at index 1.
    TicketList list(deps, {true, false, {}, 2});
    EXPECT_EQ(list.currentIndex(), 0);
    // The selection takes a way round through the shell: goToTicketPreset logs the call and pulses
    // PresetChanged, and the list selects the tab on that pulse.
    ASSERT_TRUE(waitUntil([&] { return list.currentIndex() == 1; }));
    EXPECT_TRUE(shell->calls.contains("goToTicketPreset 2"));
}

TEST_F(TicketListTest, ScreenshotOfTheFullPage)
{
    shell->held = {{104, "Mine", 0}, {105, "Open", 0}, {106, "Overdue", 0}};
    backend.on("GET", kPresets,
               FakeResponse::json({{"data",
                                    {{{"id", 104}, {"name", "Mine"}, {"count", 3}},
                                     {{"id", 105}, {"name", "Open"}, {"count", 0}},
                                     {{"id", 106}, {"name", "Overdue"}, {"count", 12}}}}}));
    backend.on("GET", kIndex,
               FakeResponse::json(page(
                   {ticket(101, -1, 1, 1), ticket(102, 45, 2, 2), ticket(103, 100, 3, 3)}, 1)));
    TicketList list(deps, {true, false, {}, std::nullopt});
    list.resize(420, 800);
    list.show();
    // Cards and counts arrive with separate replies, so both are awaited before the picture is
    // taken. Otherwise it could show the loading state or labels without numbers.
    ASSERT_TRUE(waitUntil([&] { return list.currentPage()->cards().size() == 3; }));
    ASSERT_TRUE(waitUntil([&] { return list.tabLabels().last() == "Overdue (12)"; }));
    saveScreenshot(&list, QStringLiteral("tickets_list"), 80);
}
