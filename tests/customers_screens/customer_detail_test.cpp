// The customer detail page and its tabs: the title, the tabs by what the page knows, the re-read
// and what a failed re-read does, and the information tab's values and actions.
#include "customer_screens_fixture.h"
#include "customers/screens/customer_detail.h"
#include "customers/screens/customer_entries.h"
#include "customers/screens/customer_history.h"
#include "customers/screens/customer_information.h"
#include "customers/screens/customer_notes.h"
#include "shared_screens/feature_placeholder.h"
#include "ui/images/shimmer_bar.h"
#include "ui/ui_test_support.h"

#include <QScrollArea>
#include <QTabBar>

using namespace zara;
using namespace zara::customers;
using namespace zara::test;
using json = nlohmann::json;

namespace {

// Opens detail pages over the shared fixture. A page starts from the arguments it is given and
// reads the record again from the info path, so each test registers that answer before calling
// openDetail().
class CustomerDetailTest : public CustomerScreensTest
{
protected:
    // Held weakly from the start: a page whose re-read fails may close itself while it opens.
    QPointer<CustomerDetail> openDetail(CustomerDetail::Args args)
    {
        QPointer<CustomerDetail> detail = new CustomerDetail(deps(), std::move(args));
        open(detail);
        return detail;
    }

    // Overrides keys of the basic customerJson() record so that all three tabs have something to
    // show: one note, two history lines and two social conversations. The full name differs from
    // the "An" passed to the page, which lets a test see when the fetched record takes over.
    static json fullJson(int id)
    {
        json customer = customerJson(id);
        customer["name"] = "Nguyễn Văn An";
        customer["phone"] = {"0901234567", "0287654321"};
        customer["email"] = "an@example.com";
        customer["display_address"] = "12 Lê Lợi, Quận 1";
        customer["history_summary"] = {"Gọi điện tư vấn", "Đã mua gói chăm sóc"};
        customer["note_summary"] = {{{"index", 1}, {"content", "Khách VIP"}}};
        customer["gender"] = "Nam";
        customer["contact_social"] = {{"zalo", 31}, {"viber", 32}};
        return customer;
    }
};

} // namespace

TEST_F(CustomerDetailTest, TitledByIdWithThreeTabsAndTheFetchedRecordReplacesThePlaceholders)
{
    // The delay of 300 ms outlasts the 60 ms that open() spins, so the placeholders are still
    // there to be checked.
    backend.on("GET", "/apiv2/customer/info", FakeResponse::json(fullJson(12)).after(300));
    CustomerDetail *detail = openDetail({12, QStringLiteral("An"), std::nullopt});
    EXPECT_EQ(detail->title(), "Khách hàng#12");
    ASSERT_NE(detail->tabBar(), nullptr);
    EXPECT_EQ(detail->tabBar()->count(), 3);
    EXPECT_EQ(detail->tabBar()->tabText(0), "Thông tin");
    EXPECT_EQ(detail->tabBar()->tabText(1), "Ghi chú");
    EXPECT_EQ(detail->tabBar()->tabText(2), "Lịch sử");
    EXPECT_EQ(detail->information()->heading()->text(), "An") << "the given name until a record";
    // With no record yet, the information tab shows placeholder bars and the other two tabs report
    // loading. All of this has to be checked before the wait below lets the answer in.
    EXPECT_EQ(detail->information()->findChildren<ShimmerBar *>().size(), 9);
    EXPECT_TRUE(detail->notes()->isLoading());
    EXPECT_TRUE(detail->history()->isLoading());

    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(backend.lastRequest().rawQuery, "id=12");
    ASSERT_TRUE(waitUntil([&] { return detail->shownCustomer().has_value(); }));
    // shownCustomer() can be set before the tabs have redrawn, so the event loop gets a little
    // more time.
    spin(60);
    EXPECT_EQ(detail->information()->heading()->text(), "Nguyễn Văn An");
    EXPECT_TRUE(detail->information()->findChildren<ShimmerBar *>().isEmpty());
    EXPECT_EQ(detail->notes()->rows(), QStringList{"Khách VIP"});
    saveScreenshot(&window, QStringLiteral("customer_detail_information"));
    // Tab indexes follow the order checked above: 0 information, 1 notes, 2 history.
    detail->tabBar()->setCurrentIndex(1);
    saveScreenshot(&window, QStringLiteral("customer_detail_notes"));
    detail->tabBar()->setCurrentIndex(2);
    EXPECT_EQ(detail->currentTab(), 2);
    EXPECT_EQ(detail->history()->rows(), (QStringList{"Gọi điện tư vấn", "Đã mua gói chăm sóc"}));
    saveScreenshot(&window, QStringLiteral("customer_detail_history"));

    // The button opens the new-ticket form for this customer.
    const size_t routes = navigator->routes().size();
    detail->ticketButton()->mainButton()->setFocus();
    click(detail->ticketButton()->mainButton());
    spin(60);
    ASSERT_EQ(navigator->routes().size(), routes + 1);
    // topScreen() may return null and dynamic_cast passes null on, so the assertion below covers
    // both a missing screen and one of another type.
    auto *form = dynamic_cast<FeaturePlaceholder *>(topScreen(navigator, "TicketCreating"));
    ASSERT_NE(form, nullptr) << "the new-ticket form's placeholder";
}

