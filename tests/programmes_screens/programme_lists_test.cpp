// The attendance and contract lists as a person sees them, over their real state machines,
// repositories and the fake backend: the first page after a placeholder, the cards' lines in both
// languages, the search with its empty view and its clearing, paging on scroll, the contract
// card's taps (customer, staff profile, files through the URL launcher).
#include "programme_screens_fixture.h"
#include "programmes/attendance/check_in_bloc.h"
#include "programmes/contracts/contract_bloc.h"
#include "programmes/screens/check_in_info_card.h"
#include "programmes/screens/check_in_list.h"
#include "programmes/screens/contract_info_card.h"
#include "programmes/screens/contract_list.h"
#include "shared_screens/feature_screens.h"
#include "support/recording_url_launcher.h"
#include "ui/buttons/box_button.h"
#include "ui/images/my_network_image.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/scaffold/error_view.h"
#include "ui/text_fields/search_text_field.h"
#include "ui/ui_test_support.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QUrlQuery>

using namespace zara;
using namespace zara::programmes;
using namespace zara::test;

namespace {

// Runs the attendance and contract lists against a fake backend and checks what their cards say,
// how search and paging ask for data, and where taps lead. A test sets an answer, pushes a list
// and waits for cards or an empty view; the raw query of the last request then shows what was
// asked. Taps that leave the list end in recorders held by the fixture: launched links, viewed
// usernames and the arguments of the customer page. Two of these hang on global registrations,
// which TearDown removes again.
class ProgrammeListsScreenTest : public ProgrammeScreensTest
{
protected:
    // The base runs first, and its dependencies are then adjusted before a test builds a list from
    // them.
    void SetUp() override
    {
        ProgrammeScreensTest::SetUp();
        deps.viewUserDetail = [this](QWidget *, const User &user) { viewed << user.username; };
        UrlLauncher::setGlobal(&launcher);
        // Replaces the customer page with an empty widget that keeps the arguments it was opened
        // with. The object name lets topScreen find it.
        FeatureScreens::registerFactory(QStringLiteral("CustomerDetail"),
                                        [this](const FeatureScreenArgs &args) -> QWidget * {
                                            customerArgs = args.values;
                                            auto *page = new QWidget;
                                            page->setObjectName(QStringLiteral("CustomerDetail"));
                                            return page;
                                        });
    }
    // The global launcher pointer and the factory both refer to this fixture, so they must go
    // before it is destroyed.
    void TearDown() override
    {
        FeatureScreens::unregisterFactory(QStringLiteral("CustomerDetail"));
        UrlLauncher::setGlobal(nullptr);
        ProgrammeScreensTest::TearDown();
    }

    // isVisibleTo asks whether a label would show if the card did, so cards scrolled out of view
    // or not yet on screen can be read too. Empty labels are left out.
    static QStringList texts(QWidget *widget)
    {
        QStringList shown;
        for (QLabel *label : widget->findChildren<QLabel *>())
            if (label->isVisibleTo(widget) && !label->text().isEmpty())
                shown << label->text();
        return shown;
    }

    // Returns an empty string while there is no empty view, so it can be polled while the list is
    // still loading.
    template <typename Record> static QString emptyMessage(ProgrammeList<Record> *list)
    {
        auto *empty = qobject_cast<ErrorView *>(list->emptyView());
        return empty ? empty->messageLabel()->text() : QString();
    }

    RecordingUrlLauncher launcher;
    QStringList viewed;
    QVariantMap customerArgs;
};

} // namespace

