// The login page against the fake backend: typed and saved-card logins reaching Home through the
// dialogs and prompts of a login, the save and update prompts, failed logins, the form's checks,
// the language picker, and session expiry while in Home.
#include "auth/screens/account_card_v2.h"
#include "core_screens/signin_fixture.h"
#include "ui/buttons/solid_button_widget.h"
#include "ui/sheets/confirmation_v2.h"
#include "ui/text_fields/text_controller.h"
#include "ui/text_fields/text_field_widget.h"
#include "ui/ui_test_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zara;
using namespace zara::test;

namespace {

// Runs the login page inside a real window and checks what a login leaves behind. Each test first
// sets the backend's answers and any saved accounts, then opens the login route and types, taps or
// submits. It then waits for a visible result before reading the routes, the saved accounts or the
// recorded requests. Loading and error dialogs are read from the root navigator's journal, while
// the save prompt is a sheet on the main navigator. Bloc events and requests finish later than the
// call that starts them, so nearly every check follows a wait.
class LoginTest : public SignInScreens
{
protected:
    void fill(const QString &server, const QString &user, const QString &password)
    {
        view()->serverController()->setText(server);
        view()->usernameController()->setText(user);
        view()->passwordController()->setText(password);
    }

    // Looks the prompt up afresh on each call and gives null while there is no navigator yet or
    // something other than a sheet is on top. That lets a wait poll it from before the prompt
    // exists until it appears.
    ConfirmationV2 *prompt() const
    {
        auto *sheet = main() ? qobject_cast<ModalSheetRoute *>(main()->topRoute()) : nullptr;
        return sheet ? sheet->content()->findChild<ConfirmationV2 *>() : nullptr;
    }

    void saveAccount(const QString &server, const QString &user, const QString &password,
                     const QString &name = QStringLiteral("Agent One"))
    {
        // The event is only queued here; the account shows up in the list once the bloc has
        // handled it, hence the wait below.
        saved()->add(
            SaveAnAccount{SavedAccount{user, password, {}}, SavedAccountType::none, server, name});
        // With an account already stored for this server the wait ends at once, so it proves only
        // the first one. To add a second, wait on the count, as the save prompt test does. A
        // failed ASSERT leaves just this helper, not the calling test.
        ASSERT_TRUE(waitUntil([&] { return !savedFor(server).isEmpty(); }));
    }

    // What a person sees pushed along the way, on both navigators, after the first pages.
    QStringList seen() const { return pushed->mid(2); }
};

} // namespace

TEST_F(LoginTest, ATypedLoginAsksToSaveThenLoadsTheUserAndOpensHome)
{
    answerLoginAndPreloads();
    open(QStringLiteral("login"));
    // The trailing blank makes the typed address differ from the real one, so the checks at the
    // end can tell which of the two was used for the request and which for filing the account.
    const QString server = backend.address() + QStringLiteral(" ");
    fill(server, QStringLiteral(" agent01 "), QStringLiteral("pw"));
    click(view()->loginButton());

    ASSERT_TRUE(waitUntil([&] { return prompt() != nullptr; }));
    EXPECT_EQ(prompt()->titleLabel()->text(), QStringLiteral("Save the account?"));
    EXPECT_EQ(
        prompt()->messageLabel()->text(),
        QStringLiteral("Saving your account information will help you login faster next time."));
    EXPECT_TRUE(view()->isLoading()); // the pill keeps its spinner until Home
    EXPECT_TRUE(dialogs().isEmpty());
    click(prompt()->acceptButton());

    // Equality with a one-element list also proves that the login page is gone, not just covered
    // by Home.
    ASSERT_TRUE(waitUntil([&] { return mainRoutes() == QStringList{"home"}; }));
    EXPECT_EQ(seen(), QStringList({"loading: Login in progress",
                                   "sheet: ", // the prompt's frame
                                   "loading: Loading user information", "home"}));
    EXPECT_TRUE(dialogs().isEmpty());
    EXPECT_EQ(controller->journal, QStringList({"sip", "success"}));
    // Sent trimmed, to the trimmed address; filed under the untrimmed one.
    const auto login = backend.requests().value(0);
    EXPECT_EQ(login.path, QStringLiteral("/apiv2/auth/zara"));
    // The user name was typed as " agent01 ", so a header built from "agent01:pw" shows that the
    // blanks were removed before encoding.
    EXPECT_EQ(login.header("Authorization"), "Basic " + QByteArray("agent01:pw").toBase64());
    // Fatal on purpose: first() on an empty list below would be undefined.
    ASSERT_EQ(savedFor(server).size(), 1);
    EXPECT_EQ(savedFor(server).first().username, QStringLiteral("agent01"));
    EXPECT_EQ(savedFor(server).first().password, QStringLiteral("pw"));
    EXPECT_EQ(savedFor(server).first().displayName, std::optional<QString>("Agent One"));
    EXPECT_TRUE(savedFor(backend.address()).isEmpty());
}

