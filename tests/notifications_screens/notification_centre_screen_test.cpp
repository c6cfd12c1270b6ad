// The notification centre as a person sees it: its tabs and counts, a quick tab switch, the tap
// that opens and marks read, the routing table, hostile content, read-all and the offline start.
#include "notifications_screens/centre_screen_fixture.h"

using namespace zara;
using namespace zara::notifications;
using namespace zara::test;
using nlohmann::json;

// The wanted labels trace back to centreStatistics(3): 3 is total_unread, 2 is the internal chat's
// unread, Ticket has 0 and so no number, and the campaign is left out although it has 4 unread.
TEST_F(CentreScreenTest, TabsComeFromTheStatisticsWithTheirUnreadCounts)
{
    NotificationsMain *centre = open();
    // A category with total 0 has no tab; a tab without unread shows its name alone.
    EXPECT_EQ(tabLabels(centre), QStringList({"Tất cả (3)", "Nội bộ (2)", "Ticket"}));
    // The list has to be the visible body before its rows are asked for; the ASSERTs stop the test
    // before a missing card is used.
    ASSERT_EQ(centre->currentBody(), centre->list());
    ASSERT_EQ(centre->items().size(), 3);
    NotificationCard *unread = card(centre, 0);
    NotificationCard *read = card(centre, 1);
    ASSERT_TRUE(unread && read);
    EXPECT_EQ(unread->titleLabel()->text(), QStringLiteral("Tin nhắn mới từ Lan"));
    // The paragraph and bold tags of the first notice are gone and only their text is left;
    // trimming removes any space around the paragraph.
    EXPECT_EQ(unread->content()->plainText().trimmed(),
              QStringLiteral("Chào anh, họp lúc 3 giờ nhé."));
    EXPECT_FALSE(unread->isDimmed());
    EXPECT_FALSE(unread->readMark());
    EXPECT_TRUE(read->isDimmed());
    EXPECT_TRUE(read->readMark());
    // The expected day is worked out in local time instead of being written down: the moment is
    // 15:46 UTC, which is already the next day in a zone nine hours ahead.
    EXPECT_EQ(read->dateLabel()->text(),
              QDateTime::fromSecsSinceEpoch(1765900000).toString(QStringLiteral("dd/MM/yyyy")));
    // A title longer than the card is cut with an ellipsis on its one line.
    window.resize(160, 760);
    // Each round asks for the card again and checks it, so the wait doesn't depend on the same row
    // widget surviving the resize.
    ASSERT_TRUE(waitUntil([&] {
        return card(centre, 0) && card(centre, 0)->titleLabel()->text().endsWith(QChar(0x2026));
    }));
    window.resize(430, 760);
    spin();

    // With no unread the first tab has no count and read-all opens nothing.
    backend.on("GET", kStatisticPath, FakeResponse::json(centreStatistics(0)));
    // The rows still report 2 unread for the internal chat, so the bare first label shows that it
    // follows total_unread and not the sum of the rows.
    categories->add(RefreshNotificationCategory{});
    ASSERT_TRUE(waitUntil([&] { return tabLabels(centre).first() == QStringLiteral("Tất cả"); }));
    centre->readAllButton()->click();
    // Gives a dialog time to appear; without this the check for its absence would prove little.
    spin();
    EXPECT_FALSE(centre->readAllDialog());
}

// The first tab's answer is held back by 400 while the second's comes at once, so the older answer
// arrives last and must not replace the newer items.
TEST_F(CentreScreenTest, AQuickSwitchShowsOnlyTheSecondTabsItems)
{
    NotificationsMain *centre = open();
    backend.on("GET", kListPath, [](const CapturedRequest &request) {
        if (request.rawQuery.contains("type=INTERNAL_CHAT"))
            return FakeResponse::json(centrePage({centreItems()[0]})).after(400);
        return FakeResponse::json(centrePage({centreItems()[1]}));
    });
    centre->tabBar()->setCurrentIndex(1);
    // The spinner shows that the first switch has taken effect and its load is under way before
    // the second one overtakes it.
    ASSERT_TRUE(waitUntil([&] { return centre->currentBody() == centre->spinner(); }));
    centre->tabBar()->setCurrentIndex(2);
    ASSERT_TRUE(backend.waitForRequests(3));
    // The held-back answer must have had its chance to arrive before the checks; otherwise the
    // test would pass without showing that it is dropped.
    ASSERT_TRUE(backend.waitUntilQuiet(500));
    spin(100);
    EXPECT_EQ(centre->currentKey(), QStringLiteral("FEEDBACK"));
    ASSERT_EQ(centre->items().size(), 1);
    EXPECT_EQ(centre->items()[0].type, QStringLiteral("FEEDBACK"));
}

