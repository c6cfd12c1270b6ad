// The actions on a social conversation: the toolbar against the fake backend (what each action
// sends and which toast it shows), deleting a phone by its position, the transfer and assign
// page, the notes page, and their pictures for the screenshot run.
#include "chat_screens_support.h"
#include "chatting/screens/actions/chat_confirm_dialog.h"
#include "chatting/screens/actions/chat_note.h"
#include "chatting/screens/actions/link_to_customer.h"
#include "chatting/screens/actions/select_user.h"
#include "chatting/screens/actions/social_chat_toolbar.h"
#include "chatting/screens/cards/chat_hide_phone_number.h"
#include "chatting/screens/social_detail/social_chat_detail.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "chatting/social_chat_detail/video_thumb_loader.h"
#include "chatting/social_chat_detail_fake_shell.h"
#include "chatting/social_chat_fixture.h"
#include "chatting/transfer_chat/transfer_chat_group_bloc.h"
#include "chatting/transfer_chat/transfer_chat_user_bloc.h"
#include "platform/files/private_file_area.h"
#include "platform/http/plain_http_client.h"
#include "support/screenshots.h"
#include "ui/buttons/box_button.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/sheets/confirmation.h"
#include "ui/text/plain_label.h"
#include "ui/ui_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using namespace zara;
using namespace zara::chatting;
using namespace zara::chatting::test;
using namespace zara::test;
using nlohmann::json;

namespace {

using Toasts = QList<QPair<QString, bool>>;

// The pages' requests as the conversation screen hands them over the repository.
std::function<QCoro::Task<AssignChatModel>(qint64, qint64)>
socialActionsAssign(std::shared_ptr<SocialChatRepository> repository)
{
    // The lambda holds its own share of the repository, so the function a page keeps stays usable
    // after the pointer passed in here is gone. It hands back the repository's task without
    // awaiting it, which leaves the waiting to the page.
    return [repository](qint64 assigneeId, qint64 conversationId) {
        // Both ids are qint64, so swapping them still compiles. The expected body in the assign
        // case, conversation_id 5 with assign_to_user 3, is what would show the mistake.
        return repository->assignChat(assigneeId, conversationId);
    };
}

std::function<QCoro::Task<AddChatNoteModel>(qint64, QString)>
socialActionsAddNote(std::shared_ptr<SocialChatRepository> repository)
{
    // The conversation comes first here, while the assign function above takes the assignee first.
    // The note arrives by value and is moved on, so it is not copied a second time.
    return [repository](qint64 conversationId, QString note) {
        return repository->addChatNote(conversationId, std::move(note));
    };
}

// A conversation screen pushed over a first page of a navigator, over the fake backend; the
// actions' toasts are recorded.
struct ActionsStage : SocialChatFixture
{
    // Registers the answers an opening conversation may ask for (no messages, no quota, no
    // groups), then builds the blocs, shows the window and pushes an empty first page. A stage
    // therefore starts with one route: one route later means the conversation has closed, two mean
    // it is still there or was replaced.
    explicit ActionsStage(QSize size = {560, 820})
        : stage(size)
    {
        // Instant transitions are a static setting of Navigator, not of this stage, so the
        // destructor switches them off again and the next test starts from the same state.
        Navigator::setInstantTransitions(true);
        backend.on("GET", "/apiv2/conversation-detail",
                   FakeResponse::json(
                       {{"meta", {{"total", 0}, {"totalPage", 0}}}, {"data", json::array()}}));
        backend.on("GET", "/apiv2/conversation/get-zalo-quota",
                   FakeResponse::json({{"success", false}}));
        backend.on("GET", "/apiv2/chat-group", FakeResponse::json({{"data", json::array()}}));
        list = std::make_shared<SocialChatBloc>(social);
        users = std::make_shared<TransferChatUserBloc>(social);
        groups = std::make_shared<TransferChatGroupBloc>(social);
        navigator = stage.hold(new Navigator);
        stage.show();
        navigator->push(new PageRoute(new QWidget));
    }
    ~ActionsStage() override { Navigator::setInstantTransitions(false); }
    // The fixture is a gtest class, and this empty body makes the stage a concrete type that a
    // test can create as a local variable. That is how a test can have a new stage for each case,
    // or two side by side.
    void TestBody() override {}
    using SocialChatFixture::backend;
    using SocialChatFixture::queriesTo;
    using SocialChatFixture::social;

    // Builds the screen's dependencies over this stage, pushes the screen on top of what is
    // already there and lets the event loop run before the utilities are switched on. It can be
    // called again on the same stage: the second screen then lies over the first and shares its
    // list, blocs and toasts.
    SocialChatDetail *open(ConversationInfo info)
    {
        SocialChatDetailDeps deps;
        deps.calls = RepositorySocialChatCalls::over(social);
        deps.list = list;
        // The shell is a member of the stage, so the shared pointer gets a deleter that does
        // nothing. Without it, releasing the last copy would delete an object that was not created
        // with new.
        deps.shell = std::shared_ptr<SocialChatDetailShell>(&shell, [](auto *) {});
        deps.thumbs = std::make_shared<VideoThumbLoader>(std::make_shared<PlainHttpClient>(),
                                                         std::make_shared<NoFrameExtractor>(),
                                                         std::make_shared<PrivateFileArea>());
        deps.transferUsers = users;
        deps.transferGroups = groups;
        deps.toast = [this](const QString &text, bool success) { toasts.append({text, success}); };
        auto *screen = new SocialChatDetail(info, deps);
        navigator->push(new PageRoute(screen));
        spin(50);
        screen->model()->setUtilities(true);
        return screen;
    }

