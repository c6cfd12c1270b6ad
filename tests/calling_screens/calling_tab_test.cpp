// The calling tab and its call history as a person sees them, over a history served by the fake
// backend and a shell the test drives: the card's icon, label, name and detail lines, which
// recordings are fetched, the web page's width rule, paging near the end, and the reloads after
// a real-time call event and after a call ends. Pictures of the tab and of an opened card join
// the run.
#include "calling/contacts/contacts_bloc.h"
#include "calling/customer/calling_repository_imp.h"
#include "calling/localization/calling_texts.h"
#include "calling/my_calls/my_calls_bloc.h"
#include "calling/screens/calling_main.h"
#include "calling/screens/calling_shell.h"
#include "calling/screens/my_call_info_card.h"
#include "calling/screens/my_calls_list.h"
#include "calling/screens/web_panel.h"
#include "platform/http/http_client.h"
#include "platform/localization/localization_scope.h"
#include "platform/state_storage.h"
#include "support/fake_backend.h"
#include "support/screenshots.h"
#include "ui/fake_media_player.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/media/my_audio_player.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;
using nlohmann::json;

namespace {

// Both history lists and the search ask this one path and differ only in the query, such as
// page=1&missed=false, so a handler set on it answers them all.
const char *const kHistoryPath = "/apiv2/user/sip-account/my-call";

// Hands its argument back, so one design unit is one pixel and the sizes and tap points in these
// tests can be read as pixels.
double tabUnit(double units)
{
    return units;
}

// One call in the JSON shape of the history reply, varied by i. Each step goes 600 seconds back in
// time, so a page runs from newest to oldest. Entry 1 comes from 0912345101 and lasts 66; entries
// 0, 3, 6 and so on have duration 0, so a page mixes calls with and without a duration. The number
// keeps its ten digits while i stays below 900.
json historyEntry(int i, const char *status = "ANSWERED", const char *type = "IN")
{
    return {
        {"call_date", 1765900000 - i * 600},
        {"caller_info",
         {{"src", "0912345" + std::to_string(100 + i)}, {"name", "Khách " + std::to_string(i)}}},
        {"receiver_info", {{"des", "1001"}, {"name", "Demo"}}},
        {"did", {{"did_number", "19001234"}, {"context", "sales"}}},
        {"time", {{"call_time", 3}, {"duration", i % 3 == 0 ? 0 : 65 + i}}},
        {"status_info", {{"status", status}}},
        {"type_info", {{"call_type", type}}},
        {"dial", "0912345" + std::to_string(100 + i)}};
}

// The shell as the test plays it: it hands out the listeners it was given and logs the rest.
class TestCallingShell final : public CallingShell
{
public:
    // The id that marks a real-time call as the person's own: an event for 42 reloads the lists,
    // one for 7 does not.
    qint64 signedInUserId() const override { return 42; }
    void listenRealtimeCalls(QObject *, std::function<void(qint64)> onCall) override
    {
        // The listener is kept, not called, so a test decides when the event happens. The QObject
        // given with it is dropped and nothing unhooks the function when the tab dies, so a test
        // may call it only while the tab lives.
        realtimeCall = std::move(onCall);
    }
    void listenCallEnds(QObject *, std::function<void(QByteArray)> onEnd) override
    {
        callEnded = std::move(onEnd);
    }
    void resetCurrentCall(const QByteArray &callId) override { log << "reset " + callId; }
    void loadContacts() override { log << "contacts"; }
    void showDialPad(QWidget *) override { log << "dial pad"; }
    MyCallCardPorts cardPorts() override
    {
        // Ports that are not set here keep their defaults. The masking keeps four leading and
        // three trailing digits, so a number masked with it reads 0912****101 for 0912345101.
        MyCallCardPorts ports;
        ports.sessionHost = [] { return QStringLiteral("127.0.0.1"); };
        ports.masking = [] { return HidePhoneNumberOptions{true, 4, -3}; };
        return ports;
    }
    PhonebookPorts phonebookPorts() override { return {}; }
    QUrl webPageUrl() const override { return QUrl(QStringLiteral("https://zara.vn/")); }
    void openUrl(const QUrl &url) override { log << "open " + url.toString(); }
    void goToInternalChat(int id) override { log << QStringLiteral("internal %1").arg(id); }
    void changeTab(int index) override { log << QStringLiteral("tab %1").arg(index); }
    void goToChat() override { log << "chat"; }
    void openSocialConversation(QWidget *, int id) override
    {
        log << QStringLiteral("social %1").arg(id);
    }

