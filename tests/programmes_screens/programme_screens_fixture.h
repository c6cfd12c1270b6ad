/*
 * Builds a complete programme feature for each test: an HTTP client aimed at the fake backend,
 * repositories over that client, blocs over the repositories, and a window whose navigator shows
 * the screens. The free functions make the JSON a test registers on the backend before it opens a
 * screen; the screen then loads it through the real repository and bloc. SetUp fills deps with the
 * shared objects, push opens a screen built from them, and the remaining helpers read back the
 * result as widgets, toast texts or request counts. The clock, the transition switch and the toast
 * are global, so TearDown puts them back.
 */
#pragma once

// The programme screens over their real state machines, repositories and the fake backend, in a
// window with a navigator and toasts; the shell's port is a small stand-in that the tests steer.
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "programmes/attendance/check_in_bloc.h"
#include "programmes/attendance/check_in_repository.h"
#include "programmes/contracts/contract_bloc.h"
#include "programmes/contracts/contract_repository.h"
#include "programmes/gifts/gift_campaign_bloc.h"
#include "programmes/gifts/gift_campaign_id_bloc.h"
#include "programmes/gifts/gift_campaign_repository.h"
#include "programmes/handover/handover_calls.h"
#include "programmes/handover/product_quantity_bloc.h"
#include "programmes/programme_shell.h"
#include "programmes/screens/programme_screens_deps.h"
#include "programmes/stores/list_store_bloc.h"
#include "programmes/stores/list_store_repository.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "ui/dates/wall_clock.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/text/plain_label.h"
#include "ui/theme/app_fonts.h"
#include "ui/toast/my_toast.h"

#include <QLabel>
#include <QMap>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace zara::test {

// The shell as the gift screens see it: customers by phone from a table (a phone named
// "fail" in failing throws), an organisation, and whether the device is online.
class ProgrammeShellStandIn final : public programmes::ProgrammeShell
{
public:
    // The phone is recorded before anything can fail, so asked also lists look-ups that threw.
    // QCoro tasks start running at the call, which lets a test check asked at once; the exception
    // is kept in the task and reaches the caller only when it awaits. An unknown phone is no error
    // and gives an empty optional.
    QCoro::Task<std::optional<programmes::LookedUpCustomer>> customerByPhone(QString phone) override
    {
        asked << phone;
        if (failing.contains(phone))
            throw std::runtime_error("look-up failed");
        std::optional<programmes::LookedUpCustomer> found;
        if (customers.contains(phone))
            found = customers.value(phone);
        co_return found;
    }
    std::optional<qint64> organizationId() const override { return organization; }
    QCoro::Task<bool> isOnline() override
    {
        const bool answer = online;
        co_return answer;
    }

    QMap<QString, programmes::LookedUpCustomer> customers;
    QStringList failing;
    QStringList asked;
    // Comes back as the text "9" in the id_organization part of a submitted handover.
    std::optional<qint64> organization = 9;
    bool online = true;
};

using nlohmann::json;

// Ids count up from 100 and names from 1: giftProducts(2, 5) gives 100 "Quà 1" and 101 "Quà 2",
// each with 5 of 10 remaining. Tests find the steppers by these ids.
inline json giftProducts(int count, int remain)
{
    json products = json::array();
    for (int i = 0; i < count; ++i)
        products.push_back({{"id_product", 100 + i},
                            {"product_name", "Quà " + std::to_string(i + 1)},
                            {"quantity", 10},
                            {"remain_quantity", remain}});
    return products;
}

inline json giftStore(int id, const char *name, json products)
{
    return {{"store", {{"id", id}, {"name", name}}}, {"products", std::move(products)}};
}

// Three campaigns that differ in what they leave out. Campaign 11 is complete, with markup in its
// name. Campaign 12 has no process log, and its store 9 has null where the products would be.
// Campaign 13 has no code and no begin date, writes its end date in another format, and lists only
// store 1.
inline json giftCampaignsAnswer(const QDate &today)
{
    // Dates are counted from today so that the campaigns keep their distance to the day of the
    // run: with today at 10-03-2025, day(3) is "13-03-2025" and day(-20) is "18-02-2025".
    const auto day = [&](int offset) {
        return today.addDays(offset).toString("dd-MM-yyyy").toStdString();
    };
    // Two entries for store 7 and one for store 3, so that counts per store differ from each other
    // and from the total of three.
    const json logs = {
        {{"store", {{"id", 7}}}}, {{"store", {{"id", 7}}}}, {{"store", {{"id", 3}}}}};
    return {{"data",
             {{{"id_promotion_campaign", 11},
               {"campaign_name", "Tết <b>2025</b>"},
               {"campaign_code", "TET25"},
               {"begin_date", day(-20)},
               {"end_date", day(3)},
               {"statistic",
                {{"stores",
                  {giftStore(3, "Quận 3", giftProducts(1, 5)),
                   giftStore(7, "Quận 7", giftProducts(4, 6))}}}},
               {"process_log", logs}},
              {{"id_promotion_campaign", 12},
               {"campaign_name", "Trung thu"},
               {"campaign_code", "TT"},
               {"begin_date", day(-2)},
               {"end_date", day(30)},
               {"statistic",
                {{"stores",
                  {giftStore(7, "Quận 7", giftProducts(3, 2)), giftStore(9, "Thủ Đức", json())}}}}},
              {{"id_promotion_campaign", 13},
               {"campaign_name", "Ở nơi khác"},
               {"end_date", "2024/01/05"},
               {"statistic", {{"stores", {giftStore(1, "Hà Nội", giftProducts(2, 1))}}}}}}}};
}