    // A conversation with no lock name and no customer set; tests change their own copy. The id 5
    // returns in the expected request bodies, and the first two phones differ only in their middle
    // digits, 345 against 000, which the test of choosing by position relies on.
    static ConversationInfo conversation()
    {
        ConversationInfo info;
        info.id = 5;
        info.name = QStringLiteral("Minh Anh");
        info.phones = {"0912345678", "0912000678", "0287654321"};
        return info;
    }

    // The requests that reached path, with their bodies.
    QList<json> bodiesTo(const QString &path) const
    {
        // The bodies keep the order in which the backend lists its requests, so first() is the
        // oldest one and last() the newest. A list without matches has neither, which is why
        // callers wait for it to fill before reading from it.
        QList<json> bodies;
        for (const auto &request : backend.requests()) {
            // An empty body becomes a null json instead of going to the parser, so it still counts
            // as a request and simply fails to match the expected object.
            if (request.path == path)
                bodies.append(request.body.isEmpty() ? json() : request.json());
        }
        return bodies;
    }

    // Repeats the search under the window until a widget of type W turns up, because dialogs may
    // appear only after the event loop has run. The result is null if the wait ends without one,
    // so callers check it. It takes the first match, so two open dialogs of one type could not be
    // told apart.
    template <typename W> W *waitFor()
    {
        W *found = nullptr;
        waitUntil([&] { return (found = stage.window->findChild<W *>()) != nullptr; });
        return found;
    }

    // Answers the open confirmation dialog.
    void answerDialog(bool confirm)
    {
        auto *dialog = waitFor<ChatConfirmDialog>();
        // A failed ASSERT leaves only this helper, not the test that called it. The failure is
        // recorded, and the caller goes on to its own waits and checks.
        ASSERT_NE(dialog, nullptr);
        (confirm ? dialog->confirmButton() : dialog->cancelButton())->click();
        // Gives code that is waiting for the dialog's answer a chance to continue before the
        // caller looks at the outcome.
        spin(30);
    }

    // Gives the conversation screen on top, or null when there is no route or the top page is
    // another widget, such as the empty first page. The static_cast is unchecked and relies on the
    // top route being a PageRoute, the kind the stages push.
    SocialChatDetail *topScreen() const
    {
        Route *top = navigator->topRoute();
        return top ? qobject_cast<SocialChatDetail *>(static_cast<PageRoute *>(top)->page())
                   : nullptr;
    }