// After a login the page asks only when the account is new or its password changed; Reject
// saves nothing, Accept moves the updated account to the front.
TEST_F(LoginTest, TheSavePromptFollowsTheSavedAccountsOfTheServer)
{
    struct Case
    {
        const char *name;
        const char *password;
        // When this is null the accept flag has no effect, because the block that clicks a button
        // is skipped.
        const char *title; // none: no prompt
        bool accept;
        QStringList savedAfter; // user:password, front first
    };
    const Case cases[] = {
        {"same password", "pw", nullptr, false, {"agent01:pw", "other:x"}},
        {"changed password, accepted",
         "new-pw",
         "Update the account?",
         true,
         {"agent01:new-pw", "other:x"}},
        {"changed password, rejected",
         "new-pw",
         "Update the account?",
         false,
         {"agent01:pw", "other:x"}},
    };
    // The cases share one fixture, so each round must first undo what the one before left: the
    // window, the saved accounts and the journals.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The old window goes first, so that its login page is not there to react while the
        // accounts are deleted and added again.
        window.reset();
        for (const SavedAccount &account : savedFor(backend.address()))
            saved()->add(DeleteAnAccount{account, backend.address()});
        ASSERT_TRUE(waitUntil([&] { return savedFor(backend.address()).isEmpty(); }));
        saveAccount(backend.address(), "other", "x", "Other");
        // Added after "other" and therefore in front of it: the rejected case saves nothing and
        // still expects agent01:pw before other:x.
        saved()->add(SaveAnAccount{SavedAccount{"agent01", "pw", {}}, SavedAccountType::none,
                                   backend.address(), "Agent One"});
        ASSERT_TRUE(waitUntil([&] { return savedFor(backend.address()).size() == 2; }));
        spin(30);
        answerLoginAndPreloads();
        rootJournal->pushed.clear();
        open(QStringLiteral("login"));
        fill(backend.address(), "agent01", QString::fromLatin1(c.password));
        click(view()->loginButton());

        if (c.title) {
            ASSERT_TRUE(waitUntil([&] { return prompt() != nullptr; }));
            EXPECT_EQ(prompt()->titleLabel()->text(), QString::fromLatin1(c.title));
            EXPECT_EQ(prompt()->messageLabel()->text(),
                      QStringLiteral("The system has recorded a change to your agent01 account. "
                                     "Do you want to update this information for future logins?"));
            // Both arms of the conditional need one common type, so the two buttons are cast to
            // QWidget.
            click(c.accept ? static_cast<QWidget *>(prompt()->acceptButton())
                           : static_cast<QWidget *>(prompt()->rejectButton()));
        }
        ASSERT_TRUE(waitUntil([&] { return mainRoutes() == QStringList{"home"}; }));
        QStringList stored;
        for (const auto &a : savedFor(backend.address()))
            stored << a.username + ":" + a.password;
        EXPECT_EQ(stored, c.savedAfter);
        // The journal is read instead of prompt(), since a sheet that opened and closed again
        // before Home would still be recorded there.
        if (!c.title)
            EXPECT_TRUE(mainJournal->pushed.filter("sheet").isEmpty());
        mainJournal->pushed.clear();
    }
}

