// The phone book and the contact sheet as a person sees them, over a phone book loaded from the
// fake backend: the own entry, which buttons each entry gets, search, submit and refresh, the
// sticky group header, forwarding mode and the sheet's account lines. Pictures of the phone
// book and of the contact sheet join the run.
#include "calling/contacts/contacts_bloc.h"
#include "calling/customer/calling_repository_imp.h"
#include "calling/screens/contact_info.h"
#include "calling/screens/phonebook.h"
#include "platform/http/http_client.h"
#include "platform/state_storage.h"
#include "support/fake_backend.h"
#include "support/screenshots.h"
#include "ui/motion/pull_to_refresh.h"
#include "ui/sheet_test_stage.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace zara;
using namespace zara::calling;
using namespace zara::test;
using nlohmann::json;

namespace {

double bookUnit(double units)
{
    return units;
}

json bookAccount(const char *username, const char *type, int status = 1)
{
    return {{"username", username}, {"account_type", type}, {"status", {{"id", status}}}};
}

json bookEntry(const char *name, int idUser, const char *alias, json accounts,
               const char *group = nullptr, int position = 1)
{
    json entry = {{"contact_name", name},
                  {"id_user", idUser},
                  {"sip_alias", alias},
                  {"mobile_number", "0900000000"},
                  {"sip_accounts", std::move(accounts)}};
    if (group)
        entry["groups"] = {{{"name", group}, {"position", position}}};
    return entry;
}

class PhonebookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        serve({bookEntry("Own Self", 5, "101", {bookAccount("0900000101", "ip")}, "Sales"),
               bookEntry("Outside Line", -1, "102", {bookAccount("0900000102", "phone")}, "Sales"),
               bookEntry("Chi Chat", 7, "103", json::array(), "Care", 2),
               bookEntry("Nguyễn Văn An", 8, "",
                         {bookAccount("0912345678", "phone", 0), bookAccount("1001", "ip", 8),
                          bookAccount("pc-000777", "softphone", 4)})});
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        bloc = std::make_shared<ContactsBloc>(
            std::make_shared<CallingRepositoryImp>(
                std::make_shared<HttpClient>(options),
                [this] { return std::optional<QString>(backend.address()); }),
            storage, [] { return true; });
    }

    void serve(const json &contacts)
    {
        backend.on("GET", "/apiv2/v2/user/sip-account/contact",
                   FakeResponse::json({{"data", contacts}}));
    }

    PhonebookPorts ports(bool canChat = true)
    {
        PhonebookPorts p;
        p.ownAlias = [] { return QStringLiteral("101"); };
        p.canChat = [canChat] { return canChat; };
        p.ownUserId = [] { return qint64(5); };
        p.call = [this](QWidget *, const QString &number, const QString &name) {
            calls << number + QStringLiteral(" ") + name;
        };
        p.directChat = [this](QWidget *, qint64 idUser) { chats << idUser; };
        return p;
    }

    Phonebook *open(PhonebookPorts p, bool forwarding = false)
    {
        auto *book = new Phonebook(*bloc, &bookUnit, &bookUnit, std::move(p), forwarding,
                                   [this](const QString &alias) { forwarded << alias; });
        stage.navigator->push(new PageRoute(book));
        spin(20);
        return book;
    }

    // Loads the book again and waits for the answer: a book loaded before still reads Loaded
    // until this load's Loading state comes.
    void loadBook()
    {
        bool loaded = false;
        QObject context;
        bloc->listen(&context, [&loaded](const ContactsState &state) {
            loaded = loaded || state.kind == ContactsKind::Loaded;
        });
        bloc->add(GetContactsEvent{});
        ASSERT_TRUE(waitUntil([&] { return loaded; }));
        spin(10);
    }

    FakeBackend backend;
    std::shared_ptr<MemoryStateStorage> storage = std::make_shared<MemoryStateStorage>();
    std::shared_ptr<ContactsBloc> bloc;
    SheetStage stage{QLocale::Vietnamese, {400, 700}};
    QStringList calls;
    QList<qint64> chats;
    QStringList forwarded;
};

} // namespace