    // Declared before the stage and therefore destroyed after it, since members go in reverse
    // order. The screens hold a plain, non-owning pointer to this shell.
    FakeDetailShell shell;
    ChatStage stage;
    Navigator *navigator = nullptr;
    std::shared_ptr<SocialChatBloc> list;
    std::shared_ptr<TransferChatUserBloc> users;
    std::shared_ptr<TransferChatGroupBloc> groups;
    Toasts toasts;
};

// Adds success to the given fields and overwrites a success that is already there: ok({{"errors",
// "x"}}) yields both errors and success true, and ok() yields success alone.
json ok(json extra = json::object())
{
    extra["success"] = true;
    return extra;
}

// Runs one table of cases, each on its own stage: register the answer, open the conversation, act,
// then compare the first body sent, the full list of toasts and the screen left on top. A new
// action needs a row here and, if it closes or replaces the screen, its name in the branches at
// the end.
TEST(SocialChatToolbar, EachActionSendsItsRequestAndShowsItsToast)
{
    struct Case
    {
        const char *name;
        // The name the conversation is opened with. Empty means nobody holds the lock, so
        // lockOrUnlock goes to the lock path; a name such as "Lan" sends it to the unlock path.
        QString lockedName;
        QString path;
        // A null json stands for a server that fails with status 500, which is a different case
        // from an answer that says success false.
        json answer;
        std::function<void(ActionsStage &, SocialChatToolbar *)> act;
        json body;
        Toasts toasts;
    };
    // Turns a toolbar coroutine that takes no arguments into a case's act. The act returns once
    // the coroutine has been started, and the waiting for its request is left to the loop below.
    auto start = [](QCoro::Task<> (SocialChatToolbar::*member)()) {
        return [member](ActionsStage &, SocialChatToolbar *toolbar) {
            spawn([toolbar, member]() -> QCoro::Task<> { co_await (toolbar->*member)(); });
        };
    };
    // Does the same for closeCase, whose argument keeps it from fitting the member pointer type
    // above. Each kind has a path of its own, so the path alone shows which kind was sent.
    auto closing = [](CloseCaseKind kind) {
        return [kind](ActionsStage &, SocialChatToolbar *toolbar) {
            spawn([toolbar, kind]() -> QCoro::Task<> { co_await toolbar->closeCase(kind); });
        };
    };
    const json plain = {{"conversation_id", 5}};
    const std::vector<Case> cases{
        {"take over",
         {},
         "/apiv2/conversation/revoke",
         ok({{"errors", "Đã nhận cuộc chat"}}),
         [](ActionsStage &s, SocialChatToolbar *toolbar) {
             // The toast repeats the errors text of the answer even though the take-over
             // succeeded; success only decides the flag beside it.
             toolbar->confirmTakeOver();
             s.answerDialog(true);
         },
         plain,
         {{"Đã nhận cuộc chat", true}}},
        {"take over refused",
         {},
         "/apiv2/conversation/revoke",
         {{"success", false}, {"errors", "Đã có người nhận"}},
         [](ActionsStage &s, SocialChatToolbar *toolbar) {
             // The refused take-over shows the server's text with false, and the conversation
             // closes all the same, as the route check below expects.
             toolbar->confirmTakeOver();
             s.answerDialog(true);
         },
         plain,
         {{"Đã có người nhận", false}}},
        {"lock",
         {},
         "/apiv2/conversation/lock",
         ok(),
         start(&SocialChatToolbar::lockOrUnlock),
         plain,
         {}},
        {"unlock",
         "Lan",
         "/apiv2/conversation/unlock",
         ok(),
         start(&SocialChatToolbar::lockOrUnlock),
         plain,
         {}},
        {"lock refused",
         {},
         "/apiv2/conversation/lock",
         {{"success", false}},
         start(&SocialChatToolbar::lockOrUnlock),
         plain,
         {{"Không thể thực hiện!", false}}},
        {"close case",
         {},
         "/apiv2/conversation/close-case",
         ok(),
         closing(CloseCaseKind::close),
         plain,
         {{"Kết thúc phiên chat thành công", true}}},
        {"close case in silence",
         {},
         "/apiv2/conversation/close-case-reply",
         ok(),
         closing(CloseCaseKind::silent),
         plain,
         {{"Kết thúc phiên chat thành công", true}}},
        {"close case without handling",
         {},
         "/apiv2/conversation/close-case-none",
         {{"success", false}},
         closing(CloseCaseKind::noProcessing),
         plain,
         {{"Kết thúc phiên chat thất bại", false}}},
        {"close case without an answer",
         {},
         "/apiv2/conversation/close-case",
         json(),
         closing(CloseCaseKind::close),
         plain,
         {{"Không thể thực hiện!", false}}},
        {"unlink",
         {},
         "/apiv2/conversation/unset-customer",
         ok(),
         [](ActionsStage &s, SocialChatToolbar *toolbar) {
             toolbar->confirmUnlink();
             s.answerDialog(true);
         },
         plain,
         {{"Hủy liên kết thành công", true}}},
        {"delete phone",
         {},
         "/apiv2/conversation/delete-phone",
         ok(),
         [](ActionsStage &s, SocialChatToolbar *toolbar) {
             // The coroutine waits for the dialog, so it has to be spawned. Awaiting it here would
             // keep the next line, which answers the dialog, from being reached.
             spawn([toolbar]() -> QCoro::Task<> { co_await toolbar->deletePhone(); });
             s.answerDialog(true);
         },
         {{"conversation_id", 5}, {"phone", "0912345678"}},
         {{"Thành công", true}}},
        {"block",
         {},
         "/apiv2/conversation/block",
         ok(),
         [](ActionsStage &s, SocialChatToolbar *toolbar) {
             toolbar->blockChat();
             // Blocking asks through a Confirmation sheet instead of a ChatConfirmDialog, so
             // answerDialog cannot be used. A missing sheet ends only this lambda, and the wait
             // for the request then fails the case.
             auto *sheet = s.waitFor<Confirmation>();
             ASSERT_NE(sheet, nullptr);
             click(sheet->acceptButton());
         },
         plain,
         {}},
        {"create and link",
         {},
         "/apiv2/conversation/create-customer",
         ok(),
         [](ActionsStage &s, SocialChatToolbar *toolbar) {
             toolbar->popupCreate();
             auto *dialog = s.waitFor<ChatConfirmDialog>();
             ASSERT_NE(dialog, nullptr);
             // The number is typed with spaces, and the expected body has the same spaces: the
             // dialog sends the text as it stands.
             dialog->findChild<QLineEdit *>("phoneField")->setText("0909 111 222");
             dialog->confirmButton()->click();
         },
         {{"conversation_id", 5}, {"phone", "0909 111 222"}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ActionsStage s;
        s.backend.on("POST", c.path,
                     c.answer.is_null() ? FakeResponse::json({}, 500)
                                        : FakeResponse::json(c.answer));
        ConversationInfo fresh = ActionsStage::conversation();
        // The server's record has the opposite lock state of the one the screen opens with:
        // unlocked becomes "Lan", and "Lan" becomes empty. After a lock or unlock, finding this
        // value on the new screen proves that it was built from the fetched record and not from
        // the old one.
        fresh.lockedName = c.lockedName.isEmpty() ? QStringLiteral("Lan") : QString();
        json info = {{"conversation_id", 5},
                     {"display_name", "Minh Anh"},
                     {"locked_name", fresh.lockedName.toStdString()}};
        s.backend.on("GET", "/apiv2/conversation/info", FakeResponse::json(info));
        ConversationInfo info0 = ActionsStage::conversation();
        info0.lockedName = c.lockedName;
        auto *screen = s.open(info0);
        c.act(s, screen->toolbar());
        // An ASSERT and not an EXPECT, because the next line takes first() of this list, which
        // must not be done on an empty one.
        ASSERT_TRUE(waitUntil([&] { return !s.bodiesTo(c.path).isEmpty(); }));
        EXPECT_EQ(s.bodiesTo(c.path).first(), c.body);
        // The request is recorded before its answer has been handled, so the toast needs a little
        // longer. The wait also gives an unwanted toast time to show up in the cases that expect
        // none.
        spin(150);
        EXPECT_EQ(s.toasts, c.toasts);
        // Where the screen is afterwards: gone after a take-over or a block, replaced by a
        // fresh one after a lock or an unlock, left as it was otherwise.
        const QString name = QLatin1String(c.name);
        if (name == "take over" || name == "take over refused" || name == "block") {
            EXPECT_TRUE(waitUntil([&] { return s.navigator->routes().size() == 1; }));
        } else if (name == "lock" || name == "unlock") {
            // The old screen has been replaced and may be gone, so its pointer is compared but
            // must not be used from here on.
            ASSERT_TRUE(waitUntil([&] { return s.topScreen() && s.topScreen() != screen; }));
            EXPECT_EQ(s.topScreen()->model()->conversation().lockedName, fresh.lockedName);
            // Two routes mean that the new screen took the place of the old one. If it had been
            // pushed on top, there would be three.
            EXPECT_EQ(s.navigator->routes().size(), 2u);
            EXPECT_TRUE(s.queriesTo("/apiv2/conversation/info").contains("conversation_id=5"));
        } else {
            EXPECT_EQ(s.topScreen(), screen);
        }
    }
}

TEST(SocialChatToolbar, DeletePhoneAsksAndSendsTheNumberAtTheChosenPosition)
{
    ActionsStage s;
    s.backend.on("POST", "/apiv2/conversation/delete-phone", FakeResponse::json(ok()));
    auto *screen = s.open(ActionsStage::conversation());
    auto *phones = screen->phoneSelector();
    // The first two numbers look the same once masked; the second one is chosen.
    ASSERT_EQ(phones->itemText(0), phones->itemText(1));
    phones->setCurrentIndex(1);
    // QComboBox emits activated for a choice made by the user and not for setCurrentIndex, so the
    // signal is sent by hand. The check after it makes sure that handling the signal leaves the
    // second number selected.
    Q_EMIT phones->activated(1);
    EXPECT_EQ(phones->currentIndex(), 1);

    auto deleting = [&] {
        spawn([screen]() -> QCoro::Task<> { co_await screen->toolbar()->deletePhone(); });
    };
    deleting();
    auto *dialog = s.waitFor<ChatConfirmDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), "Xóa số điện thoại này?");
    EXPECT_EQ(dialog->cancelButton()->text(), "Hủy");
    EXPECT_EQ(dialog->confirmButton()->text(), "Xác nhận");
    s.answerDialog(false);
    // Nothing can be waited for when no request is expected, so a fixed pause gives a wrong one
    // time to arrive before the list is checked.
    spin(100);
    EXPECT_TRUE(s.bodiesTo("/apiv2/conversation/delete-phone").isEmpty());

    deleting();
    s.answerDialog(true);
    ASSERT_TRUE(
        waitUntil([&] { return !s.bodiesTo("/apiv2/conversation/delete-phone").isEmpty(); }));
    // The body has the full second number. The masked text is the same for both entries, so the
    // number can only have been found through its position.
    EXPECT_EQ(s.bodiesTo("/apiv2/conversation/delete-phone").first(),
              (json{{"conversation_id", 5}, {"phone", "0912000678"}}));

    // Without phones: the toast, no question, nothing sent.
    ActionsStage bare;
    ConversationInfo none = ActionsStage::conversation();
    none.phones.clear();
    auto *plain = bare.open(none);
    // Awaiting directly works here because the coroutine finishes without a dialog. If it did ask,
    // nobody would answer.
    await(plain->toolbar()->deletePhone());
    EXPECT_EQ(bare.stage.window->findChild<ChatConfirmDialog *>(), nullptr);
    EXPECT_EQ(bare.toasts, (Toasts{{"Không có số điện thoại nào", false}}));
    EXPECT_TRUE(bare.bodiesTo("/apiv2/conversation/delete-phone").isEmpty());
}

// The first conversation has no customer, so the action ends in a toast and the shell is not asked
// for a page. The second has customer 42, and the shell gets that id together with the customer's
// name, not the name of the conversation.
TEST(SocialChatToolbar, CustomerRecordOpensOnlyForALinkedCustomer)
{
    ActionsStage s;
    auto *screen = s.open(ActionsStage::conversation());
    screen->toolbar()->openCustomerRecord();
    EXPECT_EQ(s.toasts, (Toasts{{"Vui lòng gán số điện thoại", false}}));
    EXPECT_TRUE(s.shell.customerPages.isEmpty());

    ConversationInfo linked = ActionsStage::conversation();
    linked.idCustomer = 42;
    linked.customerName = QStringLiteral("Nguyễn Minh Anh");
    s.shell.customerPage = [] { return new PlainLabel(QStringLiteral("record")); };
    auto *other = s.open(linked);
    other->toolbar()->openCustomerRecord();
    EXPECT_EQ(s.shell.customerPages, (QList<QPair<qint64, QString>>{{42, "Nguyễn Minh Anh"}}));
    // The record page comes from the shell's factory, so it is recognised by its label text. The
    // cast gives null as long as the conversation screen is still on top, and the wait goes on.
    ASSERT_TRUE(waitUntil([&] {
        auto *top = static_cast<PageRoute *>(s.navigator->topRoute());
        auto *label = qobject_cast<QLabel *>(top->page());
        return label && label->text() == "record";
    }));
}

// Makes count staff members with consecutive ids: staffPage(21, 20, nullptr) holds 21 to 40. A
// null next marks the last page. Ids 1 and 2 get the online values 1 and 2 and the others 0, so
// that the first two rows show whether 2 is treated as online.
json staffPage(int from, int count, json next)
{
    json data = json::array();
    for (int id = from; id < from + count; ++id) {
        data.push_back({{"id", id},
                        {"full_name", "Nhân viên " + std::to_string(id)},
                        {"email", "nv" + std::to_string(id) + "@zara.vn"},
                        {"role", "Agent"},
                        {"online", id == 1 ? 1 : (id == 2 ? 2 : 0)}});
    }
    return {{"meta", {{"total", 40}, {"next", std::move(next)}}}, {"data", std::move(data)}};
}

// The transfer and assign page over the fake backend's staff and groups.
struct PickerStage : ActionsStage
{
    PickerStage()
    {
        backend.on("GET", "/apiv2/conversation/get-users", [](const CapturedRequest &request) {
            // The answer depends on the exact query, where a bare keyword means no search. Pages 1
            // and 2 give 20 members each, and a different query, such as a search, gives the
            // single member 7.
            if (request.rawQuery == "page=1&keyword")
                return FakeResponse::json(staffPage(1, 20, "?page=2"));
            if (request.rawQuery == "page=2&keyword")
                return FakeResponse::json(staffPage(21, 20, nullptr));
            return FakeResponse::json(staffPage(7, 1, nullptr));
        });
        backend.on("GET", "/apiv2/v2/chat-group", [](const CapturedRequest &request) {
            if (request.rawQuery == "keyword")
                return FakeResponse::json({{"data", {{{"id", 3}, {"name", "CSKH"}}}}});
            return FakeResponse::json({{"data", json::array()}});
        });
        backend.on("POST", "/apiv2/conversation/user-assign", FakeResponse::json(ok()));
        // The transfer answer carries a text, yet the transfer case below expects no toast; the
        // assign answer carries none, and its toast comes from the app.
        backend.on("POST", "/apiv2/conversation/user-transfer",
                   FakeResponse::json(ok({{"errors", "Đã chuyển"}})));
    }