// One process log entry. The creation time is the same for each entry, and creator may be null, as
// in the last entry of giftRecipientsAnswer.
inline json giftHandOut(const char *name, const char *phone, int store, json creator, json products)
{
    return {{"customer_name", name},         {"phone_1", phone},
            {"store", {{"id", store}}},      {"created_at", 1709630000},
            {"creator", std::move(creator)}, {"products", products}};
}

// The entries go from full to sparse: two products with a note on one, then a product with only a
// quantity, then no phone, no creator and no products. The campaign id is 12, so a screen opened
// on this answer should be given 12 too.
inline json giftRecipientsAnswer(json stores)
{
    const json tu = {{"full_name", "Trần Tú"}};
    const json ha = {{"full_name", "Lê Hà"}};
    return {
        {"data",
         {{{"id_promotion_campaign", 12},
           {"statistic", {{"stores", std::move(stores)}}},
           {"process_log",
            {giftHandOut("Nguyễn Lan", "0901234567", 3, tu,
                         {{{"product_name", "Bình nước"}, {"send_quantity", 2}, {"note", "xanh"}},
                          {{"product_name", "Áo <i>mưa</i>"}, {"send_quantity", 3}}}),
             giftHandOut("Minh", "0912", 7, ha, {{{"send_quantity", 1}}}),
             giftHandOut("lan anh", "", 7, nullptr, json::array())}}}}}};
}

inline json twoGiftStores()
{
    return {{{"store", {{"id", 3}, {"name", "Quận 3"}}}},
            {{"store", {{"id", 7}, {"name", "Quận 7"}}}}};
}

// The attendance and contract lists' answers: paths, a moment days ago at a local time, one
// check-in, one contract and a page of either.
inline constexpr const char *kCheckInPath = "/apiv2/check-in";
inline constexpr const char *kContractPath = "/apiv2/v2/contract/index";

// Steps back by calendar days and then sets the local clock time, so secondsAt(1, 17, 30) is 17:30
// yesterday whatever the hour of the run.
inline qint64 secondsAt(int daysAgo, int hour, int minute)
{
    return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(hour, minute))
        .toSecsSinceEpoch();
}

// The person is left out only when both name and unit are empty; with one of them filled, the
// other is sent as an empty string. Both pointers are dereferenced, so pass "" and not null.
inline json attendance(int id, const char *name, const char *unit, int action, qint64 at)
{
    json entry = {{"id", id}, {"checked_at", at}, {"action", {{"id", action}}}};
    if (*name || *unit)
        entry["person"] = {{"name", name}, {"department", {{"name", unit}}}};
    return entry;
}

// Code and customer id follow from id: contract 2 has code "HD2" and customer 32. An unsigned
// contract is written with signedAt 0 and an empty signedBy, so both keys are still present.
inline json contractEntry(int id, json files, qint64 signedAt, const char *signedBy)
{
    return {{"id", id},
            {"code", "HD" + std::to_string(id)},
            {"name", "Hợp đồng <b>bảo trì</b>"},
            {"content", "Bảo trì định kỳ hằng tháng"},
            {"file", std::move(files)},
            {"customer", {{"id", 30 + id}, {"name", "Công ty Hoa Sen"}}},
            {"type", {{"id", 1}, {"name", "Dịch vụ"}}},
            {"created_by", {{"id", 5}, {"username", "lan"}, {"full_name", "Nguyễn Thị Lan"}}},
            {"updated_by", {{"id", 6}, {"username", "ha"}, {"full_name", "Lê Thu Hà"}}},
            {"created_at", secondsAt(10, 9, 0)},
            {"updated_at", secondsAt(3, 9, 0)},
            {"signed_at", signedAt},
            {"signed_by", signedBy}};
}

inline json listPage(json data, int totalPage)
{
    return {{"meta", {{"totalPage", totalPage}}}, {"data", std::move(data)}};
}

// The date texts' "now", fixed at noon of the day the test runs: the check-in lines of 08:05
// today read "today" whatever the hour of the run.
struct NoonOfToday final : WallClock
{
    // Only the time is fixed; the date is read again on each call, from the same source as
    // secondsAt, so the two agree on which day is today.
    QDateTime now() const override { return QDateTime(QDate::currentDate(), QTime(12, 0)); }
};

// GoogleTest makes a new object of this class for each test, so requests, stored states and bloc
// states do not carry over from one test to the next.
class ProgrammeScreensTest : public ::testing::Test
{
protected:
    static constexpr const char *kCampaignPath = "/apiv2/promotion-campaign";
    static constexpr const char *kStorePath = "/apiv2/feedback/get-stores";
    static constexpr const char *kHandoverPath =
        "/apiv2/promotion-campaign/create-campaign-customer-product";