TEST_F(PhonebookTest, OwnEntryAndTheButtonsEachEntryGets)
{
    struct Case
    {
        bool canChat;
        QStringList lines;
    };
    for (const Case &c : {
             Case{true,
                  {"[Sales]", "Outside Line +call", "Bạn - Own Self +call", "[Care]",
                   "Chi Chat +chat", "[Khác]", "Nguyễn Văn An +call +chat"}},
             Case{false,
                  {"[Sales]", "Outside Line +call", "Bạn - Own Self +call", "[Care]", "Chi Chat",
                   "[Khác]", "Nguyễn Văn An +call"}},
         }) {
        Phonebook *book = open(ports(c.canChat));
        loadBook();
        EXPECT_EQ(book->content(), QStringLiteral("groups"));
        EXPECT_EQ(book->lines(), c.lines) << c.canChat;
        stage.navigator->pop();
        spin(10);
    }

    Phonebook *book = open(ports());
    // An entry without an alias is called on its mobile number, named by its name.
    book->tapRow(6, QStringLiteral("call"));
    book->tapRow(1, QStringLiteral("call"));
    book->tapRow(6, QStringLiteral("chat"));
    book->tapRow(4, QStringLiteral("call")); // none there
    EXPECT_EQ(calls, QStringList({"0900000000 Nguyễn Văn An", "102 Outside Line"}));
    EXPECT_EQ(chats, QList<qint64>({8}));
    saveScreenshot(&stage.window, QStringLiteral("calling_phonebook"));
}

TEST_F(PhonebookTest, SearchSubmitAndRefresh)
{
    Phonebook *book = open(ports());
    // Nothing loaded and nothing stored: no search box, the empty view with Reload.
    EXPECT_EQ(book->content(), QStringLiteral("empty"));
    EXPECT_FALSE(book->searchField()->isVisible());
    loadBook();
    ASSERT_TRUE(book->searchField()->isVisible());
    const int loads = int(backend.requests().size());

    keyClicks(book->searchField(), QStringLiteral("van an"));
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ContactsKind::Searched; }));
    EXPECT_EQ(book->lines(), QStringList({"[Khác]", "Nguyễn Văn An +call +chat"}));
    keyClicks(book->searchField(), QStringLiteral("zz"));
    ASSERT_TRUE(waitUntil([&] { return book->content() == QLatin1String("notFound"); }));

    // Deleting the text by hand restores the full list without a reload.
    while (!book->searchField()->text().isEmpty())
        keyClick(book->searchField(), Qt::Key_Backspace);
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ContactsKind::Loaded; }));
    spin(50);
    EXPECT_EQ(int(backend.requests().size()), loads);
    EXPECT_EQ(book->lines().size(), 7);

    // An empty submit reloads.
    keyClick(book->searchField(), Qt::Key_Return);
    ASSERT_TRUE(backend.waitForRequests(loads + 1));
    ASSERT_TRUE(backend.waitUntilAnswered());
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ContactsKind::Loaded; }));

    // A refresh after a search empties the box and ends on the first state after loading.
    keyClicks(book->searchField(), QStringLiteral("chi"));
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ContactsKind::Searched; }));
    serve(json::array({bookEntry("Only One", 9, "109", json::array())}));
    std::optional<ContactsKind> after;
    QCoro::connect(book->refresh(), book, [&] { after = bloc->state().kind; });
    EXPECT_TRUE(book->searchField()->text().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return after.has_value(); }));
    EXPECT_EQ(*after, ContactsKind::Loaded);
    EXPECT_EQ(book->lines(), QStringList({"[Khác]", "Only One +chat"}));

    // A pull while a load runs completes at once and starts no second load.
    const int before = int(backend.requests().size());
    bool done = false;
    bool sawLoading = false;
    QObject watcher;
    bloc->listen(&watcher, [&](const ContactsState &state) {
        if (state.kind != ContactsKind::Loading || sawLoading)
            return;
        sawLoading = true;
        QCoro::connect(book->refresh(), book, [&] { done = true; });
        book->refreshControl()->refresh();
    });
    bloc->add(GetContactsEvent{});
    ASSERT_TRUE(waitUntil([&] { return sawLoading; }));
    EXPECT_TRUE(done);
    ASSERT_TRUE(waitUntil([&] { return bloc->state().kind == ContactsKind::Loaded; }));
    spin(50);
    EXPECT_EQ(int(backend.requests().size()), before + 1);

    // The clear button empties the box and reloads.
    keyClicks(book->searchField(), QStringLiteral("on"));
    auto *clear = book->searchField()->findChild<QAction *>(QStringLiteral("phonebookClear"));
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->isVisible());
    clear->trigger();
    EXPECT_TRUE(book->searchField()->text().isEmpty());
    EXPECT_FALSE(clear->isVisible());
    EXPECT_TRUE(backend.waitForRequests(before + 2));
}

