// The calling screens that the shell wires to other parts, against the fake backend: the
// call-settings sheets over the real preloads state (no-change, forwarding, do-not-disturb
// reverting, no setting) and the rating page over the real notification callback.
#include "calling/screens/my_calling_bottom_sheet.h"
#include "core/preloads/preloads_bloc.h"
#include "core/screens/features/calling/call_feature_screens.h"
#include "data/preloads_fixture.h"
#include "platform/provider_scope.h"
#include "platform/state_storage.h"
#include "support/fake_connectivity_checker.h"
#include "support/sign_in_fixture.h"
#include "ui/sheet_test_stage.h"
#include "ui/theme/app_fonts.h"
#include "ui/ui_test_support.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;
using nlohmann::json;

namespace {

// Passed for both size functions of the sheet, so its measures stay as given, without scaling.
double unit(double units)
{
    return units;
}

// The state in the form PreloadsBloc restores it. Only the call setting varies between tests; the
// SIP account is fixed and the presets are empty.
json storedPreloads(json setting)
{
    return {
        {"sip", sipAccountJson()}, {"presets", json::array()}, {"callSetting", std::move(setting)}};
}

class CallSettingSheetsTest : public ::testing::Test
{
protected:
    // Opens the settings sheet over a preloads state restored from stored (no call setting when
    // it is null) and answers its forwarding sheet when asked.
    void open(json setting)
    {
        AppFonts::load();
        // Has to be written before the bloc is created, because the bloc restores itself from this
        // storage. With a null setting nothing is written and the bloc starts without one.
        if (!setting.is_null())
            storage->write("PreloadsBloc", storedPreloads(std::move(setting)));
        scope.add(Provider::of<PreloadsBloc>(
            std::function<std::shared_ptr<PreloadsBloc>(ProviderScope &)>([this](ProviderScope &) {
                return std::make_shared<PreloadsBloc>(
                    f.repository, std::make_shared<FakeConnectivityChecker>(true), storage);
            })));
        // The ports are the shell's own wiring to the preloads state. Only the two toasts are
        // replaced, before the sheet receives the ports, so that tests can read the messages from
        // lists.
        ports = CallFeatureScreens::callSettingPorts(&scope);
        ports.failureToast = [this](const QString &text) { failures << text; };
        ports.successToast = [this](const QString &text) { successes << text; };
        ASSERT_TRUE(MyCallingBottomSheet::showCallSetting(stage.page, &unit, &unit, ports));
        spin(30);
        sheet = stage.navigator->findChild<CallSetting *>();
        ASSERT_TRUE(sheet);
    }

    // Returns null when no forwarding sheet has appeared after 30 ms, so callers assert on the
    // result first.
    ForwardCall *openForward()
    {
        sheet->forwardButton()->click();
        spin(30);
        return stage.navigator->findChild<ForwardCall *>();
    }

    // Members are destroyed in reverse order: the stage with its sheets goes before the scope
    // holding the bloc, and the storage and repository that the bloc uses go last.
    PreloadsFixture f;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    ProviderScope scope;
    SheetStage stage{QLocale::English, {430, 932}};
    CallSettingPorts ports;
    CallSetting *sheet = nullptr;
    QStringList failures;
    QStringList successes;
};

} // namespace