TEST_F(CentreScreenTest, TappingAnUnreadInternalChatOpensItAndMarksItReadOnce)
{
    // The right lets the tap open the chat; the default rights would leave calls empty.
    shell->rights.internal = true;
    NotificationsMain *centre = open();
    // Drops the requests of the first load, so that the count below covers only what the taps
    // cause.
    backend.clearRequests();
    backend.on("POST", kActionPath,
               FakeResponse::json({{"data", centreNotice(1, "INTERNAL_CHAT", 57, 1, "t", "")}}));
    NotificationCard *first = card(centre, 0);
    ASSERT_TRUE(first);
    clickCard(first);
    // Checked straight after the click with no wait: the opening happens within the tap and
    // doesn't depend on the backend's answer to the read request.
    EXPECT_EQ(shell->calls, QStringList({"goToInternalChat(57)", "changeIndex(1)"}));
    ASSERT_TRUE(waitUntil([&] { return shell->markedRead == QList<int>{1}; }));
    ASSERT_TRUE(waitUntil([&] { return card(centre, 0) && card(centre, 0)->isDimmed(); }));
    // The statistics answer still says 3, so this 2 was counted down locally, and the internal
    // chat's label goes from 2 to 1 in the same way.
    EXPECT_EQ(categories->totalUnread(), 2);
    EXPECT_EQ(tabLabels(centre), QStringList({"Tất cả (2)", "Nội bộ (1)", "Ticket"}));
    // A second tap opens again but sends nothing more.
    clickCard(card(centre, 0));
    // Leaves time for a second request to show up if the tap wrongly sent one.
    spin(100);
    int actions = 0;
    for (const CapturedRequest &request : backend.requests()) {
        // Other traffic is skipped; only the read action has to be unique, with the notice's id
        // and no further fields in its body.
        if (request.path == QLatin1String(kActionPath)) {
            ++actions;
            EXPECT_EQ(request.json(), (json{{"id", 1}, {"action", "read"}}));
        }
    }
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(categories->totalUnread(), 2);
}

// The tap lowers the total from 3 to 2 at once. When the server refuses, the card goes back to
// unread but the total stays at 2; it isn't raised again.
TEST_F(CentreScreenTest, ARefusedReadMakesTheCardUnreadAgainWithTheCountsLowered)
{
    NotificationsMain *centre = open();
    backend.on("POST", kActionPath, FakeResponse::json({{"code", "E"}}, 500));
    clickCard(card(centre, 0));
    EXPECT_TRUE(shell->calls.isEmpty()) << "without the internal right nothing opens";
    // The card was undimmed before the tap too, so the refusal has to arrive first; otherwise the
    // next wait could pass on the state from before the tap.
    ASSERT_TRUE(backend.waitUntilAnswered());
    ASSERT_TRUE(waitUntil([&] { return card(centre, 0) && !card(centre, 0)->isDimmed(); }));
    spin(50);
    EXPECT_FALSE(card(centre, 0)->readMark());
    EXPECT_EQ(categories->totalUnread(), 2);
}