    std::function<void(qint64)> realtimeCall;
    std::function<void(QByteArray)> callEnded;
    QStringList log;
};

class CallingTabTest : public ::testing::Test
{
protected:
    // The routes are in place before any bloc exists, and the client takes the backend's CA
    // certificates so that it can verify the connection. The language scope goes on the window
    // before a tab is made in it, so the tab finds English texts from the start. A test that needs
    // other history replaces the route before it opens the tab.
    void SetUp() override
    {
        serveHistory(30, 3);
        backend.on("GET", "/apiv2/v2/user/sip-account/contact",
                   FakeResponse::json({{"data", json::array()}}));
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        auto repository =
            std::make_shared<CallingRepositoryImp>(std::make_shared<HttpClient>(options), [this] {
                return std::optional<QString>(backend.address());
            });
        contacts = std::make_shared<ContactsBloc>(repository, storage, [] { return false; });
        calls = std::make_shared<MyCallsBloc>(repository, storage);
        LocalizationScope::install(&window, QLocale(QLocale::English),
                                   {ui::UiKitTexts::delegate()});
    }

    // Pages of `perPage` entries, `pages` of them.
    void serveHistory(int perPage, int pages)
    {
        // Set again on the same path, this handler takes over from the one before, which is how a
        // test changes the history after SetUp. It captures the two numbers by value, as it runs
        // long after serveHistory has returned.
        backend.on("GET", kHistoryPath, [perPage, pages](const CapturedRequest &request) {
            const int page = QUrlQuery(QString::fromLatin1(request.rawQuery))
                                 .queryItemValue(QStringLiteral("page"))
                                 .toInt();
            json data = json::array();
            // Pages count from 1 and the entries run on across them: with 30 a page, page 2 starts
            // at entry 30. A page past the last is answered with entries too, so only totalPage
            // tells the list where to stop. The missed flag is not looked at, so both lists
            // receive the same calls, with every odd one BUSY.
            for (int i = 0; i < perPage; ++i)
                data.push_back(historyEntry((page - 1) * perPage + i, i % 2 ? "BUSY" : "ANSWERED"));
            return FakeResponse::json({{"meta", {{"totalPage", pages}}}, {"data", data}});
        });
    }