TEST_F(CallSettingSheetsTest, AnUnchangedUpdateSendsNothingAndAChangeSendsItsFourKeys)
{
    json setting = settingJson("0909000111");
    setting["fail_over_gsm"] = 2;
    setting["forward_no_answer"] = "1002";
    open(setting);
    ForwardCall *forward = openForward();
    ASSERT_TRUE(forward);
    EXPECT_TRUE(forward->failOverSwitch()->isOn()) << "a stored 2 starts the switch on";
    EXPECT_EQ(forward->allField()->text(), QStringLiteral("0909000111"));
    EXPECT_EQ(forward->noAnswerField()->text(), QStringLiteral("1002"));
    EXPECT_TRUE(forward->updateButton()->isEnabled());

    // Untouched, and the switch flipped off and on again: no change.
    forward->updateButton()->click();
    // Two clicks bring the switch back to on. The stored value was 2, so an on switch and a stored
    // 2 must compare as equal for this to count as no change.
    click(forward->failOverSwitch());
    click(forward->failOverSwitch());
    forward->updateButton()->click();
    // Gives a request sent by mistake time to reach the backend before the check that there was
    // none.
    spin(100);
    EXPECT_EQ(failures, (QStringList{"No change noticed!", "No change noticed!"}));
    EXPECT_TRUE(f.backend.requests().isEmpty());

    json answer = setting;
    answer["fail_over_gsm"] = 0;
    answer["forward_all"] = "";
    answer["dnd"]["type"] = "active"; // the answer's own DnD is not taken
    // The 300 ms delay keeps the request open long enough for the disabled Update button to be
    // seen.
    f.backend.on("POST", path::forward, FakeResponse::json(ok(answer)).after(300));
    click(forward->failOverSwitch());
    forward->allField()->clear();
    forward->updateButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !forward->updateButton()->isEnabled(); }))
        << "Update is disabled while its request runs";
    ASSERT_TRUE(f.backend.waitForRequests(1));
    const CapturedRequest request = f.backend.lastRequest();
    EXPECT_EQ(request.method, "POST");
    // All four keys are sent although only two changed: fail_over_gsm went from 2 to 0 and
    // forward_all from 0909000111 to empty, while forward_no_answer goes out again as stored.
    EXPECT_EQ(request.json(), (json{{"fail_over_gsm", 0},
                                    {"fail_over_number", ""},
                                    {"forward_all", ""},
                                    {"forward_no_answer", "1002"}}));
    ASSERT_TRUE(waitUntil([&] { return !successes.isEmpty(); }));
    EXPECT_EQ(successes, (QStringList{"Updated the forwarding status for calls."}));
    EXPECT_TRUE(forward->updateButton()->isEnabled());
    EXPECT_TRUE(forward->isVisible()) << "the sheet stays open";
    EXPECT_FALSE(sheet->dndSwitch()->isOn());
}

TEST_F(CallSettingSheetsTest, DoNotDisturbShowsTheNewPositionAndRevertsOnAServerError)
{
    open(settingJson());
    ASSERT_FALSE(sheet->dndSwitch()->isOn());
    f.backend.on("POST", path::dnd, FakeResponse::json({{"message", "down"}}, 500).after(300));
    click(sheet->dndSwitch());
    // Checked straight after the click, with the answer still 300 ms away: the switch moves first
    // and returns only when the error arrives.
    EXPECT_TRUE(sheet->dndSwitch()->isOn());
    ASSERT_TRUE(f.backend.waitForRequests(1));
    EXPECT_EQ(f.backend.lastRequest().json(), (json{{"enable", 1}}));
    EXPECT_TRUE(sheet->dndSwitch()->isOn()) << "on while the request runs";
    ASSERT_TRUE(waitUntil([&] { return !sheet->dndSwitch()->isOn(); }));
    // The revert is silent; a server error here raises no failure toast.
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(CallSettingSheetsTest, WithoutACallSettingUpdateIsDisabledAndSaysSo)
{
    // The null pointer becomes a null json value, which makes open skip the stored state.
    open(nullptr);
    click(sheet->dndSwitch());
    spin(50);
    EXPECT_FALSE(sheet->dndSwitch()->isOn());
    ForwardCall *forward = openForward();
    ASSERT_TRUE(forward);
    spin(20);
    // Without a setting to read, the fail-over switch starts on, but Update stays disabled so that
    // this default cannot be sent.
    EXPECT_TRUE(forward->failOverSwitch()->isOn());
    EXPECT_FALSE(forward->updateButton()->isEnabled());
    // Exactly one message for the whole sequence of trying the do-not-disturb switch and opening
    // the forwarding sheet.
    EXPECT_EQ(failures, (QStringList{"The call setting is not loaded!"}));
    spin(100);
    EXPECT_TRUE(f.backend.requests().isEmpty());
}

namespace {

class CallRatingTest : public SignInFixture
{
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        AppFonts::load();
        cacheSession();
    }

    CallRating *open()
    {
        // Each call builds a new stage and drops the previous one, so a page returned earlier must
        // not be used after a second call.
        stage = std::make_unique<SheetStage>(QLocale::English, QSize(430, 932));
        // The id given here must come back as id_notification in the request that reports the
        // rating.
        auto *page = static_cast<CallRating *>(CallFeatureScreens::callRating(stage->page, "n-7"));
        auto pushing = stage->navigator->push(new PageRoute(page));
        Q_UNUSED(pushing);
        spin(30);
        return page;
    }

    std::unique_ptr<SheetStage> stage;
};

} // namespace