TEST_F(LoginTest, ASavedCardLogsInWithTheStoredPasswordAndTapsDuringALoginAreIgnored)
{
    // The blanks around the password are part of it. The header check below expects them
    // unchanged, so a stored password must not be trimmed on its way to the server.
    saveAccount(backend.address(), "agent01", " pw with blanks ");
    answerLoginAndPreloads();
    // The login answers slowly, so that a second tap comes while it runs.
    backend.on("GET", QStringLiteral("/apiv2/auth/zara"),
               FakeResponse::json(agentLoginAnswer()).after(400));
    repository();
    // Must be finished before the page opens, because the page fills its server field from this
    // address at the start.
    settle(cache()->savePreviousUrl(backend.address()));
    open(QStringLiteral("login"));
    EXPECT_EQ(view()->serverController()->text(), backend.address()); // the previous address

    // The button is there only while the server in the field has a saved account to offer or the
    // cards are showing; here the account saved above provides it.
    ASSERT_NE(view()->modeButton(), nullptr);
    EXPECT_EQ(view()->modeButton()->text(), QStringLiteral("Saved account"));
    click(view()->modeButton());
    ASSERT_TRUE(waitUntil([&] { return view()->accountCards().size() == 1; }));
    AccountCardV2 *card = view()->accountCards().first();
    EXPECT_EQ(card->shownName(), QStringLiteral("Agent One"));
    click(card);
    // Falls within the 400 ms that the backend holds back its answer, so the first login is still
    // running. Without that delay the page might already be gone.
    click(card);

    ASSERT_TRUE(waitUntil([&] { return mainRoutes() == QStringList{"home"}; }));
    EXPECT_EQ(requestsTo(QStringLiteral("/apiv2/auth/zara")), 1);
    EXPECT_EQ(backend.requests().value(0).header("Authorization"),
              "Basic " + QByteArray("agent01: pw with blanks ").toBase64());
    // Same account, same password: nothing asked, nothing saved again.
    EXPECT_TRUE(mainJournal->pushed.filter("sheet").isEmpty());
    EXPECT_EQ(savedFor(backend.address()).size(), 1);
}

TEST_F(LoginTest, TheCardsFollowTheServerTextAndDeletionsWithoutChangingTheMode)
{
    saveAccount(backend.address(), "agent01", "pw");
    open(QStringLiteral("login"));
    // Cards are looked up by the exact text of the server field, so it has to match the address
    // the account was saved under.
    view()->serverController()->setText(backend.address());
    ASSERT_NE(view()->modeButton(), nullptr);
    click(view()->modeButton());
    ASSERT_TRUE(waitUntil([&] { return view()->mode() == LoginTypeEnum::selectAccount; }));
    ASSERT_TRUE(waitUntil([&] { return view()->accountCards().size() == 1; }));

    // Another address (a trailing blank makes another one) has no cards; the way back remains.
    view()->serverController()->setText(backend.address() + " ");
    ASSERT_TRUE(waitUntil([&] { return view()->accountCards().isEmpty(); }));
    EXPECT_EQ(view()->modeButton()->text(), QStringLiteral("Other account"));

    view()->serverController()->setText(backend.address());
    ASSERT_TRUE(waitUntil([&] { return view()->accountCards().size() == 1; }));
    click(view()->accountCards().first()->deleteButton());
    ASSERT_TRUE(waitUntil([&] { return view()->accountCards().isEmpty(); }));
    // Deleting the last card leaves an empty card list on screen; only the mode button leads back
    // to the form.
    EXPECT_EQ(view()->mode(), LoginTypeEnum::selectAccount);
    EXPECT_TRUE(savedFor(backend.address()).isEmpty());
    click(view()->modeButton());
    ASSERT_TRUE(waitUntil([&] { return view()->mode() == LoginTypeEnum::manual; }));
    // Gives the page time to drop the button, which is checked for absence and so offers nothing
    // to wait for.
    spin(30);
    EXPECT_EQ(view()->modeButton(), nullptr); // no saved account left to offer
    EXPECT_NE(view()->usernameField(), nullptr);
}