    // Hides the base class's open, so a test that wants the conversation screen on this stage has
    // to write ActionsStage::open. It returns once both lists are loaded, and rows can then be
    // read at once. The wait uses EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    SelectUser *open(SelectUserMode mode)
    {
        auto *page = new SelectUser(
            5, mode, {socialActionsAssign(social), list, users, groups, recorder()}, {}, {});
        navigator->push(new PageRoute(page));
        EXPECT_TRUE(waitUntil([&] {
            return users->state().kind == TransferListUserKind::Loaded &&
                   groups->state().kind == TransferListGroupKind::Loaded;
        }));
        spin(50);
        return page;
    }
    ChatActionToast recorder()
    {
        return [this](const QString &text, bool success) {
            ActionsStage::toasts.append({text, success});
        };
    }
    QList<QByteArray> staffQueries() const { return queriesTo("/apiv2/conversation/get-users"); }
    QList<QByteArray> groupQueries() const { return queriesTo("/apiv2/v2/chat-group"); }
};

// Collects the labels at every depth below the row, in the order of the widget tree and not by
// their place on screen. Checks by index therefore depend on the order in which the row creates
// its labels.
QStringList rowTexts(QWidget *row)
{
    QStringList texts;
    for (auto *label : row->findChildren<QLabel *>())
        texts << label->text();
    return texts;
}

TEST(SelectUser, RowsPagingAtTwoHundredPixelsSearchAndClear)
{
    PickerStage s;
    auto *page = s.open(SelectUserMode::transfer);
    EXPECT_EQ(page->titleLabel()->text(), "Chọn người dùng");
    EXPECT_EQ(s.staffQueries(), QList<QByteArray>{"page=1&keyword"});
    EXPECT_EQ(s.groupQueries(), QList<QByteArray>{"keyword"});
    const auto staffRows = page->staffBody()->findChildren<QWidget *>("staffRow");
    ASSERT_EQ(staffRows.size(), 20);
    EXPECT_EQ(rowTexts(staffRows[0]).mid(0, 3), (QStringList{"1.", "Nhân viên 1", "nv1@zara.vn"}));
    EXPECT_EQ(rowTexts(staffRows[19]).first(), "20.");
    // Only an online value of 1 shows the dot.
    EXPECT_NE(staffRows[0]->findChild<QWidget *>("online"), nullptr);
    EXPECT_EQ(staffRows[1]->findChild<QWidget *>("online"), nullptr);
    EXPECT_EQ(page->groupBody()->findChildren<QWidget *>("groupRow").size(), 1);

    QScrollBar *bar = page->staffTable()->verticalScrollBar();
    // Makes sure there is enough to scroll, so that the two positions below are real ones and are
    // not clamped to the top of the list.
    ASSERT_GT(bar->maximum(), 400);
    // This leaves 201 pixels to the end, one more than the paging distance. With a maximum of 1000
    // the bar stands at 799 and nothing is asked; at 800, with 200 left, the second page is
    // requested.
    bar->setValue(bar->maximum() - 201);
    spin(100);
    EXPECT_EQ(s.staffQueries().size(), 1);
    bar->setValue(bar->maximum() - 200);
    ASSERT_TRUE(waitUntil([&] { return s.staffQueries().size() == 2; }));
    EXPECT_EQ(s.staffQueries().last(), "page=2&keyword");
    ASSERT_TRUE(waitUntil(
        [&] { return page->staffBody()->findChildren<QWidget *>("staffRow").size() == 40; }));
    // The last page is in: scrolling asks no more.
    page->staffTable()->verticalScrollBar()->setValue(
        page->staffTable()->verticalScrollBar()->maximum());
    spin(100);
    EXPECT_EQ(s.staffQueries().size(), 2);

    // Typing sends nothing; submitting searches both lists with the text as typed.
    page->searchField()->setText(" an");
    spin(50);
    EXPECT_EQ(s.staffQueries().size(), 2);
    EXPECT_FALSE(page->clearButton()->isVisible());
    page->submitSearch();
    ASSERT_TRUE(waitUntil([&] { return s.groupQueries().size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return s.staffQueries().size() == 3; }));
    // The plus is the leading space of " an", so this page does not trim its search text. The
    // search also starts again from page 1, although page 2 was the last one loaded.
    EXPECT_EQ(s.staffQueries().last(), "page=1&keyword=+an");
    EXPECT_EQ(s.groupQueries().last(), "keyword=+an");
    EXPECT_TRUE(page->clearButton()->isVisible());
    ASSERT_TRUE(waitUntil([&] {
        return page->groupBody()->findChildren<QWidget *>("groupRow").isEmpty() &&
               rowTexts(page->groupBody()).contains("Không có dữ liệu nào");
    }));

    // Clearing reloads both lists by itself, without a submit. The staff count goes from 3 to 4
    // and the group count from 2 to 3; staff is one ahead because of its second page.
    page->clearButton()->click();
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    EXPECT_FALSE(page->clearButton()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return s.staffQueries().size() == 4; }));
    EXPECT_EQ(s.staffQueries().last(), "page=1&keyword");
    ASSERT_TRUE(waitUntil([&] { return s.groupQueries().size() == 3; }));
    EXPECT_EQ(s.groupQueries().last(), "keyword");
}