TEST_F(ProgrammeListsScreenTest, CheckInListShowsAPlaceholderThenThePeopleAndTheirLines)
{
    // The answer is held back for 300 ms, otherwise the placeholder could be gone before the test
    // sees it.
    backend.on("GET", kCheckInPath, [](const CapturedRequest &) {
        return FakeResponse::json(
                   listPage({attendance(1, "Trần An", "Cửa hàng 1", 1, secondsAt(0, 8, 5)),
                             attendance(2, "", "", 3, secondsAt(1, 17, 30))},
                            1))
            .after(300);
    });
    auto *list = push(new CheckInList(deps));
    ASSERT_TRUE(waitUntil([&] { return list->shimmerCount() == 1; }, 2000))
        << "nothing stored: one placeholder while page 1 loads";
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 2; }));
    EXPECT_EQ(list->shimmerCount(), 0);
    // Filters that are not set are still sent, as bare keys without an equals sign.
    EXPECT_EQ(QString::fromUtf8(backend.lastRequest().rawQuery),
              "page=1&keyword&time_from&time_to");

    auto *first = static_cast<CheckInInfoCard *>(list->cards()[0]);
    EXPECT_EQ(first->nameLabel()->text(), "Trần An");
    EXPECT_EQ(first->unitLabel()->text(), "Cửa hàng 1");
    // Action 1 reads as arriving and action 3 as leaving. secondsAt takes days back, hour and
    // minute, so 0, 8, 5 is 08:05 today.
    EXPECT_EQ(first->actionLabel()->text(), "Đã vào lúc 08:05 hôm nay");
    EXPECT_EQ(first->photo()->options().name, "Trần An");
    EXPECT_TRUE(first->photo()->showsPlaceholder()) << "no photo address: the letter";
    auto *second = static_cast<CheckInInfoCard *>(list->cards()[1]);
    // An empty name and an empty unit both fall back to the "unknown" text instead of leaving a
    // blank line.
    EXPECT_EQ(second->nameLabel()->text(), "Không xác định");
    EXPECT_EQ(second->unitLabel()->text(), "Không xác định");
    EXPECT_EQ(second->actionLabel()->text(), "Đã ra ngoài lúc 17:30 hôm qua");
    EXPECT_TRUE(texts(first).contains("Phòng ban: "));
}

TEST_F(ProgrammeListsScreenTest, CheckInAndSignedLinesInBothLanguages)
{
    struct Case
    {
        json action;
        int daysAgo;
        bool vietnamese;
        const char *line;
    };
    // The action id may come as a number or as text: 3 and "3" both mean leaving. With a null
    // action the line reads as arriving.
    const Case cases[] = {
        {{{"id", 1}}, 0, true, "Đã vào lúc 08:05 hôm nay"},
        {{{"id", 3}}, 1, true, "Đã ra ngoài lúc 08:05 hôm qua"},
        {{{"id", "3"}}, 1, false, "Checked out at 08:05 on Yesterday"},
        {nullptr, 0, false, "Checked in at 08:05 on Today"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        const CheckIn checkIn =
            fromJson<CheckIn>({{"action", c.action}, {"checked_at", secondsAt(c.daysAgo, 8, 5)}});
        // The line is made by a static function from the record and the language, so no card has
        // to be built.
        EXPECT_EQ(CheckInInfoCard::actionLine(checkIn, c.vietnamese), c.line);
    }

    struct Signed
    {
        qint64 signedAt;
        const char *signedBy;
        bool vietnamese;
        const char *line;
    };
    // Without a signer the "by" part is dropped, and with time 0 there is no line at all, even if
    // a signer is named. One minute past midnight still counts as today.
    const Signed signatures[] = {
        {secondsAt(1, 10, 0), "", true, "Đã ký vào hôm qua"},
        {secondsAt(1, 10, 0), "Lê Hà", true, "Đã ký bởi Lê Hà vào hôm qua"},
        {secondsAt(1, 10, 0), "", false, "Signed on Yesterday"},
        {secondsAt(0, 0, 1), "Lê Hà", false, "Signed by Lê Hà on Today"},
        {0, "Lê Hà", true, ""},
    };
    for (const Signed &s : signatures) {
        SCOPED_TRACE(s.line);
        const Contract contract =
            fromJson<Contract>({{"signed_at", s.signedAt}, {"signed_by", s.signedBy}});
        EXPECT_EQ(ContractInfoCard::signedLine(contract, s.vietnamese), s.line);
    }
}

TEST_F(ProgrammeListsScreenTest, SearchShowsItsResultsItsEmptyViewAndClearsBackToTheList)
{
    backend.on("GET", kCheckInPath, [](const CapturedRequest &request) {
        // QUrlQuery does not turn a plus sign into a space, even when fully decoded. The keyword
        // therefore arrives as "ha+noi", and the handler accepts both spellings.
        const QString keyword = QUrlQuery(QString::fromUtf8(request.rawQuery))
                                    .queryItemValue("keyword", QUrl::FullyDecoded);
        if (keyword.isEmpty())
            return FakeResponse::json(listPage({attendance(1, "An", "A", 1, secondsAt(0, 8, 0)),
                                                attendance(2, "Bình", "B", 1, secondsAt(0, 8, 0))},
                                               1));
        if (keyword == "ha+noi" || keyword == "ha noi")
            return FakeResponse::json(
                listPage({attendance(9, "Hà Nội", "C", 1, secondsAt(0, 9, 0))}, 1));
        return FakeResponse::json(listPage(json::array(), 0));
    });
    auto *list = push(new CheckInList(deps));
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 2; }));
    EXPECT_FALSE(list->searchField()->isVisible()) << "opened from the title bar";
    ASSERT_TRUE(list->searchAction()->isVisible());
    // Opening the search swaps the two: the field appears and the title bar button hides.
    click(list->searchAction());
    spin(20);
    EXPECT_TRUE(list->searchField()->isVisible());
    EXPECT_FALSE(list->searchAction()->isVisible());

    // The outer spaces are trimmed and the inner one is sent as a plus sign, as the query below
    // shows.
    list->searchField()->lineEdit()->setText("  ha noi ");
    keyClick(list->searchField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return list->shownRecords().size() == 1; }));
    EXPECT_EQ(QString::fromUtf8(backend.lastRequest().rawQuery),
              "page=1&keyword=ha+noi&time_from&time_to");
    EXPECT_EQ(list->shownRecords()[0].person.name, "Hà Nội");

    list->searchField()->lineEdit()->setText("không có");
    keyClick(list->searchField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return list->emptyView() != nullptr; }));
    EXPECT_EQ(emptyMessage(list), "Không có dữ liệu nào được tìm thấy");

    // An empty search ends the search, and the two records of the plain list come back.
    list->search(QString()); // the clear button's report
    ASSERT_TRUE(waitUntil([&] { return list->shownRecords().size() == 2; }));
    EXPECT_EQ(list->emptyView(), nullptr);

    // Leaving the page drops the search in the machine.
    list->search(QStringLiteral("ha noi"));
    ASSERT_TRUE(waitUntil([&] { return list->shownRecords().size() == 1; }));
    // A QPointer turns null when its widget is destroyed, which is how the test learns that the
    // page is really gone.
    QPointer<CheckInList> leaving(list);
    navigator->maybePop();
    ASSERT_TRUE(waitUntil([&] {
        // Qt may hold a deleteLater back until control returns to an outer event loop, so the
        // pending deletions are carried out here explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !leaving;
    }));
    // The state machine belongs to deps and outlives the page, so a search left in it would appear
    // the next time the list opens.
    ASSERT_TRUE(waitUntil([&] {
        return std::holds_alternative<CheckInLoaded>(deps.checkIns->state()) &&
               pagedFieldsOf<CheckIn>(deps.checkIns->state()).searchItems.isEmpty();
    }));
}