// Runs all cases in one open centre: each round serves a list of one notice, reloads it, sets the
// rights, taps and compares the openings in order.
TEST_F(CentreScreenTest, RoutingFollowsTheTypeAndTheRights)
{
    struct Case
    {
        const char *type;
        int idObject;
        const char *action;
        NotificationShell::Permissions rights;
        QStringList calls;
    };
    const NotificationShell::Permissions all{true, true, true};
    const NotificationShell::Permissions none{};
    // The order inside calls matters: a social chat switches the tab first and then opens, while
    // an internal chat and a campaign open first and then switch. A campaign needs no right,
    // "chat" in small letters matches no type, and an object id of -1 opens nothing with the
    // action "read" but still opens with "call".
    const Case cases[] = {
        {"CHAT", 9, "", all, {"changeIndex(0)", "goToSocialChat(9)"}},
        {"CHAT", 9, "", none, {}},
        {"INTERNAL_CHAT", 57, "", all, {"goToInternalChat(57)", "changeIndex(1)"}},
        {"INTERNAL_CHAT", 57, "", none, {}},
        {"FEEDBACK", 880, "", all, {"openFeedbackDetail(880)"}},
        {"FEEDBACK", 880, "", none, {}},
        {"CAMPAIGN", 12, "", none, {"goToCampaign(12)", "changeIndex(3)"}},
        {"CALL", 4, "", all, {}},
        {"chat", 9, "", all, {}},
        {"CHAT", -1, "read", all, {}},
        {"CHAT", -1, "call", all, {"changeIndex(0)", "goToSocialChat(-1)"}},
    };
    // Each tap on an unread notice also tries to mark it read. That request is refused throughout,
    // so the routing is shown not to depend on its success.
    backend.on("POST", kActionPath, FakeResponse::json({{"code", "E"}}, 500));
    int id = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.idObject));
        // Ids run from 101 to 111, one per case, which lets the wait below tell the new page from
        // the one of the round before.
        json item = centreNotice(++id, c.type, c.idObject, 0, "t", "c");
        item["action"] = c.action;
        backend.on("GET", kListPath, FakeResponse::json(centrePage({item})));
        // Asks the list machine for the unfiltered list again, so an open centre receives the
        // notice served for this round.
        list->add(FilterNotificationsEvent{QString(), 0});
        NotificationsMain *centre = nullptr;
        // open() adds another tab to the window on each call, so it runs only in the first round
        // and later rounds find the centre already there.
        if (!window.findChild<NotificationsMain *>())
            centre = open();
        else
            centre = window.findChild<NotificationsMain *>();
        ASSERT_TRUE(waitUntil([&] {
            return centre->items().size() == 1 && centre->items()[0].id == id && card(centre, 0);
        }));
        // Set after the list has loaded, because the rights are consulted at the tap. The calls
        // are cleared so that each case is compared with its own openings only.
        shell->rights = c.rights;
        shell->calls.clear();
        clickCard(card(centre, 0));
        EXPECT_EQ(shell->calls, c.calls);
        // Lets this round's read request finish before the next round changes the answers and the
        // list.
        ASSERT_TRUE(backend.waitUntilAnswered());
    }
}