TEST_F(PhonebookTest, StickyHeaderFollowsTheFirstVisibleGroup)
{
    json many = json::array();
    for (int i = 0; i < 30; ++i)
        many.push_back(bookEntry(qPrintable(QStringLiteral("A%1").arg(i, 2, 10, QChar('0'))), 1,
                                 "1", json::array(), "First", 1));
    for (int i = 0; i < 30; ++i)
        many.push_back(bookEntry(qPrintable(QStringLiteral("B%1").arg(i, 2, 10, QChar('0'))), 1,
                                 "1", json::array(), "Second", 2));
    serve(many);
    Phonebook *book = open(ports());
    loadBook();
    EXPECT_EQ(book->stickyHeader(), QStringLiteral("First"));
    QListView *list = book->list();
    list->scrollTo(list->model()->index(45, 0), QAbstractItemView::PositionAtTop);
    spin(20);
    EXPECT_EQ(book->stickyHeader(), QStringLiteral("Second"));
    list->verticalScrollBar()->setValue(0);
    spin(20);
    EXPECT_EQ(book->stickyHeader(), QStringLiteral("First"));
}

TEST_F(PhonebookTest, ForwardingModeHandsBackTheAlias)
{
    Phonebook *book = open(ports(), true);
    loadBook();
    EXPECT_EQ(book->lines(),
              QStringList({"[Sales]", "Outside Line +forward", "Bạn - Own Self +forward", "[Care]",
                           "Chi Chat +forward", "[Khác]", "Nguyễn Văn An +forward"}));
    // A click on the forward button of "Chi Chat" (no SIP account) hands on its alias.
    QListView *list = book->list();
    const QRect row = list->visualRect(list->model()->index(4, 0));
    const QPoint button(row.right() - 16 - 16, row.center().y());
    click(list->viewport(), button);
    // A tap elsewhere on a row does nothing; an empty alias is handed on as it is.
    click(list->viewport(), QPoint(60, row.center().y()));
    book->tapRow(6, QStringLiteral("forward"));
    EXPECT_EQ(forwarded, QStringList({"103", ""}));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(stage.routeCount(), 2) << "no sheet opened";
}

TEST_F(PhonebookTest, ContactSheetShowsTheAccountsAndClosesOnATap)
{
    Phonebook *book = open(ports());
    loadBook();
    book->tapRow(6);
    ASSERT_EQ(stage.routeCount(), 3);
    auto *route = qobject_cast<ModalSheetRoute *>(stage.navigator->topRoute());
    ASSERT_NE(route, nullptr);
    auto *info = route->content()->findChild<ContactInfo *>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->lines(),
              QStringList({"Nguyễn Văn An", "", "", "mobile ***345678 +chat +call",
                           "desk ***1001 +chat +call", "computer ***000777 +chat +call"}));
    EXPECT_EQ(info->width(), 400);
    const QRect panel = info->parentWidget()->geometry();
    EXPECT_EQ(panel.left(), 0);
    EXPECT_EQ(route->content()->height() - panel.bottom() - 1, 75);
    saveScreenshot(&stage.window, QStringLiteral("calling_contact_sheet"));

    // The header's alias and call button call the alias; an account's button its user name.
    info->findChild<QAbstractButton *>(QStringLiteral("contactSheetAlias"))->click();
    info->findChildren<QAbstractButton *>(QStringLiteral("contactSheetAccountCall"))[0]->click();
    info->findChildren<QAbstractButton *>(QStringLiteral("contactSheetChat"))[1]->click();
    EXPECT_EQ(calls, QStringList({" Nguyễn Văn An", "0912345678 Nguyễn Văn An"}));
    EXPECT_EQ(chats, QList<qint64>({8}));
    EXPECT_EQ(stage.routeCount(), 3) << "the sheet stays open";

    // A tap on the panel's background closes it.
    click(info, QPoint(200, 2));
    ASSERT_TRUE(waitUntil([&] { return stage.routeCount() == 2; }));

    // The own entry shows no chat buttons; an entry without accounts only its header.
    book->tapRow(2);
    route = qobject_cast<ModalSheetRoute *>(stage.navigator->topRoute());
    info = route->content()->findChild<ContactInfo *>();
    EXPECT_EQ(info->lines(), QStringList({"Own Self", "Sales", "101", "desk ***000101 +call"}));
    stage.navigator->pop();
    spin(10);
    book->tapRow(4);
    route = qobject_cast<ModalSheetRoute *>(stage.navigator->topRoute());
    info = route->content()->findChild<ContactInfo *>();
    EXPECT_EQ(info->lines(), QStringList({"Chi Chat", "Care", "103"}));
}