TEST_F(CallRatingTest, GoodReportsAndClosesAfter800MsEvenWithoutAnAnswer)
{
    // The answer takes 2000 ms, far longer than the 800 ms after which the page closes, so the
    // closing cannot depend on it.
    backend.on("POST", "/apiv2/user/notification/callback",
               FakeResponse::json({{"success", true}}).after(2000));
    QPointer<CallRating> page = open();
    // The stage's own page and the rating page on top of it; a count of 1 later means that the
    // rating has closed.
    ASSERT_EQ(stage->routeCount(), 2);
    page->goodButton()->click();
    EXPECT_EQ(page->textLabel()->text(), QStringLiteral("Thank you for your rating"));
    EXPECT_FALSE(page->goodButton()->isVisible());
    EXPECT_FALSE(page->closeButton()->isVisible());
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(backend.lastRequest().json(),
              (json{{"id_notification", "n-7"}, {"action", "rated-good"}}));
    spin(500);
    EXPECT_EQ(stage->routeCount(), 2) << "not before 800 ms";
    // After the 500 ms above, this allows up to 1000 ms more, so the page must close within about
    // 1500 ms of the request, before the answer is due.
    ASSERT_TRUE(waitUntil([&] { return stage->routeCount() == 1; }, 1000));
    // A second choice is impossible, and nothing more was sent. The late answer is awaited so
    // that the report ends before the sign-in services do.
    EXPECT_EQ(backend.requests().size(), 1);
    EXPECT_TRUE(backend.waitUntilAnswered());
    spin(50);
}

TEST_F(CallRatingTest, NotGoodSendsRatedBadAndTheCloseButtonSendsNothing)
{
    backend.on("POST", "/apiv2/user/notification/callback",
               FakeResponse::json({{"success", true}}));
    CallRating *page = open();
    // Closing by the button removes the page without reporting a rating.
    page->closeButton()->click();
    spin(100);
    EXPECT_EQ(stage->routeCount(), 1);
    EXPECT_TRUE(backend.requests().isEmpty());

    // The first page is closed, so the second choice needs a fresh one. The backend has no
    // requests yet, and the next one to arrive is this rating.
    page = open();
    page->badButton()->click();
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(backend.lastRequest().json()["action"], "rated-bad");
    EXPECT_TRUE(backend.waitUntilAnswered());
    ASSERT_TRUE(waitUntil([&] { return stage->routeCount() == 1; }, 2000));
}

TEST(CallCustomerPanelRights, TheCartShowsForAnyOfTheThreeCreateRights)
{
    struct Case
    {
        // A pointer to a member lets the table name which single right a case switches on.
        bool PermissionsChecker::*right;
        bool shown;
    };
    const Case cases[] = {{&PermissionsChecker::createCampaign, true},
                          {&PermissionsChecker::createCustomer, true},
                          {&PermissionsChecker::createTicket, true},
                          {&PermissionsChecker::viewCustomer, false},
                          {&PermissionsChecker::listTicket, false}};
    // With no rights at all the panel stays closed, which is the baseline for the cases below.
    EXPECT_FALSE(CallFeatureScreens::mayOpenPurchaseHistory(PermissionsChecker{}));
    for (const Case &c : cases) {
        // A new checker for each case, so exactly one right is set and none carries over from the
        // case before.
        PermissionsChecker rights;
        rights.*c.right = true;
        EXPECT_EQ(CallFeatureScreens::mayOpenPurchaseHistory(rights), c.shown);
    }
}