TEST_F(LoginTest, AFailedLoginShowsItsDialogForgetsTheSessionAndKeepsTheForm)
{
    backend.on("GET", QStringLiteral("/apiv2/auth/zara"),
               FakeResponse::json({{"code", "USER_INVALID"}}, 401));
    open(QStringLiteral("login"));
    fill(backend.address(), "agent01", "wrong");
    // Return in the server field submits the whole form, the same as the login button does.
    keyClick(view()->serverField()->lineEdit(), Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return topDialog<ErrorDialog>() != nullptr; }));
    EXPECT_EQ(dialogs(), QStringList({"error: Login failed. Please check your login information "
                                      "again."}));
    // The first root entry comes from opening the window and is skipped. The rest shows that the
    // loading dialog came before the error, while dialogs() above shows that it has closed since.
    EXPECT_EQ(rootJournal->pushed.mid(1),
              QStringList({"loading: Login in progress",
                           "error: Login failed. Please check your login information again."}));
    EXPECT_FALSE(view()->isLoading());
    // Only the address is waited for. The login and the token are read right after it, so they
    // must be cleared no later than the address.
    ASSERT_TRUE(waitUntil([&] { return !repository()->cacheUrl(); }));
    EXPECT_FALSE(repository()->cacheLoginModel());
    EXPECT_FALSE(repository()->cacheAccessToken());
    EXPECT_EQ(view()->usernameController()->text(), QStringLiteral("agent01"));
    EXPECT_EQ(view()->passwordController()->text(), QStringLiteral("wrong"));
    // The login's own 401 is not an expired session.
    EXPECT_EQ(MyToast::current(), nullptr);
    EXPECT_EQ(mainRoutes(), QStringList{"login"});
    EXPECT_TRUE(savedFor(backend.address()).isEmpty());
}

TEST_F(LoginTest, AnIncompleteFormShowsItsMessagesAndSendsNothing)
{
    struct Case
    {
        const char *name;
        const char *server;
        const char *user;
        const char *password;
        // An empty optional means that the field must show no error at all, which differs from an
        // empty message.
        std::optional<QString> serverError, userError, passwordError;
    };
    const QString required = QStringLiteral("Vui lòng nhập");
    // In the last case two blanks count as no password, while an address with a port but no scheme
    // passes the check.
    const Case cases[] = {
        {"all empty", "", "", "", required, required, required},
        {"no host", "://", "a", "b", QStringLiteral("Url không hợp lệ"), {}, {}},
        {"no password", "127.0.0.1:1", "a", "  ", {}, {}, required},
    };
    open(QStringLiteral("login"));
    // All cases use the same page, so they also prove that old messages go away: "all empty" marks
    // three fields, and "no host" must then leave only the server's.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        fill(QString::fromLatin1(c.server), QString::fromLatin1(c.user),
             QString::fromLatin1(c.password));
        view()->submit();
        spin(20);
        EXPECT_EQ(view()->serverField()->errorText(), c.serverError);
        EXPECT_EQ(view()->usernameField()->errorText(), c.userError);
        EXPECT_EQ(view()->passwordField()->errorText(), c.passwordError);
        EXPECT_FALSE(view()->isLoading());
    }
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_TRUE(dialogs().isEmpty());
}