TEST_F(ProgrammeListsScreenTest, ScrollingNearTheEndLoadsTheNextPageUntilTheLast)
{
    backend.on("GET", kCheckInPath, [](const CapturedRequest &request) {
        // Each page gives 20 records with ids of its own, 100 to 119 and then 200 to 219, and
        // reports two pages in total.
        const int page =
            QUrlQuery(QString::fromUtf8(request.rawQuery)).queryItemValue("page").toInt();
        json data = json::array();
        for (int i = 0; i < 20; ++i)
            data.push_back(attendance(page * 100 + i, "An", "A", 1, secondsAt(0, 8, 0)));
        return FakeResponse::json(listPage(data, 2));
    });
    auto *list = push(new CheckInList(deps));
    ASSERT_TRUE(waitUntil([&] { return list->shownRecords().size() == 20; }));
    QScrollBar *bar = list->listArea()->verticalScrollBar();
    // Moving the bar to its end stands for the user's scrolling and is what triggers the next
    // page.
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitUntil([&] { return list->shownRecords().size() == 40; }));
    EXPECT_TRUE(QString::fromUtf8(backend.lastRequest().rawQuery).startsWith("page=2&"));
    const int requests = backend.requests().size();
    // The second page has made the list longer, so the bar can move to a new end. The 200 ms
    // afterwards give an unwanted third request time to arrive.
    bar->setValue(bar->maximum());
    spin(200);
    EXPECT_EQ(backend.requests().size(), requests) << "page 2 of 2 was the last";
    EXPECT_EQ(list->shimmerCount(), 0);
}