TEST_F(CustomerDetailTest, EnglishTitleAndAFailedReReadClosesOnlyAPageWithoutRecord)
{
    // Replaces the Vietnamese set in SetUp, and comes before the page opens so that its title is
    // built in English.
    setLanguage("en");
    backend.on("GET", "/apiv2/customer/info", FakeResponse::json({{"code", "ERR"}}, 500));
    const size_t routes = navigator->routes().size();
    QPointer<CustomerDetail> withRecord = openDetail({12, QStringLiteral("An"), fullCustomer(12)});
    EXPECT_EQ(withRecord->title(), "Customer#12");
    ASSERT_TRUE(backend.waitForRequests(1));
    // The expected outcome is that nothing happens, which leaves no condition to wait for; the
    // pause gives the failed answer time to arrive and do its work.
    spin(150);
    ASSERT_TRUE(withRecord);
    EXPECT_EQ(navigator->routes().size(), routes + 1) << "the listed record stays";
    EXPECT_EQ(withRecord->information()->heading()->text(), "Nguyễn Văn An");

    QPointer<CustomerDetail> bare = openDetail({13, QStringLiteral("Bình"), std::nullopt});
    // Requests are counted from the start of the test, so the second page's re-read is number 2.
    ASSERT_TRUE(backend.waitForRequests(2));
    // Opening the second page raises the count to routes + 2. Falling back to routes + 1 means it
    // closed itself, and the next check makes sure the page with the record is the one left.
    ASSERT_TRUE(waitUntil([&] { return navigator->routes().size() == routes + 1; }));
    EXPECT_TRUE(onTop(navigator, withRecord));
}

TEST_F(CustomerDetailTest, InformationTabNumbersItsPhonesMarksWhatIsMissingAndActs)
{
    // Keeps the first three and the last two characters, the -2 counting from the end:
    // "0901234567" is shown as "090****67". The mask has a fixed four stars although five digits
    // are hidden.
    masking = {true, 3, -2};
    // A failed re-read leaves the passed record in place, so what the tab shows comes from the
    // customer built here.
    backend.on("GET", "/apiv2/customer/info", FakeResponse::json({{"code", "ERR"}}, 500));
    Customer customer = fullCustomer(12);
    // A third number gives a third numbered label, so the list below has three phone entries
    // followed by eight fixed ones. The fixed entries keep their label even when the value is
    // missing.
    customer.phone << QStringLiteral("0333");
    customer.storeName.clear();
    CustomerDetail *detail = openDetail({12, customer.name, customer});
    CustomerInformation *tab = detail->information();
    QStringList labels;
    for (QLabel *label : tab->labels())
        labels << label->text();
    EXPECT_EQ(labels, (QStringList{"Số điện thoại 1", "Số điện thoại 2", "Số điện thoại 3",
                                   "Thư điện tử", "Địa chỉ", "Giới tính", "Người phụ trách",
                                   "Công ty", "Tên cửa hàng", "Nguồn quảng cáo", "Kênh liên lạc"}));
    EXPECT_EQ(textsOf(tab, "CustomerInfoMissing").size(), 4) << "company, store, source, channel";
    EXPECT_EQ(textsOf(tab, "CustomerInfoMissing").first(), "Không có thông tin");
    EXPECT_EQ(tab->socialButtons().size(), 2);

    // The label shows the masked text, yet a tap must give the shell the full number, or the call
    // could not be placed.
    auto *phone = tab->findChildren<QLabel *>("CustomerInfoPhone").first();
    EXPECT_EQ(phone->text(), "090****67");
    click(phone);
    ASSERT_EQ(shell->calls.size(), 1u);
    EXPECT_EQ(shell->calls[0].number, "0901234567");
    EXPECT_EQ(shell->calls[0].name, customer.name);

    // Buttons stand in the order Zalo, Viber, so index 1 must open conversation 32 from
    // fullCustomer().
    click(tab->socialButtons().at(1));
    spin(40);
    EXPECT_EQ(shell->conversations, QList<int>{32}) << "viber";

    customer.phone.clear();
    customer.contactSocial = {};
    CustomerInformation *bare = openDetail({12, customer.name, customer})->information();
    EXPECT_EQ(bare->labels().first()->text(), "Thư điện tử") << "no numbers: no phone entry";
    EXPECT_TRUE(bare->socialButtons().isEmpty());
}