TEST(SelectUser, ConfirmingAssignsOrTransfersAndClosesThePage)
{
    struct Case
    {
        const char *name;
        SelectUserMode mode;
        // Names the kind of row whose first entry is pressed: the group with id 3 or the staff
        // member with id 1. The title check below uses it again to choose the expected name.
        const char *rowName;
        bool confirm;
        QString path;
        json body;
        Toasts toasts;
    };
    const std::vector<Case> cases{
        {"a group in assign mode sends its id as the user",
         SelectUserMode::assign,
         "groupRow",
         true,
         "/apiv2/conversation/user-assign",
         {{"conversation_id", 5}, {"assign_to_user", 3}},
         {{"Chuyển đoạn chat thành công", true}}},
        {"a staff member in transfer mode",
         SelectUserMode::transfer,
         "staffRow",
         true,
         "/apiv2/conversation/user-transfer",
         {{"conversation_id", 5}, {"transfer_to_user", 1}},
         {}},
        {"cancelled",
         SelectUserMode::assign,
         "staffRow",
         false,
         "/apiv2/conversation/user-assign",
         {},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PickerStage s;
        auto *page = s.open(c.mode);
        auto *row = page->findChildren<QWidget *>(c.rowName).first();
        row->findChild<QToolButton *>("forward")->click();
        auto *dialog = s.waitFor<ChatConfirmDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->titleLabel()->text(), "Chuyển đoạn chat này đến");
        // rowName is a plain char pointer, so one side is wrapped in QLatin1String to compare the
        // text. Two bare pointers would be compared by address.
        EXPECT_EQ(dialog->boldLabel()->text(),
                  c.rowName == QLatin1String("groupRow") ? "CSKH?" : "Nhân viên 1?");
        s.answerDialog(c.confirm);
        if (!c.confirm) {
            spin(100);
            EXPECT_TRUE(s.bodiesTo(c.path).isEmpty());
            // Cancelling closes the dialog alone: the same page is still on top and no request
            // went out.
            EXPECT_EQ(static_cast<PageRoute *>(s.navigator->topRoute())->page(), page);
            continue;
        }
        // The page closes at once; the answer comes afterwards.
        EXPECT_TRUE(waitUntil([&] { return s.navigator->routes().size() == 1; }));
        ASSERT_TRUE(waitUntil([&] { return !s.bodiesTo(c.path).isEmpty(); }));
        EXPECT_EQ(s.bodiesTo(c.path).first(), c.body);
        // The page is already closed when the answer arrives, so the assign toast has to work
        // without it. For the transfer, the pause shows that no toast follows.
        spin(150);
        EXPECT_EQ(s.toasts, c.toasts);
    }
}