TEST_F(ProgrammeListsScreenTest, ContractCardShowsItsSectionsAndOpensWhatItNames)
{
    // Set before the list is built, so that its cards come up in English.
    deps.vietnamese = false;
    // The first contract has two files and a signature from yesterday, the second has neither; its
    // time 0 means unsigned.
    backend.on("GET", kContractPath,
               FakeResponse::json(listPage(
                   {contractEntry(1, {"https://files.example.test/a.pdf", "file:///etc/passwd"},
                                  secondsAt(1, 10, 0), "Phạm Hùng"),
                    contractEntry(2, json::array(), 0, "")},
                   1)));
    auto *list = push(new ContractList(deps));
    ASSERT_TRUE(waitUntil([&] { return list->cards().size() == 2; }));
    EXPECT_EQ(QString::fromUtf8(backend.lastRequest().rawQuery), "page=1&keyword");
    auto *card = static_cast<ContractInfoCard *>(list->cards()[0]);
    const QStringList shown = texts(card);
    // The text must be contained as it was sent, tags included: the title's <b> is part of the
    // label's text. The files are numbered from 1.
    for (const char *text :
         {"[HD1]", " - Công ty Hoa Sen", "Hợp đồng <b>bảo trì</b>", "Files", "#1", "#2", "Download",
          "Type: ", "Dịch vụ", "Creator: ", "Nguyễn Thị Lan", "Updater: ", "Lê Thu Hà",
          "Creating date:", "Updating date:", "Signed by Phạm Hùng on Yesterday"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(card->fileLinks().size(), 2);
    // English has a plural heading for more than one file, while the Vietnamese word stays the
    // same for two.
    EXPECT_EQ(ContractInfoCard::filesHeading(1, false), "File");
    EXPECT_EQ(ContractInfoCard::filesHeading(2, true), "Tệp");
    auto *unsigned_ = static_cast<ContractInfoCard *>(list->cards()[1]);
    EXPECT_EQ(unsigned_->signedLabel(), nullptr) << "signedAt 0: no signed line";
    EXPECT_TRUE(unsigned_->fileLinks().isEmpty());

    // Files: an https link goes to the launcher, a file: link opens nothing.
    click(card->fileLinks()[0]);
    click(card->fileLinks()[1]);
    // Both links were clicked, so a list of exactly one address shows that the second never
    // reached the launcher.
    EXPECT_EQ(launcher.launched, QList<QUrl>{QUrl("https://files.example.test/a.pdf")});

    // People: their staff profile.
    click(card->updaterLine());
    // The card shows the updater's full name, but the callback receives the user, whose username
    // is "ha".
    EXPECT_EQ(viewed, QStringList{"ha"});

    // The header and the signed line: the customer's detail page.
    click(card->header());
    // The page opens through the factory registered in SetUp, which has by then stored the
    // customer's id and name.
    ASSERT_TRUE(waitUntil([&] { return topScreen("CustomerDetail") != nullptr; }, 2000));
    EXPECT_EQ(customerArgs.value("customer_id").toLongLong(), 31);
    EXPECT_EQ(customerArgs.value("customer_name").toString(), "Công ty Hoa Sen");
}

TEST_F(ProgrammeListsScreenTest, EmptyContractListsOfferReload)
{
    backend.on("GET", kContractPath, FakeResponse::json(listPage(json::array(), 0)));
    auto *list = push(new ContractList(deps));
    ASSERT_TRUE(waitUntil([&] { return list->emptyView() != nullptr; }));
    // An empty list without a search suggests creating a contract; the text after a search, below,
    // also suggests checking the input.
    EXPECT_EQ(emptyMessage(list), "Vui lòng tạo hợp đồng mới");
    EXPECT_FALSE(list->searchAction()->isVisible()) << "nothing to search";
    const int requests = backend.requests().size();
    click(list->emptyView()->findChild<BoxButton *>());
    // Compared with the count taken before the click, so it is the button that must cause the new
    // request.
    ASSERT_TRUE(backend.waitForRequests(requests + 1));

    // The search button is hidden on an empty list, so the search is started through the method.
    list->search(QStringLiteral("zzz"));
    ASSERT_TRUE(waitUntil([&] {
        return emptyMessage(list) == "Vui lòng kiểm tra lại thông tin hoặc tạo hợp đồng mới";
    }));
    // Reload repeats the search from page 1.
    const int searched = backend.requests().size();
    click(list->emptyView()->findChild<BoxButton *>());
    ASSERT_TRUE(backend.waitForRequests(searched + 1));
    EXPECT_EQ(QString::fromUtf8(backend.lastRequest().rawQuery), "page=1&keyword=zzz");
}
