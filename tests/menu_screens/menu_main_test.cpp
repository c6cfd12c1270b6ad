// The menu tab as a person sees it: the font size buttons and their bounds, the utilities, the
// language change (with its request to the fake backend), the debug log's sheet, the logout
// confirmation and the routing of opened push messages.
#include "menu/account/account_calls.h"
#include "menu/screens/menu_main.h"
#include "menu/screens/menu_tab.h"
#include "menu_screens_fixture.h"
#include "platform/http/http_client.h"
#include "support/multipart_parts.h"
#include "ui/buttons/box_button.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/sheets/confirmation.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

using namespace zara;
using namespace zara::menu;
using namespace zara::menu::test;
using zara::test::spin;
using zara::test::waitUntil;

namespace {

// Opens the menu tab on a recording shell. There are no account calls and no server address unless
// a test sets them.
class MenuMainTest : public ::testing::Test
{
protected:
    // Puts the settings into the shell first and then builds the tab on it. A second call replaces
    // the window, so pointers into the earlier page are no longer valid.
    MenuTab *openTab(MenuSettings settings = {})
    {
        shell->current = settings;
        MenuTabSetup setup;
        setup.shell = shell;
        // The server and the accounts are read through the fixture when the tab asks, so a test
        // sets them before it opens the tab.
        setup.previousServer = [this] { return server; };
        setup.accounts = [this] { return accounts; };
        // The menu and the shared kit widgets each bring their own texts, and both kinds appear on
        // this page.
        setup.delegates = {MenuTexts::delegate(), ui::UiKitTexts::delegate()};
        // The setup is local to this method, so the window's function keeps a copy.
        window = std::make_unique<MenuWindow>([setup] { return new MenuTab(setup); });
        return static_cast<MenuTab *>(window->page());
    }
    // Looks the menu up anew on each call, which matters after a language change has rebuilt it.
    MenuMain *menu() const { return static_cast<MenuTab *>(window->page())->menuMain(); }

    std::shared_ptr<RecordingMenuShell> shell = std::make_shared<RecordingMenuShell>();
    std::shared_ptr<AccountCalls> accounts;
    std::optional<QString> server;
    std::unique_ptr<MenuWindow> window;
};

} // namespace