TEST(ChatNote, SaveAddsThenRefreshesAndKeepsTheTextUntilSaved)
{
    ActionsStage s;
    // The handler holds this variable by reference and reads it at each request, so a later
    // assignment changes the next answer without registering the path again. The record below
    // works the same way.
    json answer = ok();
    s.backend.on("POST", "/apiv2/conversation/add-note",
                 [&](const CapturedRequest &) { return FakeResponse::json(answer); });
    // The conversation as the list holds it: the refresh puts the fresh record on top.
    json record = {{"conversation_id", 5}, {"display_name", "Minh Anh"}, {"notes", {"Gọi lại"}}};
    s.backend.on("GET", "/apiv2/conversation/info",
                 [&](const CapturedRequest &) { return FakeResponse::json(record); });
    auto *page = new ChatNote(5,
                              {socialActionsAddNote(s.social), s.list,
                               [&](const QString &t, bool ok) {
                                   s.toasts.append({t, ok});
                               }},
                              {}, {});
    s.navigator->push(new PageRoute(page));
    EXPECT_EQ(page->titleLabel()->text(), "Ghi chú");
    // The page is created without any notes, so the first row can appear only after the
    // conversation has been fetched.
    ASSERT_TRUE(waitUntil([&] { return !page->findChildren<QWidget *>("noteRow").isEmpty(); }));
    EXPECT_EQ(page->findChild<QLabel *>("noteLine")->text(), "Gọi lại");

    auto saves = [&] { return s.bodiesTo("/apiv2/conversation/add-note"); };
    // Blank notes send nothing.
    for (const char *blank : {"", "   \n "}) {
        page->noteField()->setPlainText(QString::fromUtf8(blank));
        // Awaiting the save to its end means that the empty list checked below is final and needs
        // no extra pause.
        await(page->addNote());
    }
    EXPECT_TRUE(saves().isEmpty());

    // A refused save keeps the text.
    answer = {{"success", false}};
    page->noteField()->setPlainText(QStringLiteral("Khách hẹn thứ Hai"));
    page->saveButton()->click();
    EXPECT_FALSE(page->saveButton()->isEnabled()); // while the save runs
    ASSERT_TRUE(waitUntil([&] { return saves().size() == 1; }));
    // This request names the conversation id, while the toolbar's requests use conversation_id.
    EXPECT_EQ(saves().first(), (json{{"id", 5}, {"note", "Khách hẹn thứ Hai"}}));
    ASSERT_TRUE(waitUntil([&] { return !s.toasts.isEmpty(); }));
    EXPECT_EQ(s.toasts, (Toasts{{"Lưu thất bại", false}}));
    EXPECT_EQ(page->noteField()->toPlainText(), "Khách hẹn thứ Hai");
    EXPECT_TRUE(page->saveButton()->isEnabled());

    // A saved note empties the field, and the conversation is fetched again with it.
    answer = ok();
    // The server's record must hold the new note before the save is pressed, because the refresh
    // after the save reads it. Otherwise the second row would not appear.
    record["notes"] = {"Gọi lại", "Khách hẹn thứ Hai"};
    // Opening the page has already fetched the record, so the check below compares with this count
    // and not with zero.
    const int fetches = int(s.queriesTo("/apiv2/conversation/info").size());
    page->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return s.toasts.size() == 2; }));
    EXPECT_EQ(s.toasts.last(), (QPair<QString, bool>{"Lưu thành công", true}));
    EXPECT_TRUE(page->noteField()->toPlainText().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return page->findChildren<QWidget *>("noteRow").size() == 2; }));
    EXPECT_GT(s.queriesTo("/apiv2/conversation/info").size(), fetches);

    // One row open at a time.
    page->toggleRow(1);
    EXPECT_EQ(page->expandedRow(), 1);
    page->toggleRow(0);
    EXPECT_EQ(page->expandedRow(), 0);
    page->toggleRow(0);
    EXPECT_EQ(page->expandedRow(), std::nullopt);
}