    void SetUp() override
    {
        // The global keeps a pointer to a member, so TearDown has to clear it before the fixture
        // is destroyed.
        WallClock::setGlobal(&noon);
        AppFonts::load();
        Navigator::setInstantTransitions(true);
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        http = std::make_shared<HttpClient>(options);
        // The address is asked for when the callback runs, not here. The callback captures this,
        // so it must not be called after the fixture is gone.
        const ApiBaseUrl baseUrl([this]() -> std::optional<QString> { return backend.address(); });
        // One repository serves both the list bloc and the single campaign bloc.
        auto campaigns = std::make_shared<programmes::GiftCampaignRepositoryImp>(http, baseUrl);
        deps.campaigns = std::make_shared<programmes::GiftCampaignBloc>(campaigns, storage);
        deps.campaign = std::make_shared<programmes::GiftCampaignIdBloc>(campaigns, storage);
        deps.stores = std::make_shared<programmes::ListStoreBloc>(
            std::make_shared<programmes::ListStoreRepositoryImp>(http, baseUrl));
        deps.quantities = std::make_shared<programmes::ProductQuantityBloc>();
        deps.handover = programmes::RepositoryHandoverCalls::over(
            std::make_shared<programmes::CreateInformationGiftRepositoryImp>(http, baseUrl));
        // The same object as the member shell, so customers or failures a test sets there after
        // SetUp still reach the screens.
        deps.shell = shell;
        deps.checkIns = std::make_shared<programmes::CheckInBloc>(
            std::make_shared<programmes::CheckInRepositoryImp>(http, baseUrl), storage);
        deps.contracts = std::make_shared<programmes::ContractBloc>(
            std::make_shared<programmes::ContractRepositoryImp>(http, baseUrl), storage);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        Navigator::Options navigation;
        // The settings are ignored: whatever route name is asked for, the result is this plain
        // home page.
        navigation.onGenerateRoute = [](const RouteSettings &) {
            return new PageRoute(new PlainLabel(QStringLiteral("Trang chủ")));
        };
        navigator = new Navigator(navigation);
        // The navigator was made without a parent; adding it to the window's layout makes the
        // window its owner, so it is not deleted by hand.
        layout->addWidget(navigator);
        window.resize(430, 932);
        window.show();
        MyToast::reset();
        // Needs the navigator to exist, which is why the toast comes last. The reset before it
        // drops anything an earlier test left in the global.
        MyToast::create(navigator);
        spin(20);
    }
    void TearDown() override
    {
        MyToast::reset();
        Navigator::setInstantTransitions(false);
        WallClock::setGlobal(nullptr);
    }

    // Pushes screen and waits until it shows.
    template <typename Screen> Screen *push(Screen *screen)
    {
        // The test does not wait for the route's result, so the task is handed to an empty
        // callback with the navigator as its context.
        auto pushing = navigator->push(new PageRoute(screen));
        QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
        // The outcome is not checked: after two seconds screen is returned even if it never
        // showed, and the test's own assertions have to notice. The navigator side owns the
        // screen, so a test that closes it should hold a QPointer.
        waitUntil([&] { return screen->isVisible(); }, 2000);
        spin(20);
        return screen;
    }

    // The widget named name on top of the navigator, or null.
    QWidget *topScreen(const char *name) const
    {
        QWidget *view = navigator->topRoute() ? navigator->topRoute()->view() : nullptr;
        if (!view)
            return nullptr;
        // findChild searches descendants only, so the view itself is compared first.
        return view->objectName() == QLatin1String(name)
                   ? view
                   : view->findChild<QWidget *>(QString::fromLatin1(name));
    }

    // The texts of the toast on screen, once one shows.
    QStringList toastTexts()
    {
        QStringList shown;
        // With no toast after three seconds the list stays empty, and a contains check on it fails
        // in the calling test.
        if (!waitUntil([] { return MyToast::current() != nullptr; }, 3000))
            return shown;
        for (QLabel *label : MyToast::current()->findChildren<QLabel *>())
            shown << label->text();
        // The toast just read is removed, so the next call waits for a new one instead of reading
        // the same texts again.
        MyToast::reset();
        MyToast::create(navigator);
        return shown;
    }

    // Counts requests of any method whose path equals path exactly, over the whole test so far.
    int requestsTo(const char *path) const
    {
        int count = 0;
        for (const CapturedRequest &request : backend.requests())
            count += request.path == QLatin1String(path) ? 1 : 0;
        return count;
    }

    FakeBackend backend;
    NoonOfToday noon;
    std::shared_ptr<HttpClient> http;
    // Shared by the campaign, check-in and contract blocs; the store and quantity blocs get no
    // storage.
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    std::shared_ptr<ProgrammeShellStandIn> shell = std::make_shared<ProgrammeShellStandIn>();
    programmes::ProgrammeScreensDeps deps;
    // Declared after the backend, the clock and deps because members are destroyed in reverse
    // order: the window and the screens in it go first, while what they use still exists.
    QWidget window;
    Navigator *navigator = nullptr;
};

} // namespace zara::test