TEST_F(CentreScreenTest, HostileContentRunsAndOpensNothing)
{
    const char *content = "<script>document.title='x'</script><p onclick=\"steal()\">Hi "
                          "<a href=\"javascript:alert(1)\">here</a></p><iframe src=\"https://"
                          "evil.example\"></iframe>";
    backend.on(
        "GET", kListPath,
        FakeResponse::json(centrePage({centreNotice(1, "CALL", -1, 0, "<b>Title</b>", content)})));
    NotificationsMain *centre = open();
    NotificationCard *hostile = card(centre, 0);
    ASSERT_TRUE(hostile);
    // The tags stay visible as characters, and the plain text format keeps QLabel from guessing
    // that the title is rich text.
    EXPECT_EQ(hostile->titleLabel()->text(), QStringLiteral("<b>Title</b>"));
    EXPECT_EQ(hostile->titleLabel()->textFormat(), Qt::PlainText);
    const QString shown = hostile->content()->plainText();
    // The script's body must be gone along with its tags, while the ordinary text of the paragraph
    // is kept.
    EXPECT_FALSE(shown.contains(QStringLiteral("document.title")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Hi")));
    // Hands the link to the tap handler directly; false means that a javascript address is not
    // opened.
    EXPECT_FALSE(hostile->content()->tapUrl(QUrl(QStringLiteral("javascript:alert(1)"))));
    expectPlainTextViews(&window, QStringLiteral("hostile notification"));
}

// Plays the dialog through three times: declined, confirmed with a refusal from the server, and
// confirmed with success.
TEST_F(CentreScreenTest, ReadAllAsksThenPostsAndReloads)
{
    NotificationsMain *centre = open();
    centre->readAllButton()->click();
    ReadAllDialog *dialog = centre->readAllDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->question()->text(),
              QStringLiteral("Bạn có chắc muốn đánh dấu đã đọc toàn bộ thông báo?"));
    EXPECT_EQ(dialog->noButton()->text(), QStringLiteral("Không"));
    EXPECT_EQ(dialog->yesButton()->text(), QStringLiteral("Có"));
    dialog->noButton()->click();
    spin();
    EXPECT_FALSE(centre->readAllDialog());

    // A refusal: a toast, the dialog closes, nothing reloads.
    backend.on("POST", kReadAllPath, FakeResponse::json({{"code", "E"}}, 500));
    backend.clearRequests();
    centre->readAllButton()->click();
    centre->readAllDialog()->yesButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !centre->readAllDialog(); }));
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Lỗi khi đánh dấu đã đọc")));
    // Removes the refusal's toast and sets the toast up again on the same navigator, as open()
    // does, so that it doesn't linger into the next part.
    MyToast::reset();
    MyToast::create(window.findChild<Navigator *>());
    // The one request is the refused POST itself; a reload would have added the list and the
    // statistics.
    EXPECT_EQ(backend.requests().size(), 1);

    // Accepted: the read-all goes out without a body, then the tab's first page and the counts.
    backend.on("POST", kReadAllPath, FakeResponse::json({{"success", true}, {"affected", 2}}));
    backend.on("GET", kStatisticPath, FakeResponse::json(centreStatistics(0)));
    // Cleared so that index 0 below is the new POST.
    backend.clearRequests();
    centre->readAllButton()->click();
    centre->readAllDialog()->yesButton()->click();
    // Three requests are expected: the POST, the list's first page and the statistics.
    ASSERT_TRUE(backend.waitForRequests(3));
    ASSERT_TRUE(backend.waitUntilQuiet());
    EXPECT_FALSE(centre->readAllDialog());
    EXPECT_EQ(backend.requests()[0].method, "POST");
    EXPECT_EQ(backend.requests()[0].path, QLatin1String(kReadAllPath));
    EXPECT_TRUE(backend.requests()[0].body.isEmpty());
    // The two reloads may go out in either order, so they are sorted before comparing. Path and
    // query are joined with a question mark, which leaves a bare one after the statistics path.
    QStringList rest;
    for (int i = 1; i < backend.requests().size(); ++i)
        rest << backend.requests()[i].path + QLatin1Char('?') +
                    QString::fromLatin1(backend.requests()[i].rawQuery);
    rest.sort();
    EXPECT_EQ(rest, QStringList({"/apiv2/account/statistic-notify?",
                                 "/apiv2/user/notification/index?page=0&type="}));
    ASSERT_TRUE(waitUntil([&] { return tabLabels(centre).first() == QStringLiteral("Tất cả"); }));
}

TEST_F(CentreScreenTest, OfflineTheCountsAreZeroAndTheListIsTheStoredOne)
{
    // The list machine takes its stored state when it is built, so the data is written first and a
    // new machine made after it; the one from SetUp was built on empty storage.
    storage->write("AllNotificationsBloc",
                   {{"notifications", {centreItems()[1]}}, {"page", 0}, {"hasReachedMax", true}});
    list = std::make_shared<AllNotificationsBloc>(repository, storage);
    categories = std::make_shared<NotificationCategoryBloc>(
        repository, std::shared_ptr<ConnectivityChecker>(), storage);
    // Set before open(), because the first load already asks the shell whether there is a
    // connection.
    shell->online = false;
    backend.clearRequests();
    NotificationsMain *centre = open();
    EXPECT_TRUE(backend.requests().isEmpty());
    // The categories come from the statistics; with none loaded only the first tab is left,
    // without a count.
    EXPECT_EQ(tabLabels(centre), QStringList({"Tất cả"}));
    EXPECT_EQ(categories->totalUnread(), 0);
    ASSERT_EQ(centre->items().size(), 1);
    EXPECT_EQ(centre->items()[0].id, 2);
    EXPECT_EQ(MyToast::current(), nullptr) << "the first load stays silent offline";
    // A retry offline says so.
    centre->refresh();
    EXPECT_TRUE(toastTexts().contains(QStringLiteral("Không có kết nối mạng")));
}