    // Puts a new tab in the window at the given width and returns it; the window owns both the tab
    // and the layout. Call it once in a test, since a widget that has a layout refuses a second
    // one. The margins are zero so that the tab is exactly as wide as the window, which the width
    // rule of the web panel depends on.
    CallingMain *openTab(int width, int height = 760)
    {
        auto *tab = new CallingMain(*contacts, *calls, shell, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(tab);
        window.resize(width, height);
        window.show();
        // Lets the show and resize events be handled before a test looks at the tab.
        spin(30);
        return tab;
    }

    // The order of these members matters, as they are destroyed from the last to the first. The
    // window goes first and takes the tab with it while the blocs the tab refers to still exist,
    // and the backend goes last, because the repository's address function reads it through the
    // fixture.
    FakeBackend backend;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    std::shared_ptr<ContactsBloc> contacts;
    std::shared_ptr<MyCallsBloc> calls;
    std::shared_ptr<TestCallingShell> shell = std::make_shared<TestCallingShell>();
    QWidget window;
};

// A call between two named parties in which only status and type vary. Duration and recording keep
// their defaults, so a card made from it has no duration line and no player until a test fills
// them in.
MyCall cardCall(const QString &status, const QString &type)
{
    MyCall call;
    call.callDate = 1765900000;
    call.statusInfo.status = status;
    call.typeInfo.callType = type;
    call.callerInfo = {QStringLiteral("0912345678"), QStringLiteral("Lan")};
    call.receiverInfo = {QStringLiteral("1001"), QStringLiteral("Demo")};
    return call;
}

} // namespace

// Walks pairs of status and type through the card. The same BUSY is a missed call for IN, a
// rejected one for OUT and a rejected internal one for QUEUE, so neither field is enough alone.
// FAILED ends among the missed calls, and so does "answered" in small letters, because it does not
// equal ANSWERED.
TEST(MyCallInfoCardLook, IconAndLabelFollowStatusThenType)
{
    struct Case
    {
        const char *status;
        const char *type;
        const char *icon;
        const char *label;
    };
    const Case cases[] = {
        {"BUSY", "IN", "missed_call.png", "Missed call"},
        {"ANSWERED", "QUEUE", "call_in.png", "Outgoing internal call"},
        {"NO ANSWER", "OUT", "call_cancel.png", "Canceled call"},
        {"ANSWERED", "IN", "call_in.png", "Incoming call"},
        {"ANSWERED", "LOCAL_OUT", "call_out.png", "Outgoing internal call"},
        {"BUSY", "OUT", "call_rejected.png", "Rejected call"},
        {"BUSY", "QUEUE", "missed_call.png", "Rejected internal call"},
        {"FAILED", "IN", "missed_call.png", "Missed call"},
        {"FAILED", "LOCAL_IN", "missed_call.png", "Missed internal call"},
        {"answered", "in", "missed_call.png", "Missed call"}, // compared with their case
    };
    // The cards find their language through their parent, so the scope is installed before the
    // first card is made. Each card lives on the stack of one loop round and leaves the host when
    // it ends; the host outlives them all and never deletes one itself.
    QWidget host;
    LocalizationScope::install(&host, QLocale(QLocale::English), {ui::UiKitTexts::delegate()});
    for (const Case &c : cases) {
        MyCallInfoCard card(&tabUnit, &tabUnit,
                            cardCall(QString::fromLatin1(c.status), QString::fromLatin1(c.type)),
                            false, {}, &host);
        EXPECT_EQ(card.iconFile(), QLatin1String(c.icon)) << c.status << "/" << c.type;
        EXPECT_EQ(card.label(), QString::fromUtf8(c.label)) << c.status << "/" << c.type;
    }
    // lookOf needs no widget, and its label is looked up in a language's texts, so the same look
    // can be read in Vietnamese without changing the scope.
    EXPECT_EQ(CallingTexts::vietnamese().text(
                  MyCallInfoCard::lookOf(QStringLiteral("BUSY"), QStringLiteral("IN")).label),
              QStringLiteral("Cuộc gọi bị nhỡ"));
}

// Names of up to 14 characters stay whole; from the fifteenth on, the first 14 are kept and three
// dots follow. A masked number is the kept start, four stars and the kept end, whatever the length
// of the number.
TEST(MyCallInfoCardLook, NamesAreCutAndMaskedWithoutFailing)
{
    EXPECT_EQ(MyCallInfoCard::shortName(QStringLiteral("Nguyễn Văn Anh")),
              QStringLiteral("Nguyễn Văn Anh")); // 14 whole
    EXPECT_EQ(MyCallInfoCard::shortName(QStringLiteral("Nguyễn Văn Anhh")),
              QStringLiteral("Nguyễn Văn Anh..."));
    // The cut never splits a character made of two code units.
    const QString emoji = QStringLiteral("abcdefghijklm\U0001F600z");
    EXPECT_EQ(MyCallInfoCard::shortName(emoji), QStringLiteral("abcdefghijklm\U0001F600..."));

    struct Mask
    {
        qint64 prefix, suffix;
        const char *number, *shown;
    };
    // The prefix counts digits kept at the start and a negative suffix digits kept at the end, so
    // 3 and -2 turn 0912345678 into 091****78. Counts beyond the length keep the whole number on
    // that side, as 20 and -20 do with 0912. A suffix of 0, or of 5 on four digits, keeps nothing,
    // and an empty number still gives the stars.
    for (const Mask &m : {Mask{0, 0, "0912345678", "****"}, Mask{3, -2, "0912345678", "091****78"},
                          Mask{20, -20, "0912", "0912****0912"}, Mask{2, 5, "0912", "09****"},
                          Mask{-1, -1, "", "****"}})
        EXPECT_EQ(MyCallInfoCard::getHiddenPhone(m.prefix, m.suffix, QLatin1String(m.number)),
                  QLatin1String(m.shown));

    QWidget host;
    LocalizationScope::install(&host, QLocale(QLocale::English), {ui::UiKitTexts::delegate()});
    MyCall call = cardCall(QStringLiteral("ANSWERED"), QStringLiteral("OUT"));
    // For an OUT call the card names the receiver. With no name to show it falls back to the
    // number, and that is what gets masked: two digits, the stars, then 321.
    call.receiverInfo = {QStringLiteral("0987654321"), QString()};
    MyCallCardPorts ports;
    ports.masking = [] { return HidePhoneNumberOptions{false, 2, -3}; };
    MyCallInfoCard masked(&tabUnit, &tabUnit, call, false, ports, &host);
    EXPECT_EQ(masked.shownName(), QStringLiteral("09****321")) << "masked whatever enable says";
    EXPECT_TRUE(masked.durationText().isEmpty()) << "duration 0 gives no line";
    call.time.duration = 75;
    MyCallInfoCard timed(&tabUnit, &tabUnit, call, false, ports, &host);
    EXPECT_FALSE(timed.durationText().isEmpty());
}

// A recording is fetched when its address is https and its host equals the session's. Letter case
// and port do not count, so CRM.example.vn:8443 passes, while a host that merely begins with the
// session's does not. The rule has to hold twice, for the probe made when the card appears and for
// a tap on play.
TEST(MyCallInfoCardRecording, OnlyHttpsRecordingsOfTheSessionHostAreProbedOrPlayed)
{
    QStringList log;
    QPointer<FakeMediaPlayer> made;
    // The factory is shared by the whole process and its function refers to two locals of this
    // test. Each fake writes its calls into log, and made follows the newest one; being a QPointer
    // it turns null when that player is deleted.
    MediaPlayerPort::setFactory([&log, &made] {
        auto player = std::make_unique<FakeMediaPlayer>(MediaPlayerPort::State::stopped, &log);
        made = player.get();
        return player;
    });
    QWidget host;
    LocalizationScope::install(&host, QLocale(QLocale::English), {ui::UiKitTexts::delegate()});
    MyCallCardPorts ports;
    ports.sessionHost = [] { return QStringLiteral("crm.example.vn"); };
    struct Case
    {
        const char *record;
        bool probed;
    };
    for (const Case &c : {Case{"https://crm.example.vn/rec/1.mp3", true},
                          Case{"https://CRM.example.vn:8443/rec/2.mp3", true},
                          Case{"http://crm.example.vn/rec/3.mp3", false},
                          Case{"https://evil.example/rec/4.mp3", false},
                          Case{"https://crm.example.vn.evil.example/5.mp3", false},
                          Case{"file:///etc/passwd", false}, Case{"", false}}) {
        log.clear();
        MyCall call = cardCall(QStringLiteral("ANSWERED"), QStringLiteral("IN"));
        call.record = QString::fromLatin1(c.record);
        MyCallInfoCard card(&tabUnit, &tabUnit, call, false, ports, &host);
        spin(20);
        // The expected entry is built through QUrl because QUrl writes the host in small letters:
        // the second case is logged with crm.example.vn, not CRM.example.vn.
        const bool probed = log.contains(QStringLiteral("source ") + QUrl(call.record).toString());
        EXPECT_EQ(probed, c.probed) << c.record;
        // The player depends only on whether the call has a recording address. One that may not be
        // fetched still gets its player, which then never receives a source.
        EXPECT_EQ(card.player() != nullptr, !call.record.isEmpty()) << c.record;
        if (probed && made) {
            // The recording loads: the dot turns green.
            EXPECT_FALSE(card.recordingReachable());
            // The probe succeeds when the player reports a length. Until then the recording counts
            // as not reachable, even though its address was accepted.
            made->lengthIs(42000);
            EXPECT_TRUE(card.recordingReachable()) << c.record;
        }
        // A tap on play plays only what the probe may fetch.
        if (card.player()) {
            // The log is emptied first so that the source set by the probe is not taken for one
            // set by the tap.
            log.clear();
            card.player()->play();
            EXPECT_EQ(log.contains(QStringLiteral("play")), c.probed) << c.record;
            EXPECT_EQ(log.filter(QStringLiteral("source ")).isEmpty(), !c.probed) << c.record;
        }
    }
    // Must run before the test returns, or a later player would be made by a function holding
    // references to a dead log and pointer.
    MediaPlayerPort::setFactory({});
}

// The limit is on 70 percent of the tab's width: 571 gives 399.7 and no panel, 572 gives 400.4 and
// the panel. The rule is checked once as plain arithmetic and once by resizing a live tab.
TEST_F(CallingTabTest, ThePanelShowsFromSeventyPercentOfTheWidthAbove400)
{
    EXPECT_FALSE(CallingMain::showsPanel(571));
    EXPECT_TRUE(CallingMain::showsPanel(572));
    CallingMain *tab = openTab(571);
    EXPECT_EQ(tab->webPanel(), nullptr);
    window.resize(572, 760);
    spin(30);
    ASSERT_NE(tab->webPanel(), nullptr);
    EXPECT_TRUE(tab->webPanel()->isVisible());
    tab->webPanel()->openInBrowser();
    EXPECT_TRUE(shell->log.contains(QStringLiteral("open https://zara.vn/")));
    window.resize(500, 760);
    spin(30);
    // Below the limit webPanel returns null again, so a pointer to the panel must not be kept
    // across a resize.
    EXPECT_EQ(tab->webPanel(), nullptr);
    EXPECT_FALSE(WebPanel::isOpenable(QUrl(QStringLiteral("http://zara.vn/"))));
    EXPECT_FALSE(WebPanel::isOpenable(QUrl(QStringLiteral("javascript:alert(1)"))));
}

TEST_F(CallingTabTest, StartLoadsTheListsAndPagingStartsNearTheEnd)
{
    // Set before the tab opens, since the tab asks for page 1 as it starts. Sixty rows make the
    // scroll range longer than the paging reach; with a shorter list each position would already
    // be near the end.
    serveHistory(60, 3);
    CallingMain *tab = openTab(1000);
    EXPECT_TRUE(shell->log.contains(QStringLiteral("contacts")));
    ASSERT_TRUE(waitUntil([&] { return calls->state().page == 1; }));
    tab->selectTab(1);
    ASSERT_TRUE(waitUntil([&] { return tab->allCalls()->shownCalls().size() == 60; }));
    EXPECT_EQ(tab->allCalls()->content(), QStringLiteral("list"));
    QScrollBar *bar = tab->allCalls()->listView()->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; }));
    ASSERT_GT(bar->maximum(), MyCallsList::pagingReach + 100);
    // Looks through the requests so far for page 2 of the full list. The query is compared whole,
    // so page 2 of the missed calls does not count.
    const auto nextPageAsked = [&] {
        const auto asked = backend.requests();
        return std::any_of(asked.begin(), asked.end(), [](const CapturedRequest &request) {
            return request.rawQuery == "page=2&missed=false";
        });
    };
    // With a reach of 2048 px this stops 2098 px before the end, 50 too far to ask for more. The
    // next position stands exactly on the reach and must ask.
    bar->setValue(bar->maximum() - MyCallsList::pagingReach - 50);
    spin(50);
    EXPECT_FALSE(nextPageAsked()) << "farther than 2048 px from the end";
    bar->setValue(bar->maximum() - MyCallsList::pagingReach);
    ASSERT_TRUE(waitUntil([&] { return tab->allCalls()->shownCalls().size() >= 120; }));
    // The list does not throttle: a further scroll report near the end may ask for page 3.
    EXPECT_GE(calls->state().page, 2);
    EXPECT_TRUE(nextPageAsked());
}