// Makes customers 1 to count. Customer 2 has no phone, for the row without a number; the others
// end in the last digit of their id, padded to two places: 1 gives 0912345601, and 11 gives the
// same number again. A caller can pass another kind to get a list that still has customers while
// it is loading.
LinkCustomerList customerPage(int count, LinkCustomerListKind kind = LinkCustomerListKind::loaded)
{
    LinkCustomerList list;
    list.kind = kind;
    for (int id = 1; id <= count; ++id) {
        list.customers.append(
            {id, QStringLiteral("Khách %1").arg(id),
             id == 2 ? QString()
                     : QStringLiteral("09123456%1").arg(id % 10, 2, 10, QLatin1Char('0')),
             QStringLiteral("Quận %1, TP.HCM").arg(id)});
    }
    return list;
}

TEST(LinkToCustomer, RowsPagingSearchAndALinkClosingOnlyAfterItsAnswer)
{
    ActionsStage s;
    json answer = {{"success", false}};
    s.backend.on("POST", "/apiv2/conversation/set-customer",
                 [&](const CapturedRequest &) { return FakeResponse::json(answer); });
    auto *screen = s.open(ActionsStage::conversation());
    screen->linkButton()->click();
    LinkToCustomer *page = nullptr;
    // The assignment inside the condition keeps the page that was found. It stays null while the
    // top page is another widget, so the loop also waits for the push to finish.
    ASSERT_TRUE(waitUntil([&] {
        auto *top = static_cast<PageRoute *>(s.navigator->topRoute());
        return (page = qobject_cast<LinkToCustomer *>(top->page())) != nullptr;
    }));
    EXPECT_EQ(page->titleLabel()->text(), "Chọn khách hàng");
    EXPECT_EQ(s.shell.customerRequests, QStringList{"refresh"});

    // The stage plays the customer list itself through the shell, and the table is rebuilt during
    // this call, so the rows are read without waiting.
    s.shell.setCustomers(customerPage(20));
    const auto rows = page->tableBody()->findChildren<QWidget *>("customerRow");
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(rows[0]->findChild<Hidephonenumber *>()->shownText(), "091****601");
    EXPECT_EQ(rows[1]->findChild<Hidephonenumber *>(), nullptr);
    EXPECT_TRUE(rowTexts(rows[1]).contains("Không có dữ liệu nào"));

    QScrollBar *bar = page->table()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 400);
    bar->setValue(bar->maximum() - 201);
    // The shell is asked directly from the scroll handler, so no pause is needed. Here too 201
    // pixels from the end ask nothing and 200 ask for the next page.
    EXPECT_EQ(s.shell.customerRequests.size(), 1);
    bar->setValue(bar->maximum() - 200);
    EXPECT_EQ(s.shell.customerRequests.last(), "next");

    // A search is trimmed; spaces only reload the list.
    page->searchField()->setText("  Lan ");
    EXPECT_TRUE(page->clearButton()->isVisible());
    page->submitSearch();
    EXPECT_EQ(s.shell.customerRequests.last(), "search 'Lan' new");
    EXPECT_EQ(page->keyword(), "Lan");
    // The list still holds 20 customers, but its kind says a search is running. The table then
    // shows the empty text, so the kind counts for more than the old rows.
    LinkCustomerList searching = customerPage(20, LinkCustomerListKind::searchLoading);
    s.shell.setCustomers(searching);
    EXPECT_TRUE(rowTexts(page->tableBody()).contains("Không có dữ liệu nào"));
    page->searchField()->setText("   ");
    page->submitSearch();
    EXPECT_EQ(s.shell.customerRequests.last(), "refresh");
    EXPECT_TRUE(page->keyword().isEmpty());
    // Brings the rows back for the links below, where the row at index 2 is customer 3.
    s.shell.setCustomers(customerPage(3));

    // A refused link keeps the page; a link the server accepts closes it with the toast.
    auto link = [&](bool expectClosed) {
        auto *row = page->tableBody()->findChildren<QWidget *>("customerRow").at(2);
        click(row);
        auto *dialog = s.waitFor<ChatConfirmDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->titleLabel()->text(), "Gán đoạn chat này cho");
        EXPECT_EQ(dialog->boldLabel()->text(), "Khách 3?");
        // The lambda runs twice on one stage, so it counts from the requests already sent: 0
        // before the first link and 1 before the second.
        const int sent = int(s.bodiesTo("/apiv2/conversation/set-customer").size());
        dialog->confirmButton()->click();
        EXPECT_FALSE(dialog->confirmButton()->isEnabled());
        ASSERT_TRUE(waitUntil(
            [&] { return s.bodiesTo("/apiv2/conversation/set-customer").size() == sent + 1; }));
        EXPECT_EQ(s.bodiesTo("/apiv2/conversation/set-customer").last(),
                  (json{{"conversation_id", 5}, {"customer_id", 3}}));
        // The dialog stays, with its button disabled, until the answer is in. The page on top is
        // checked only after the dialog has gone.
        ASSERT_TRUE(waitUntil([&] { return !s.stage.window->findChild<ChatConfirmDialog *>(); }));
        spin(50);
        const bool closed = static_cast<PageRoute *>(s.navigator->topRoute())->page() == screen;
        EXPECT_EQ(closed, expectClosed);
    };
    // The refused link has to come first: it leaves the page open for the second try, and the
    // accepted one closes the page that the lambda works on.
    link(false);
    EXPECT_EQ(s.toasts, (Toasts{{"Không thể thực hiện!", false}}));
    answer = ok();
    link(true);
    EXPECT_EQ(s.toasts.last(), (QPair<QString, bool>{"Gán số điện thoại thành công", true}));
}