// Needs neither backend nor navigator, so it is a plain TEST with its own host widget. The host
// carries the English texts and must have them before the first entries widget is made below it.
TEST(CustomerEntriesTest, NotesAndHistoryShowPlaceholdersEmptyTextsOrRows)
{
    QWidget host;
    LocalizationScope::install(&host, QLocale(QStringLiteral("en")), {ui::UiKitTexts::delegate()});
    // An identity function: one design unit is one pixel, so no screen size is involved.
    const RelativeUnit unit = [](double v) { return v; };
    using Notes = std::optional<QList<NoteSummary>>;
    const NoteSummary empty{1, {}, {}, QString()};
    const NoteSummary full{2, {}, {}, QStringLiteral("VIP")};
    // make is a factory and not a finished widget, so each widget is built within its own turn of
    // the loop. An empty message is expected both while loading and when there are rows.
    struct Case
    {
        const char *what;
        std::function<CustomerEntries *()> make;
        bool loading;
        QString message;
        QStringList rows;
    };
    // An absent value means not loaded yet and shows placeholders, while a present but empty list
    // means there is nothing to show. The two widgets differ for a single empty text: one empty
    // note counts as no note, but one empty history line stays a row.
    const Case cases[] = {
        {"notes absent",
         [&] { return new CustomerNotes(unit, unit, Notes(), nullptr, &host); },
         true,
         {},
         {}},
        {"no notes",
         [&] { return new CustomerNotes(unit, unit, Notes(QList<NoteSummary>()), nullptr, &host); },
         false,
         "No note",
         {}},
        {"one empty note",
         [&] { return new CustomerNotes(unit, unit, Notes({empty}), nullptr, &host); },
         false,
         "No note",
         {}},
        {"an empty note of two",
         [&] {
             // Beside a real note the empty one keeps its row, so the rows are "" and "VIP".
             return new CustomerNotes(unit, unit, Notes({empty, full}), nullptr, &host);
         },
         false,
         {},
         {"", "VIP"}},
        {"history absent",
         [&] { return new CustomerHistory(unit, unit, std::nullopt, nullptr, &host); },
         true,
         {},
         {}},
        {"no history",
         [&] { return new CustomerHistory(unit, unit, QStringList(), nullptr, &host); },
         false,
         "Không có ghi chú nào",
         {}},
        {"one empty line",
         [&] { return new CustomerHistory(unit, unit, QStringList{""}, nullptr, &host); },
         false,
         {},
         {""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Destroys each widget before the next is made and before host goes. A deleted QWidget
        // leaves its parent's child list, so host doesn't delete it a second time.
        std::unique_ptr<CustomerEntries> entries(c.make());
        entries->show();
        EXPECT_EQ(entries->isLoading(), c.loading);
        EXPECT_EQ(entries->emptyMessage(), c.message);
        EXPECT_EQ(entries->rows(), c.rows);
    }
}