TEST_F(CallingTabTest, TheDialButtonSlidesDownAtTheEndOfTheLastPage)
{
    // With a single page the end of the list is also the end of the history, so no further rows
    // arrive to move the end away while the button is being watched.
    serveHistory(30, 1);
    CallingMain *tab = openTab(500);
    tab->selectTab(1);
    ASSERT_TRUE(waitUntil([&] { return tab->allCalls()->shownCalls().size() == 30; }));
    QScrollBar *bar = tab->allCalls()->listView()->verticalScrollBar();
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; }));
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitUntil([&] { return tab->dialButtonLowered(); }));
    bar->setValue(0);
    ASSERT_TRUE(waitUntil([&] { return !tab->dialButtonLowered(); }));
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitUntil([&] { return tab->dialButtonLowered(); }));
    // Read without waiting, unlike the scroll checks above: changing the tab has to raise the
    // button before selectTab returns.
    tab->selectTab(0);
    EXPECT_FALSE(tab->dialButtonLowered()) << "the phone book brings it back";
}

TEST_F(CallingTabTest, OwnRealtimeCallsAndEndedCallsReloadBothLists)
{
    // Both lists load again, at once (which request arrives first is not fixed).
    const std::vector<QByteArray> kBothLists{"page=1&missed=false", "page=1&missed=true"};
    openTab(500);
    ASSERT_TRUE(
        waitUntil([&] { return calls->state().page == 1 && calls->state().missedCallPage == 1; }));
    // The two first loads must be over before the record is cleared, or their late requests would
    // be counted as reloads.
    ASSERT_TRUE(backend.waitUntilQuiet());
    backend.clearRequests();
    ASSERT_TRUE(shell->realtimeCall);
    shell->realtimeCall(7);
    spin(200);
    EXPECT_TRUE(backend.requests().isEmpty()) << "another user's call:\n"
                                              << backend.describeRequests().toStdString();
    shell->realtimeCall(42);
    ASSERT_TRUE(backend.waitForRequests(2));
    EXPECT_EQ(backend.sortedQueries(), kBothLists);

    // The same care between the two halves: the reload caused by the real-time call is answered
    // before counting starts again.
    ASSERT_TRUE(backend.waitUntilAnswered());
    spin(50);
    backend.clearRequests();
    ASSERT_TRUE(shell->callEnded);
    shell->callEnded("call-1");
    // Stops 300 ms short of the delay. Until it has passed, neither list is asked for and the
    // current call is not reset; by the time both requests have arrived the reset must be in the
    // log as well.
    spin(1700);
    EXPECT_TRUE(backend.requests().isEmpty()) << "the reload waits 2 s";
    EXPECT_FALSE(shell->log.contains(QStringLiteral("reset call-1")));
    ASSERT_TRUE(backend.waitForRequests(2));
    EXPECT_EQ(backend.sortedQueries(), kBothLists);
    EXPECT_TRUE(shell->log.contains(QStringLiteral("reset call-1")));
}