// The page is made before it is placed under the window's text tables: once shown, it speaks the
// language of those tables, not the fallback one.
TEST_F(LoginTest, TheFirstLoginPageSpeaksTheLanguageOfItsPlace)
{
    // Has to be set before open(), which builds the window with its text tables.
    english = false;
    open(QStringLiteral("login"));
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->titleLabel()->text(), QStringLiteral("Đăng nhập"));
    ASSERT_NE(view()->usernameField(), nullptr);
    EXPECT_EQ(view()->usernameField()->lineEdit()->placeholderText(),
              QStringLiteral("Tên đăng nhập"));
}

TEST_F(LoginTest, TheFlagsSwitchTheLanguageOfThePage)
{
    open(QStringLiteral("login"));
    auto language = blocs.read<LanguageBloc>();
    // The shell's part: the tables of the chosen language.
    language->listen(window.get(), [this](const LanguageState &state) {
        installLanguage(languageOf(state).type == LanguageType::en);
    });
    QComboBox *picker = loginPage()->languagePicker();
    const int vi = picker->findData(int(LanguageType::vi));
    const int en = picker->findData(int(LanguageType::en));
    // findData gives -1 for a language that the picker does not list.
    ASSERT_GE(vi, 0);
    ASSERT_GE(en, 0);

    // Qt emits activated only when a person picks an entry, so the test emits it itself. This does
    // not move the current index, so the index check below proves that the picker follows the
    // language state.
    Q_EMIT picker->activated(vi);
    ASSERT_TRUE(
        waitUntil([&] { return view()->titleLabel()->text() == QStringLiteral("Đăng nhập"); }));
    EXPECT_EQ(languageOf(language->state()).type, LanguageType::vi);
    EXPECT_EQ(picker->currentIndex(), vi);
    EXPECT_NE(view()->usernameField(), nullptr);

    Q_EMIT picker->activated(en);
    ASSERT_TRUE(waitUntil([&] { return view()->titleLabel()->text() == QStringLiteral("Login"); }));
    EXPECT_EQ(picker->currentIndex(), en);
}

// A 401 on any request of the signed-in user ends the session once: one toast and the login page
// as the only route, however many requests fail together; a second login in the same run can
// expire again the same way.
TEST_F(LoginTest, AnExpiredSessionInHomeReturnsToTheLoginPageOncePerSession)
{
    answerLoginAndPreloads();
    backend.on("GET", QStringLiteral("/apiv2/user/info"),
               FakeResponse::json({{"code", "EXPIRED"}}, 401));
    // Saved with the password used below, so that no save prompt stands between the login and
    // Home.
    saveAccount(backend.address(), "agent01", "pw");
    open(QStringLiteral("login"));

    // The second round does not open the page again: it fills in the login page that the expiry of
    // the first round brought back.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Clears the toast of the round before, which would otherwise satisfy the check for a new
        // one.
        MyToast::reset();
        MyToast::create(main());
        fill(backend.address(), "agent01", "pw");
        click(view()->loginButton());
        ASSERT_TRUE(waitUntil([&] { return mainRoutes() == QStringList{"home"}; }));
        mainJournal->pushed.clear();

        // QCoro tasks start running when they are called, so all three requests are under way
        // before the first one is awaited and their 401 answers arrive close together.
        std::vector<QCoro::Task<Authentication>> calls;
        for (int i = 0; i < 3; ++i)
            calls.push_back(repository()->getUserInfo());
        for (auto &call : calls)
            EXPECT_THROW(awaitReply(std::move(call)), std::exception);
        ASSERT_TRUE(waitUntil([&] { return mainRoutes() == QStringList{"login"}; }));
        // Leaves time for the later failures to push a second login page or queue another toast,
        // which the next checks would then catch.
        spin(100);
        EXPECT_EQ(mainJournal->pushed, QStringList{"login"});
        ASSERT_NE(MyToast::current(), nullptr);
        EXPECT_EQ(MyToast::waiting(), 0);
        // The token went; the address and the login stay for the next one.
        ASSERT_TRUE(waitUntil([&] { return !repository()->cacheAccessToken(); }));
        EXPECT_TRUE(repository()->cacheUrl());
    }
}
