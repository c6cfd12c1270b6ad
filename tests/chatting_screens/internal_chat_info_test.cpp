// The conversation information pane: the member count, the member search without diacritics,
// the bin on the signed-in user's row only, and leaving: asked first, then saved without them.
#include "chat_screens_support.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/screens/info/internal_chat_info.h"
#include "platform/http/http_client.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "support/multipart_parts.h"
#include "support/screenshots.h"
#include "ui/buttons/box_button.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/sheets/confirmation.h"
#include "ui/sheets/kit_sheet_frame.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace zara::chatting::test {
namespace {

using zara::test::click;
using zara::test::FakeBackend;
using zara::test::FakeResponse;
using zara::test::saveScreenshot;
using zara::test::spin;
using zara::test::waitUntil;

// Builds the conversation the pane shows. The users are taken by value and moved in; the id 12
// comes back in the update form and in the fake answer of the leaving test.
ChatInfo chatWith(QList<ChatUserSuggested> users)
{
    ChatInfo chat;
    chat.id = 12;
    chat.name = QStringLiteral("Nhóm Kế toán");
    chat.users = std::move(users);
    return chat;
}

// The signed-in user in these tests is id 2, the middle entry. Taking that row out leaves 1 and 3,
// so a wrong row or a changed order shows in the checks.
const QList<ChatUserSuggested> members{{1, "Nguyễn Văn An", "an.nguyen", ""},
                                       {2, "Trần Thị Hà", "ha.tran", ""},
                                       {3, "Lê Đức Minh", "minh.le", ""}};

// Looks for the confirmation in the top route: route, sheet frame, content. A cast that does not
// fit gives null and the null is passed on, so a plain page on top returns null and the caller can
// assert on it.
Confirmation *question(Navigator *navigator)
{
    auto *route = qobject_cast<ModalSheetRoute *>(navigator->topRoute());
    auto *frame = route ? qobject_cast<KitSheetFrame *>(route->content()) : nullptr;
    return frame ? qobject_cast<Confirmation *>(frame->content()) : nullptr;
}

QStringList names(const QList<ChatUserSuggested> &users)
{
    QStringList found;
    for (const ChatUserSuggested &user : users)
        found << user.name;
    return found;
}

TEST(InternalChatInfoPane, CountAndSearchWithoutDiacritics)
{
    const struct
    {
        QLocale::Language language;
        int members;
        const char *count;
    } counts[] = {{QLocale::English, 0, "0 member"},
                  {QLocale::English, 1, "1 member"},
                  {QLocale::English, 3, "3 members"},
                  {QLocale::Vietnamese, 3, "3 thành viên"}};
    // The language is fixed when the stage is built, so each case gets its own stage and pane.
    for (const auto &c : counts) {
        ChatStage stage({430, 800}, c.language);
        InternalChatInfo::Deps deps;
        // mid(0, n) takes the first n members; 0 gives an empty list, for which the placeholder
        // text is checked as well.
        auto *pane = stage.hold(
            new InternalChatInfo(deps, chatWith(members.mid(0, c.members)), stage.window.get()));
        EXPECT_EQ(pane->countText(), QString::fromUtf8(c.count));
        if (c.members == 0)
            EXPECT_EQ(pane->emptyText(), "No member");
    }

    ChatStage stage({430, 800});
    InternalChatInfo::Deps deps;
    deps.signedInUserId = 2;
    auto *pane = stage.hold(new InternalChatInfo(deps, chatWith(members), stage.window.get()));
    stage.show();
    // The cases match a name typed without its marks, a name typed with them, and a username. The
    // empty query brings the whole list back in its first order.
    const struct
    {
        const char *query;
        QStringList found;
    } searches[] = {{"tran thi ha", {"Trần Thị Hà"}},
                    {"Đức", {"Lê Đức Minh"}},
                    {"an.nguyen", {"Nguyễn Văn An"}},
                    {"", {"Nguyễn Văn An", "Trần Thị Hà", "Lê Đức Minh"}}};
    for (const auto &c : searches) {
        pane->searchField()->setText(QString::fromUtf8(c.query));
        // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by
        // hand; without it the pane would not hear of the new query.
        Q_EMIT pane->searchField()->textEdited(pane->searchField()->text());
        EXPECT_EQ(names(pane->shownMembers()), c.found) << c.query;
    }
    pane->searchField()->setText(QStringLiteral("zzzz"));
    Q_EMIT pane->searchField()->textEdited(pane->searchField()->text());
    EXPECT_EQ(pane->emptyText(), "Không có thành viên nào được tìm thấy");
}

TEST(InternalChatInfoPane, LeavingAsksThenSavesWithoutTheUser)
{
    FakeBackend backend;
    HttpClientOptions options;
    // The backend speaks HTTPS with its own certificate, so the client is given that certificate
    // to accept the connection.
    options.caCertificates = backend.caCertificates();
    auto repository =
        std::make_shared<InternalChatRepositoryImp>(std::make_shared<HttpClient>(options), [&] {
            return std::optional<QString>(backend.address());
        });
    ChatStage stage({430, 800});
    // This switch is static and outlives the test, which is why the last line turns it off again
    // for the tests that follow.
    Navigator::setInstantTransitions(true);
    auto *navigator = stage.hold(new Navigator({}));
    // Empty until onUpdated runs, so has_value() marks the end of the save in the wait below.
    std::optional<ChatInfo> updated;
    InternalChatInfo::Deps deps;
    // The repository pointer is captured by value, so the callback keeps it alive for as long as
    // the pane holds its dependencies.
    deps.saveMembers = [repository](QList<int> memberIds, int chatId, QString name) {
        return repository->updateChat(std::move(memberIds), std::nullopt, chatId, std::move(name));
    };
    deps.signedInUserId = 2;
    deps.onUpdated = [&](const ChatInfo &chat) { updated = chat; };
    auto *pane = new InternalChatInfo(deps, chatWith(members), stage.window.get());
    auto pushing = navigator->push(new PageRoute(pane));
    QCoro::connect(std::move(pushing), navigator, [](const QVariant &) {});
    stage.show();
    spin(60);
    saveScreenshot(stage.window.get(), QStringLiteral("chat_information_pane"));

    ASSERT_NE(pane->leaveButton(), nullptr);
    // Counted by object name over the whole pane: three member rows must give one such button.
    EXPECT_EQ(pane->findChildren<QWidget *>(QStringLiteral("InternalChatInfoLeave")).size(), 1)
        << "only the signed-in user's row";
    // The answer carries no users, so the two names checked at the end must come from the pane's
    // own members.
    backend.on(
        "POST", "/apiv2/internal-chat/update",
        FakeResponse::json(
            {{"success", true}, {"data", {{"internal_chat_id", 12}, {"name", "Nhóm Kế toán"}}}}));
    click(pane->leaveButton());
    spin(60);
    Confirmation *sheet = question(navigator);
    ASSERT_NE(sheet, nullptr) << "asked first";
    // Opening the pane and pressing the button must send nothing; the request belongs to the
    // accept button.
    EXPECT_TRUE(backend.requests().isEmpty());
    saveScreenshot(stage.window.get(), QStringLiteral("chat_information_leave"));
    click(sheet->acceptButton());
    ASSERT_TRUE(waitUntil([&] { return updated.has_value(); }));
    // The form repeats the field ids_user[] for each member that stays: 1, 2, 3 without the
    // signed-in 2 gives "1" and "3".
    const auto parts = zara::test::formParts(backend.lastRequest());
    QStringList ids;
    for (const auto &part : parts)
        if (part.name == "ids_user[]")
            ids << QString::fromUtf8(part.body);
    EXPECT_EQ(ids, (QStringList{"1", "3"}));
    EXPECT_EQ(zara::test::partValue(parts, "internal_chat_id"), "12");
    EXPECT_EQ(names(updated->users), (QStringList{"Nguyễn Văn An", "Lê Đức Minh"}));
    // The row of the signed-in user is gone after the save, and its button with it.
    EXPECT_EQ(pane->leaveButton(), nullptr);
    Navigator::setInstantTransitions(false);
}

} // namespace
} // namespace zara::chatting::test