TEST_F(CallingTabTest, TheListShowsEmptyTextsAndOpensRowsByTheInfoIcon)
{
    backend.on("GET", kHistoryPath,
               FakeResponse::json({{"meta", {{"totalPage", 0}}}, {"data", json::array()}}));
    // The missed calls list alone, without the tab around it. The empty route is set first because
    // the list loads by itself. It lives on the stack under the fixture's window, which is
    // destroyed later, so the window does not delete it.
    MyCallsList empty(*calls, &tabUnit, &tabUnit, true, {}, &window);
    window.resize(400, 700);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return calls->state().kind == MyCallsKind::MyMissedCallsLoaded; }));
    EXPECT_EQ(empty.content(), QStringLiteral("empty"));
    EXPECT_EQ(empty.emptyText(), QStringLiteral("No call"));
    EXPECT_TRUE(empty.searchField()->isHidden()) << "no search box over an empty list";

    serveHistory(5, 1);
    empty.refresh();
    ASSERT_TRUE(waitUntil([&] { return empty.shownCalls().size() == 5; }));
    EXPECT_FALSE(empty.searchField()->isHidden());
    backend.on("GET", kHistoryPath,
               FakeResponse::json({{"meta", {{"totalPage", 0}}}, {"data", json::array()}}));
    // The keyword is sent without the spaces around it. An empty result of a search has its own
    // text, different from that of an empty history.
    empty.search(QStringLiteral("  nobody "));
    ASSERT_TRUE(waitUntil([&] { return empty.content() == QLatin1String("empty"); }));
    EXPECT_EQ(empty.emptyText(), QStringLiteral("No call found"));
    EXPECT_TRUE(backend.lastRequest().rawQuery.endsWith("keyword=nobody"));
    // The backend still answers with no calls here, so the rows that return are those loaded
    // before the search.
    empty.search(QString());
    ASSERT_TRUE(waitUntil([&] { return empty.content() == QLatin1String("list"); }));

    // The info icon opens the row's panel; the card's own icon closes it again.
    QListView *view = empty.listView();
    const int width = view->viewport()->width();
    // Twenty pixels from the right edge lies on the info icon. The viewport's width is used
    // because it leaves out the scroll bar.
    empty.tapRow(2, QPoint(width - 20, 31));
    auto *card = qobject_cast<MyCallInfoCard *>(view->indexWidget(view->model()->index(2, 0)));
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isExpanded());
    card->toggle();
    // The row's widget is taken away only once events have run. A closed row has no widget of its
    // own, hence the null below.
    spin(20);
    EXPECT_EQ(view->indexWidget(view->model()->index(2, 0)), nullptr);
}