// At 15 the minus button is off and at 20 the plus button. A size below the range, 14, is shown as
// it is and not raised to 15.
TEST_F(MenuMainTest, FontSizeButtonsKeepTheSizeBetween15And20)
{
    openTab();
    struct Case
    {
        double size;
        QString label;
        bool minus;
        bool plus;
        QString tooltip;
    };
    const std::vector<Case> cases = {
        {16, "16.0", true, true, "Tăng cỡ chữ"},
        {15, "15.0", false, true, "Tăng cỡ chữ"},
        {14, "14.0", false, true, "Tăng cỡ chữ"},
        {20, "20.0", true, false, "Đã đạt kích thước lớn nhất"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        // The change arrives through the shell while the page is open, so this also covers the
        // page following its settings.
        shell->change({LanguageType::vi, c.size, false});
        EXPECT_EQ(menu()->fontSizeLabel()->text(), c.label);
        // The label is drawn in the size it names: "16.0" in 16 pixels.
        EXPECT_EQ(menu()->fontSizeLabel()->font().pixelSize(), int(c.size));
        EXPECT_EQ(menu()->fontSizeMinus()->isEnabled(), c.minus);
        EXPECT_EQ(menu()->fontSizePlus()->isEnabled(), c.plus);
        // Only the plus button explains its limit; the minus button has no tooltip even when it is
        // off.
        EXPECT_EQ(menu()->fontSizePlus()->toolTip(), c.tooltip);
        EXPECT_TRUE(menu()->fontSizeMinus()->toolTip().isEmpty());
    }
    // A disabled button sends nothing; an enabled one sends its step.
    shell->change({LanguageType::vi, 20, false});
    // At 20 this button is off, so the record below holds the step of the minus button alone.
    zara::test::click(menu()->fontSizePlus());
    zara::test::click(menu()->fontSizeMinus());
    EXPECT_EQ(shell->calls, QStringList{"font:-"});
}

TEST_F(MenuMainTest, UtilitiesOfferCallSettingsOnlyWithAFullSipAccountAndTheServerOnlyWhenKnown)
{
    openTab();
    const QStringList rest = {"Đổi base64 thành hình ảnh", "Send Debug Log", "Đi đến ứng dụng",
                              "Thay đổi thông tin"};
    // With default settings there is no call settings entry, and its divider is missing too.
    EXPECT_EQ(menu()->utilityLabels(), rest);
    EXPECT_FALSE(window->page()->findChild<QWidget *>("callSettingsDivider"));
    EXPECT_FALSE(window->page()->findChild<QLabel *>("serverAddress"));
    EXPECT_EQ(menu()->logoutButton()->options().label, "Đăng xuất");

    // The address is set before the tab is opened again, as the label is expected on the new page.
    server = QStringLiteral("crm.example.vn");
    // The third setting is the one that brings the call settings entry, placed before the others.
    openTab({LanguageType::vi, 16, true});
    EXPECT_EQ(menu()->utilityLabels(), QStringList{"Cài đặt cuộc gọi"} + rest);
    EXPECT_TRUE(window->page()->findChild<QWidget *>("callSettingsDivider"));
    ASSERT_TRUE(window->page()->findChild<QLabel *>("serverAddress"));
    EXPECT_EQ(window->page()->findChild<QLabel *>("serverAddress")->text(), "crm.example.vn");

    // The other language builds the page again with its texts.
    static_cast<MenuTab *>(window->page())->setLanguage(LanguageType::en);
    // The rebuilt page is asked for its labels through menu(), as a pointer taken before the
    // change could be stale.
    EXPECT_EQ(menu()->utilityLabels(),
              (QStringList{"Call settings", "Convert base64 to image", "Send Debug Log",
                           "Go to the application", "Change user information"}));
}

TEST_F(MenuMainTest, EnglishPostsTheProfileUpdateWithEmptyFieldsAndTheLocale)
{
    zara::test::FakeBackend backend;
    backend.on("POST", "/apiv2/user/update", zara::test::FakeResponse::json({{"success", true}}));
    HttpClientOptions options;
    options.caCertificates = backend.caCertificates();
    // This test needs real account calls, so it builds the chain from interface to client itself
    // and hands it to the fixture.
    accounts = RepositoryAccountCalls::over(std::make_shared<ChangePasswordRepositoryImp>(
        std::make_shared<HttpClient>(options),
        ApiBaseUrl([&backend]() -> std::optional<QString> { return backend.address(); })));
    openTab();
    QComboBox *language = menu()->languageBox();
    // Vietnamese is the default language and the first entry; index 1 below is English.
    EXPECT_EQ(language->currentText(), "Việt Nam");
    // Each language shows its flag beside its name.
    ASSERT_EQ(language->count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(language->itemIcon(i).isNull()) << i;
    // The icons are compared as drawn pixels, since two icon objects could differ and still show
    // the same flag.
    EXPECT_NE(language->itemIcon(0).pixmap(24, 16).toImage(),
              language->itemIcon(1).pixmap(24, 16).toImage());
    language->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // person, so the test emits it.
    Q_EMIT language->activated(1);
    // The shell is already told when the signal returns, before the request has been waited for.
    EXPECT_EQ(shell->calls, QStringList{"language:en"});
    ASSERT_TRUE(backend.waitForRequests(1));
    const auto parts = zara::test::formParts(backend.lastRequest());
    // The update has no partial form: the five text fields all go out, and only the locale has a
    // value.
    EXPECT_EQ(zara::test::partNames(parts),
              (QList<QByteArray>{"full_name", "password", "confirm_password", "email", "locale"}));
    EXPECT_EQ(zara::test::partValue(parts, "full_name"), "");
    EXPECT_EQ(zara::test::partValue(parts, "email"), "");
    EXPECT_EQ(zara::test::partValue(parts, "locale"), "en-US");
    EXPECT_TRUE(waitUntil([] { return shownToast().contains("Thay đổi ngôn ngữ thành công"); }));
}

TEST_F(MenuMainTest, TheDebugLogSheetWaitsForThePostAndSaysWhenItFailed)
{
    openTab();
    EXPECT_TRUE(MenuMain::debugLogMessage().startsWith("Sending new log at "));
    // The words before the time contain no capital T, so this one must come from the time stamp.
    EXPECT_TRUE(MenuMain::debugLogMessage().contains(QLatin1Char('T')));

    for (bool sent : {true, false}) {
        // Sets the outcome that the shell reports for the post in this round.
        shell->logSent = sent;
        menu()->sendDebugLog();
        spin(10);
        // The post has not been answered after 10 ms, so the sheet must not claim success yet.
        EXPECT_FALSE(zara::test::showsText(window->navigator(), "Log sent!"));
        const QString title = sent ? "Log sent!" : "Log not sent!";
        EXPECT_TRUE(
            waitUntil([&] { return zara::test::showsText(window->navigator(), title); }, 3000))
            << title.toStdString();
        // The sheet is closed before the next round, which would otherwise find this round's
        // title.
        Navigator::of(menu())->pop();
        spin(20);
    }
    EXPECT_TRUE(shell->lastLog.startsWith("Sending new log at "));
}

TEST_F(MenuMainTest, LogoutAsksFirstAndOnlyAcceptLogsOut)
{
    openTab();
    // Searches again at each use, because each confirmLogout() opens a new sheet and an old
    // pointer would not be valid.
    const auto sheet = [this] { return window->navigator()->findChild<Confirmation *>(); };
    menu()->confirmLogout();
    spin(30);
    EXPECT_TRUE(zara::test::showsText(window->navigator(), "Đăng xuất?"))
        << zara::test::visibleTexts(window->navigator()).join('|').toStdString();
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->rejectButton()->options().label, "Từ chối");
    zara::test::click(sheet()->rejectButton());
    spin(30);
    // Rejecting must leave no trace in the shell, not even another call than the logout.
    EXPECT_TRUE(shell->calls.isEmpty());

    // The question can be asked again after a refusal.
    menu()->confirmLogout();
    spin(30);
    ASSERT_TRUE(sheet());
    EXPECT_EQ(sheet()->acceptButton()->options().label, "Đồng ý");
    zara::test::click(sheet()->acceptButton());
    spin(30);
    EXPECT_EQ(shell->calls, QStringList{"logOut"});
    EXPECT_FALSE(zara::test::showsText(window->navigator(), "Đăng xuất?"));
}

// The internal chat id wins when both ids are present. An id that is not a number opens no chat:
// "x7" still leads to the chat tab, while "4 2" leads nowhere.
TEST_F(MenuMainTest, OpenedPushMessagesRouteToTheChatTheyName)
{
    openTab();
    struct Case
    {
        QVariantMap data;
        QStringList calls;
    };
    const std::vector<Case> cases = {
        {{{"internal_chat_id", "42"}, {"conversation_id", "7"}}, {"internal:42"}},
        // Without the social chat permission only the chat tab is asked for.
        {{{"conversation_id", "7"}}, {"goToChat"}},
        {{{"conversation_id", "x7"}}, {"goToChat"}},
        {{{"internal_chat_id", "4 2"}}, {}},
        {{{"other", "1"}}, {}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        // The record is emptied for each message, so an empty expected list means that this
        // message caused no call at all.
        shell->calls.clear();
        menu()->handleMessageOpenedApp(c.data);
        // Gives calls that are made after the method has returned the chance to be recorded.
        spin(5);
        EXPECT_EQ(shell->calls, c.calls) << c.data.keys().join(',').toStdString();
    }
}