TEST(ZnsCustomers, TheHeadersZnsIconOpensTheSelectPageAndTrueToastsTheAssignment)
{
    ActionsStage s;
    auto *screen = s.open(ActionsStage::conversation());
    ASSERT_TRUE(screen->znsButton());
    // After the link icon, before the menu.
    const auto *row = screen->linkButton()->parentWidget()->layout();
    EXPECT_EQ(row->indexOf(screen->znsButton()), row->indexOf(screen->linkButton()) + 1);

    // A QPointer turns null when its widget is deleted, so a page from the previous round is not
    // mistaken for the new one.
    QPointer<QWidget> page;
    s.shell.znsPage = [&] { return page = new QLabel(QStringLiteral("ZNS")); };
    // The page is closed with no result, with false and with true. The list checked afterwards
    // holds a single toast, so an empty result counts as not assigned, just like false.
    for (const QVariant &result : {QVariant(), QVariant(false), QVariant(true)}) {
        screen->znsButton()->click();
        ASSERT_TRUE(waitUntil([&] {
            return page && static_cast<PageRoute *>(s.navigator->topRoute())->page() != screen;
        }));
        s.navigator->pop(result);
        ASSERT_TRUE(waitUntil(
            [&] { return static_cast<PageRoute *>(s.navigator->topRoute())->page() == screen; }));
        // The result is handled after the page has gone, so the event loop runs a little before
        // the next round begins.
        spin(30);
    }
    EXPECT_EQ(s.shell.znsPages.size(), 3);
    EXPECT_EQ(s.shell.znsPages.first(),
              (QPair<qint64, QString>{5, ActionsStage::conversation().name}));
    EXPECT_EQ(s.toasts, (Toasts{{"Gán số điện thoại thành công", true}}));

    // Without the list nothing opens.
    s.shell.znsPage = nullptr;
    const size_t depth = s.navigator->routes().size();
    screen->znsButton()->click();
    spin(50);
    EXPECT_EQ(s.navigator->routes().size(), depth);
}

TEST(Screenshots, SocialChatActions)
{
    PickerStage s;
    ConversationInfo info = ActionsStage::conversation();
    info.lockedName = QStringLiteral("Lan");
    // The qualified name is needed because PickerStage::open would open the transfer page instead.
    auto *screen = s.ActionsStage::open(info);
    spin(100);
    saveScreenshot(s.stage.window.get(), QStringLiteral("social_chat_toolbar"));

    for (bool more : {false, true}) {
        QMenu *menu = more ? screen->toolbar()->makeMoreMenu(screen)
                           : screen->toolbar()->makeCloseCaseMenu(screen);
        // popup returns at once, while exec would block until the menu closes and the picture
        // could not be taken.
        menu->popup(screen->mapToGlobal(QPoint(60, 140)));
        spin(100);
        saveScreenshot(menu, more ? QStringLiteral("social_chat_more_menu")
                                  : QStringLiteral("social_chat_close_case_menu"));
        menu->close();
        // The menus are made for the screen, which lives on to the end of the test, so each is
        // deleted as soon as its picture is saved.
        delete menu;
    }

    auto *picker = s.open(SelectUserMode::transfer);
    spin(100);
    saveScreenshot(s.stage.window.get(), QStringLiteral("social_select_user"));
    s.navigator->pop();

    json record = {{"conversation_id", 5},
                   {"display_name", "Minh Anh"},
                   {"notes",
                    {"Khách hẹn gọi lại sáng thứ Hai, cần báo giá gói doanh nghiệp cho 20 người "
                     "dùng và ưu đãi năm đầu",
                     "Đã gửi email xác nhận"}}};
    s.backend.on("GET", "/apiv2/conversation/info", FakeResponse::json(record));
    // The toast function is left empty, which works because this test only types a note and does
    // not save it.
    auto *notes = new ChatNote(5, {socialActionsAddNote(s.social), s.list, {}}, {}, {});
    s.navigator->push(new PageRoute(notes));
    ASSERT_TRUE(waitUntil([&] { return notes->findChildren<QWidget *>("noteRow").size() == 2; }));
    notes->toggleRow(0);
    notes->noteField()->setPlainText(QStringLiteral("Khách muốn dùng thử 14 ngày"));
    spin(100);
    saveScreenshot(s.stage.window.get(), QStringLiteral("social_chat_notes"));
    s.navigator->pop();

    screen->linkButton()->click();
    spin(100);
    // The page must be open before the customers arrive, so that the picture shows the filled
    // table.
    s.shell.setCustomers(customerPage(8));
    spin(100);
    saveScreenshot(s.stage.window.get(), QStringLiteral("social_link_to_customer"));
    (void)picker;
}

} // namespace