TEST_F(CallingTabTest, TextsFollowTheLanguage)
{
    CallingMain *tab = openTab(500);
    auto *all = tab->findChild<QPushButton *>(QStringLiteral("callingTab1"));
    ASSERT_TRUE(all);
    EXPECT_EQ(all->text(), QStringLiteral("All"));
    EXPECT_EQ(tab->missedCalls()->searchField()->placeholderText(),
              QStringLiteral("Input search keywords..."));
    LocalizationScope::install(&window, QLocale(QLocale::Vietnamese), {ui::UiKitTexts::delegate()});
    // Installing the new scope is followed by the event that makes widgets read their texts again.
    // QWidget hands a language change on to its children, and sendEvent returns after they have
    // handled it, so the texts can be checked at once.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&window, &change);
    EXPECT_EQ(all->text(), QStringLiteral("Tất cả"));
    EXPECT_EQ(tab->missedCalls()->searchField()->placeholderText(),
              QStringLiteral("Nhập từ khoá tìm kiếm..."));
}

TEST_F(CallingTabTest, PushMessagesOpenTheNamedChat)
{
    CallingMain *tab = openTab(500);
    // Ids arrive as text. "x9" is no number and opens no social conversation, "9" opens
    // conversation 9, and the empty message leaves nothing in the log after it.
    tab->handleMessageOpenedApp({{"data", QVariantMap{{"internal_chat_id", "42"}}}});
    tab->handleMessageOpenedApp({{"data", QVariantMap{{"conversation_id", "x9"}}}});
    tab->handleMessageOpenedApp({{"data", QVariantMap{{"conversation_id", "9"}}}});
    tab->handleMessageOpenedApp({});
    // What the tab logged while starting, such as the loading of contacts, is cut off before
    // comparing.
    EXPECT_EQ(shell->log.mid(shell->log.indexOf(QStringLiteral("internal 42"))),
              (QStringList{"internal 42", "tab 1", "chat", "chat", "social 9"}));
}

// Made before it is placed under the Vietnamese page, the tab still speaks Vietnamese once shown:
// its three tabs and the phone book's search field.
TEST_F(CallingTabTest, MadeOutsideTheScreenTreeItSpeaksTheLanguageItIsShownIn)
{
    QWidget vietnamese;
    LocalizationScope::install(&vietnamese, QLocale(QLocale::Vietnamese),
                               {ui::UiKitTexts::delegate()});
    // Without a parent there is no language scope above the tab while it is built. The layouts
    // then move the holder under the Vietnamese page, which becomes its owner.
    auto *holder = new QWidget;
    auto *tab = new CallingMain(*contacts, *calls, shell, holder);
    auto *layout = new QVBoxLayout(&vietnamese);
    layout->addWidget(holder);
    (new QVBoxLayout(holder))->addWidget(tab);
    vietnamese.resize(500, 760);
    vietnamese.show();
    spin(30);
    QStringList labels;
    for (QAbstractButton *button : tab->findChildren<QAbstractButton *>())
        if (button->objectName().startsWith(QLatin1String("callingTab")))
            labels << button->text();
    // Sorted so that the check does not depend on the order in which findChildren returns the
    // buttons.
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"Danh bạ", "Gọi nhỡ", "Tất cả"}));
    auto *search = tab->findChild<QLineEdit *>(QStringLiteral("phonebookSearch"));
    ASSERT_TRUE(search);
    EXPECT_EQ(search->placeholderText(), QStringLiteral("Nhập tên hoặc số điện thoại..."));
}

TEST_F(CallingTabTest, Screenshots)
{
    CallingMain *tab = openTab(1000);
    tab->selectTab(1);
    ASSERT_TRUE(waitUntil([&] { return tab->allCalls()->shownCalls().size() == 30; }));
    saveScreenshot(&window, QStringLiteral("calling_tab_1000"), 100);
    window.resize(500, 760);
    spin(50);
    // A window cannot shrink below the minimum width of its contents, so this proves that the tab
    // really fits into 500 px once the web panel is gone.
    EXPECT_EQ(window.width(), 500);
    saveScreenshot(&window, QStringLiteral("calling_tab_500"), 100);
    // Opens the row directly, without a tap on its icon. Entry 1 is BUSY and incoming, so the
    // pictures show an opened missed call.
    MyCallInfoCard *card = tab->allCalls()->expand(1);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->isExpanded());
    spin(50);
    saveScreenshot(&window, QStringLiteral("calling_tab_500_expanded"), 100);
    saveScreenshot(card, QStringLiteral("calling_history_card_expanded"), 50);
}
