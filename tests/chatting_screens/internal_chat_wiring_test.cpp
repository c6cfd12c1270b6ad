// The conversation view with its message actions, pinned bar and information pane connected:
// a real bubble's menu runs its actions against the fake backend, the bar shows only the open
// conversation's pin, the third pane and the header's information page follow the chat, and
// a failed own picture offers its delete sheet.
#include "chatting/chat_media_downloads.h"
#include "chatting/local_files/chat_local_files.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/screens/actions/chat_confirm_dialog.h"
#include "chatting/screens/drop/chat_drop_wrapper.h"
#include "chatting/screens/forward/list_grounds_forward_chat.h"
#include "chatting/screens/info/internal_chat_info.h"
#include "chatting/screens/internal/internal_chat.h"
#include "chatting/screens/internal/internal_chat_desktop.h"
#include "chatting/screens/internal/internal_chat_detail.h"
#include "chatting/screens/internal_bubble/internal_chat_item.h"
#include "chatting/screens/menu/popup_action.h"
#include "chatting/screens/pins/pinned_bar.h"
#include "chatting/screens/pins/pinned_messages_sheet.h"
#include "internal_chat_support.h"
#include "platform/http/plain_http_client.h"
#include "support/multipart_parts.h"
#include "support/screenshots.h"
#include "ui/buttons/box_button.h"
#include "ui/buttons/my_icon_button.h"
#include "ui/images/my_network_avatar.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/media/video_page.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/page_route.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/sheets/confirmation.h"
#include "ui/sheets/kit_sheet_frame.h"
#include "ui/sheets/modal_sheet_route.h"
#include "ui/ui_test_support.h"
#include "ui/viewer/multi_image_view.h"

#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace zara::chatting::test {
namespace {

using zara::test::click;
using zara::test::spin;
using zara::test::waitUntil;

json pinJson(qint64 id, int chatId, const char *content)
{
    return {{"internal_chat_detail_id", id},
            {"internal_chat_id", chatId},
            {"type", 1},
            {"content", content},
            {"sender_name", "Lan"},
            {"href", ""}};
}

// The save dialog: the chosen name inside the test's folder; the picture dialog: the pictures
// given (none: cancelled).
class FolderDialogs final : public FileDialogPort
{
public:
    QString folder;
    QStringList images;
    QStringList openImages(QWidget *, const QString &, const QStringList &) override
    {
        return images;
    }
    bool canOpenFiles() const override { return false; }
    std::optional<QStringList> openFiles(QWidget *, const QStringList &) override { return {}; }
    std::optional<QString> saveFile(QWidget *, const QString &, const QString &name) override
    {
        return folder + QLatin1Char('/') + name;
    }
};

class ViewWiringTest : public InternalChatTest
{
protected:
    ViewWiringTest()
    {
        Navigator::setInstantTransitions(true);
        pins = std::make_shared<PinChatBloc>(repository);
    }
    ~ViewWiringTest() override
    {
        pins.reset();
        Navigator::setInstantTransitions(false);
    }

    InternalChatDeps wired() const
    {
        InternalChatDeps d = deps();
        d.pins = pins;
        d.composer.dialogs = dialogs;
        HttpClientOptions options;
        options.caCertificates = backend.caCertificates();
        d.composer.media = ChatMediaDownloads::over(std::make_shared<PlainHttpClient>(options));
        return d;
    }

    // The view of a conversation as the first page of a navigator; its first page loaded.
    InternalChatDetail *openView(ChatStage &stage, const json &chat)
    {
        InternalChatDetail::Options options;
        options.chatInfo = zara::fromJson<zara::ChatInfo>(chat);
        options.onUpdated = [this](const ChatInfo &edited, std::optional<QString>) {
            reported << edited;
        };
        Navigator::Options navigation;
        navigation.onGenerateRoute = [&, options](const RouteSettings &) {
            view = new InternalChatDetail(wired(), options, unit(), unit(), stage.window.get());
            return new PageRoute(view);
        };
        navigator = stage.hold(new Navigator(navigation));
        stage.show();
        EXPECT_TRUE(waitUntil([&] { return view && view->page() == 1; }));
        spin(50);
        return view;
    }

    // The internal chat tab on the stage with its first conversation chosen and its first page
    // loaded; null (and a failure) when it does not get there.
    InternalChatting *openTabOnFirstChat(ChatStage &stage)
    {
        auto *tab = stage.hold(new InternalChatting(wired(), nullptr, {}, stage.window.get()));
        stage.show();
        const bool listed = waitUntil([&] {
            return tab->desktop()->listScreen() && tab->desktop()->listScreen()->rows().size() == 2;
        });
        EXPECT_TRUE(listed);
        if (!listed)
            return nullptr;
        InternalChat *screen = tab->desktop()->listScreen();
        screen->choose(screen->rows().first());
        const bool opened =
            waitUntil([&] { return screen->detail() && screen->detail()->page() == 1; });
        EXPECT_TRUE(opened);
        return opened ? tab : nullptr;
    }

    InternalChatItem *row(qint64 id) const
    {
        for (int i = 0; i < view->messageList()->count(); ++i)
            if (auto *item = qobject_cast<InternalChatItem *>(view->messageList()->rowWidget(i)))
                if (item->message().id == id)
                    return item;
        return nullptr;
    }

    QWidget *top() const { return navigator->topRoute() ? navigator->topRoute()->view() : nullptr; }

    int requestsTo(const QString &path) const
    {
        int count = 0;
        for (const auto &request : backend.requests())
            count += request.path == path ? 1 : 0;
        return count;
    }

    zara::test::CapturedRequest lastTo(const QString &path) const
    {
        zara::test::CapturedRequest found;
        for (const auto &request : backend.requests())
            if (request.path == path)
                found = request;
        return found;
    }

    std::shared_ptr<PinChatBloc> pins;
    std::shared_ptr<FolderDialogs> dialogs = std::make_shared<FolderDialogs>();
    // Both live in the test's window.
    QPointer<Navigator> navigator;
    QPointer<InternalChatDetail> view;
    QList<ChatInfo> reported;
};

QStringList labels(QMenu *menu)
{
    QStringList found;
    for (QAction *action : menu->actions())
        found << action->text();
    return found;
}

// Opens the row's menu and runs the entry with this label.
void choose(InternalChatItem *item, const QString &label)
{
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->menu(), nullptr);
    QMenu *menu = item->menu()->openMenu(QPoint(20, 20));
    for (QAction *action : menu->actions()) {
        if (action->text() == label) {
            action->trigger();
            menu->close();
            return;
        }
    }
    ADD_FAILURE() << "no entry " << label.toStdString();
}

} // namespace

// Right-clicking a bubble of the view offers the entries of its type and owner; each entry
// reaches the view, the pin machine, the forward picker or the server.
TEST_F(ViewWiringTest, ABubblesMenuRunsItsActionsInTheView)
{
    json own = messageJson(11, 1, "<b>Xin</b> chào", 42);
    json picture = messageJson(13, 1, "anh.png");
    picture["type"] = 2;
    // Pictures live on the loopback backend, which has none: they fail to draw.
    picture["href"] = ("https://" + backend.address() + "/files/anh.png").toStdString();
    picture["thumb"] = ("https://" + backend.address() + "/files/anh_thumb.png").toStdString();
    backend.on(
        "GET", "/apiv2/internal-chat/details",
        FakeResponse::json(messagePage({picture, messageJson(12, 1, "Chào bạn"), own}, false)));
    backend.on("POST", "/apiv2/internal-chat/add-pin", FakeResponse::json({{"success", true}}));
    backend.on("GET", "/files/anh.png", FakeResponse::text("picture bytes"));
    QTemporaryDir saved;
    dialogs->folder = saved.path();
    backend.on("POST", "/apiv2/internal-chat/detail-delete",
               FakeResponse::json({{"success", true}, {"message", ""}}));
    ChatStage stage({1000, 720});
    openView(stage, chatJson(1, "Sales"));

    // The bubble hands the menu its own type and owner.
    for (const auto &[id, type, mine] :
         {std::tuple{11, 1, true}, std::tuple{12, 1, false}, std::tuple{13, 2, false}}) {
        InternalChatItem *item = row(id);
        ASSERT_NE(item, nullptr) << id;
        ASSERT_NE(item->menu(), nullptr) << id;
        QStringList expected;
        for (const auto &entry : RightClickCopyText::menuEntries(type, mine))
            expected << entry.label;
        QMenu *menu = item->menu()->openMenu(QPoint(20, 20));
        EXPECT_EQ(labels(menu), expected) << id;
        menu->close();
    }

    choose(row(11), QStringLiteral("Sao chép"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Xin chào");

    choose(row(13), QStringLiteral("Tải xuống"));
    const QString file = saved.filePath(QStringLiteral("anh.png"));
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(file); }));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "picture bytes");

    choose(row(11), QStringLiteral("Chỉnh sửa"));
    EXPECT_EQ(view->editingMessageId(), 11);
    EXPECT_EQ(view->composer()->text(), "Xin chào");

    choose(row(12), QStringLiteral("Trả lời"));
    ASSERT_TRUE(view->replyTo().has_value());
    EXPECT_EQ(view->replyTo()->id, 12);

    choose(row(12), QStringLiteral("Ghim tin nhắn"));
    ASSERT_TRUE(waitUntil([&] { return requestsTo("/apiv2/internal-chat/add-pin") == 1; }));
    const json pinned = lastTo("/apiv2/internal-chat/add-pin").json();
    EXPECT_EQ(pinned["internal_chat_id"], 1);
    EXPECT_EQ(pinned["internal_chat_detail_id"], 12);

    choose(row(12), QStringLiteral("Chuyển tiếp"));
    ASSERT_TRUE(waitUntil([&] { return dynamic_cast<ListGroundsForwardChat *>(top()); }));
    navigator->maybePop();
    ASSERT_TRUE(waitUntil([&] { return top() == view.data(); }));

    choose(row(11), QStringLiteral("Thu hồi"));
    ASSERT_TRUE(waitUntil([&] { return row(11) == nullptr; }));
    ASSERT_EQ(requestsTo("/apiv2/internal-chat/detail-delete"), 1);
    EXPECT_EQ(lastTo("/apiv2/internal-chat/detail-delete").json()["internal_chat_detail_id"], 11);
    EXPECT_EQ(view->details().size(), 2);
}

// A tap on a picture opens the gallery, on a video the video page; a file opens through the
// launcher only when its link is a web address.
TEST_F(ViewWiringTest, TappedAttachmentsOpenTheGalleryTheVideoPageOrTheLauncher)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("chup.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(png));
    auto message = [](qint64 id, int type, const QString &href, const char *content) {
        json made = messageJson(int(id), 1, content, 42);
        made["type"] = type;
        made["href"] = href.toStdString();
        return made;
    };
    // A picture the loopback backend does not have: it fails to draw.
    json broken = message(25, 2, "https://" + backend.address() + "/files/x.png", "x.png");
    broken["thumb"] = broken["href"];
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(
                   {message(-21, -2, png, "chup.png"),
                    message(22, 6, "https://" + backend.address() + "/files/v.mp4", "v.mp4"),
                    message(23, 4, QStringLiteral("https://files.example/a.pdf"), "a.pdf"),
                    message(24, 4, QStringLiteral("file:///etc/passwd"), "passwd"), broken},
                   false)));
    // The picture of -21 is one this program sent (its sender remembers the file it picked).
    ChatLocalFiles::remember(png);
    RecordingLauncher launcher;
    ChatStage stage({1000, 720});
    openView(stage, chatJson(1, "Sales"));
    auto tapContent = [&](qint64 id) {
        InternalChatItem *item = row(id);
        ASSERT_NE(item, nullptr) << id;
        auto *content = item->findChild<QWidget *>(QStringLiteral("BubbleContent"));
        ASSERT_NE(content, nullptr) << id;
        click(content);
    };

    tapContent(-21);
    ASSERT_TRUE(waitUntil([&] { return dynamic_cast<MultiImageView *>(top()) != nullptr; }));
    navigator->maybePop();
    ASSERT_TRUE(waitUntil([&] { return top() == view.data(); }));

    ASSERT_TRUE(waitUntil(
        [&] { return row(25)->findChild<QLabel *>(QStringLiteral("PictureFailed")) != nullptr; }));
    tapContent(25);
    spin(20);
    EXPECT_EQ(top(), view.data());
    EXPECT_EQ(shell->toasts, QStringList{"Không thể tải ảnh"});

    tapContent(22);
    ASSERT_TRUE(waitUntil([&] { return dynamic_cast<Video *>(top()) != nullptr; }));
    EXPECT_EQ(navigator->topRoute()->metaObject()->className(), QByteArray("zara::PageTransition"));
    navigator->maybePop();
    ASSERT_TRUE(waitUntil([&] { return top() == view.data(); }));

    tapContent(24);
    tapContent(23);
    spin(20);
    EXPECT_EQ(launcher.opened, (QList<QUrl>{QUrl(QStringLiteral("https://files.example/a.pdf"))}));
}

// The bar floats over the top of the messages with the open conversation's first pin; after a
// switch the earlier conversation's pin never shows, and the list button opens the sheet.
TEST_F(ViewWiringTest, ThePinnedBarFollowsTheOpenConversationOnly)
{
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage({messageJson(12, 1, "Chào bạn")}, false)));
    bool answerSecond = false;
    backend.on("GET", "/apiv2/internal-chat/get-pin", [&](const zara::test::CapturedRequest &r) {
        const bool first = r.rawQuery.contains("internal_chat_id=1");
        json list =
            first ? json{pinJson(12, 1, "Giá <b>mới</b>"), pinJson(10, 1, "Cũ")} : json::array();
        if (!first && !answerSecond)
            return FakeResponse::json({{"success", false}}, 500);
        return FakeResponse::json({{"success", true}, {"data", list}});
    });
    ChatStage stage({1000, 720});
    openView(stage, chatJson(1, "Sales"));
    PinnedBar *bar = view->pinnedBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(waitUntil([&] { return bar->isVisible(); }));
    EXPECT_EQ(bar->firstLine(), "Giá mới");
    EXPECT_EQ(bar->y(), view->dropZone()->y()) << "over the top of the messages";
    EXPECT_EQ(bar->width(), view->dropZone()->width());
    EXPECT_FALSE(view->pinnedBusy()->isVisibleTo(bar)) << "no page is loading";

    click(bar->listButton());
    PinnedMessagesSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (sheet = dynamic_cast<PinnedMessagesSheet *>(
                    stage.window->findChild<QWidget *>(QStringLiteral("PinnedMessagesSheet"))));
    }));
    EXPECT_EQ(sheet->cards().size(), 2);
    navigator->maybePop();
    spin(50);

    // The second conversation's pins fail to load: the first one's pin must not stay.
    view->reloadWithNewChat(zara::fromJson<zara::ChatInfo>(chatJson(2, "Support")));
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(view->pinnedBusy()->isVisibleTo(bar)) << "a spinner covers the card while loading";
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
    EXPECT_FALSE(view->pinnedBusy()->isVisibleTo(bar));
    ASSERT_TRUE(waitUntil([&] { return pins->state().kind == PinChatKind::Error; }));
    EXPECT_FALSE(bar->isVisible());
    // Pins of the first conversation arriving late are not this conversation's.
    pins->add(GetPinListEvent{1});
    ASSERT_TRUE(waitUntil([&] { return pins->state().kind == PinChatKind::Loaded; }));
    spin(20);
    EXPECT_FALSE(bar->isVisible());
}

// Wide, the third pane is the information pane of the chosen conversation: it follows updates
// of that conversation and saves a new name. The view's header opens the same pane as a page;
// leaving there asks, saves without the user and the view shows the change.
TEST_F(ViewWiringTest, TheInformationPaneBesideAndAsAPage)
{
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage({messageJson(12, 1, "Chào bạn")}, false)));
    json renamed = chatJson(1, "Sales mới");
    backend.on("POST", "/apiv2/internal-chat/update",
               FakeResponse::json({{"success", true}, {"data", renamed}}));
    ChatStage stage({1800, 720});
    InternalChatting *tab = openTabOnFirstChat(stage);
    ASSERT_NE(tab, nullptr);
    InternalChat *screen = tab->desktop()->listScreen();
    InternalChatInfo *pane = screen->info();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->chat().id, 1);
    EXPECT_EQ(pane->countText(), "2 thành viên");

    // An update of the chosen conversation from elsewhere: the pane and the header follow.
    ChatInfo grown = zara::fromJson<zara::ChatInfo>(chatJson(1, "Sales 2026"));
    grown.users << ChatUserSuggested{9, "Minh", "minh", ""};
    pane->searchField()->setText(QStringLiteral("lan"));
    shell->open(chat_openings::Updated{grown});
    EXPECT_EQ(pane->countText(), "3 thành viên");
    EXPECT_EQ(pane->shownMembers().size(), 3);
    EXPECT_TRUE(pane->searchField()->text().isEmpty());
    EXPECT_EQ(screen->detail()->nameField()->lineEdit()->text(), "Sales 2026");
    EXPECT_EQ(screen->detail()->memberCountLabel()->text(), "3 thành viên");

    // A name submitted in the pane is saved.
    CustomTextField *name = pane->nameField();
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(name, &enter);
    ASSERT_NE(name->editButton(), nullptr);
    click(name->editButton());
    ASSERT_TRUE(waitUntil([&] { return name->isEditing() && name->lineEdit()->hasFocus(); }));
    name->lineEdit()->setText(QStringLiteral("  Sales mới "));
    pane->searchField()->setFocus();
    ASSERT_TRUE(waitUntil([&] { return !shell->updated.isEmpty(); }));
    EXPECT_EQ(zara::test::partValue(zara::test::formParts(backend.lastRequest()), "name"),
              "Sales mới");

    // The header (its name read, or outside its controls) opens the pane as a page over the tab.
    InternalChatDetail *detail = screen->detail();
    Navigator *tabNavigator = tab->navigator();
    auto infoOnTop = [&] {
        return dynamic_cast<InternalChatInfo *>(tabNavigator->topRoute()->view()) != nullptr;
    };
    click(detail->nameField()->lineEdit());
    ASSERT_TRUE(waitUntil(infoOnTop));
    tabNavigator->maybePop();
    ASSERT_TRUE(waitUntil([&] { return !infoOnTop(); }));
    click(detail->memberCountLabel());
    ASSERT_TRUE(waitUntil(infoOnTop));
    auto *page = dynamic_cast<InternalChatInfo *>(tabNavigator->topRoute()->view());
    ASSERT_NE(page->leaveButton(), nullptr);
    const int sent = int(backend.requests().size());
    click(page->leaveButton());
    spin(60);
    auto *route = qobject_cast<ModalSheetRoute *>(tabNavigator->topRoute());
    auto *frame = route ? qobject_cast<KitSheetFrame *>(route->content()) : nullptr;
    auto *question = frame ? qobject_cast<Confirmation *>(frame->content()) : nullptr;
    ASSERT_NE(question, nullptr) << "asked first";
    EXPECT_EQ(int(backend.requests().size()), sent);
    click(question->acceptButton());
    ASSERT_TRUE(waitUntil(
        [&] { return !detail->details().isEmpty() && detail->details().first().id == -1; }));
    QStringList ids;
    for (const auto &part : zara::test::formParts(backend.lastRequest()))
        if (part.name == "ids_user[]")
            ids << QString::fromUtf8(part.body);
    EXPECT_EQ(ids, (QStringList{"7", "9"}));
    EXPECT_EQ(detail->details().first().content, "Đã cập nhật!");
    EXPECT_EQ(detail->memberCountLabel()->text(), "2 thành viên");
}

// The pencil on the conversation's picture, in the view's header and in the information pane,
// saves the chosen picture with the conversation; a cancelled choice sends nothing, and a view
// that cannot save shows no pencil. A tap on the pane's name block brings the members to the top.
TEST_F(ViewWiringTest, ThePencilOnThePictureSavesTheChosenOne)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("new.png"));
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    json crowded = chatJson(1, "Sales");
    for (int id = 100; id < 140; ++id)
        crowded["users"].push_back({{"id_user", id}, {"name", "Member " + std::to_string(id)}});
    backend.on("GET", "/apiv2/internal-chat",
               FakeResponse::json(listPage({crowded, chatJson(2, "Support")})));
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage({messageJson(12, 1, "Chào bạn")}, false)));
    backend.on("POST", "/apiv2/internal-chat/update",
               FakeResponse::json({{"success", true}, {"data", crowded}}));
    ChatStage stage({1800, 720});
    InternalChatting *tab = openTabOnFirstChat(stage);
    ASSERT_NE(tab, nullptr);
    InternalChat *screen = tab->desktop()->listScreen();
    ASSERT_NE(screen->info(), nullptr);

    const struct
    {
        const char *where;
        QWidget *owner;
    } cases[] = {{"header", screen->detail()}, {"pane", screen->info()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        auto *badge = c.owner->findChild<MyIconButton *>(QStringLiteral("chatPictureBadge"));
        ASSERT_NE(badge, nullptr);
        ASSERT_TRUE(badge->isVisible());
        // At the picture's lower end corner, over the picture.
        QWidget *slot = badge->parentWidget();
        EXPECT_EQ(badge->geometry().bottomRight(), slot->rect().bottomRight());
        EXPECT_EQ(slot->children().last(), badge);
        auto *shown = slot->findChild<MyNetworkAvatar *>();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->geometry().contains(badge->geometry().bottomRight()));

        dialogs->images.clear();
        backend.clearRequests();
        shell->updated.clear();
        click(badge);
        spin(100);
        EXPECT_TRUE(queriesTo("/apiv2/internal-chat/update").isEmpty()) << "cancelled";

        dialogs->images = QStringList{picture};
        click(badge);
        ASSERT_TRUE(waitUntil([&] { return !queriesTo("/apiv2/internal-chat/update").isEmpty(); }));
        const auto parts = zara::test::formParts(backend.lastRequest());
        EXPECT_EQ(zara::test::partValue(parts, "internal_chat_id"), "1");
        EXPECT_EQ(zara::test::partValue(parts, "name"), "Sales");
        bool sentPicture = false;
        for (const auto &part : parts)
            sentPicture |= part.name == "image" && part.fileName == QByteArray("new.png");
        EXPECT_TRUE(sentPicture);
        ASSERT_TRUE(waitUntil([&] { return !shell->updated.isEmpty(); }));
    }

    auto *scroll =
        screen->info()->findChild<QScrollArea *>(QStringLiteral("InternalChatInfoScroll"));
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    click(screen->info()->findChild<QLabel *>(QStringLiteral("InternalChatInfoCount")));
    EXPECT_TRUE(waitUntil([&] { return scroll->verticalScrollBar()->value() == 0; }));

    InternalChatDetail::Options readOnly;
    readOnly.chatInfo = zara::fromJson<zara::ChatInfo>(chatJson(2, "Support"));
    auto *view =
        stage.hold(new InternalChatDetail(wired(), readOnly, unit(), unit(), stage.window.get()));
    EXPECT_EQ(view->findChild<MyIconButton *>(QStringLiteral("chatPictureBadge")), nullptr);
}

// A colleague's profile opens from a bubble's avatar, a mention of a member (not "@All") and
// a member row of the information page.
TEST_F(ViewWiringTest, ProfilesOpenFromAvatarsMentionsAndMemberRows)
{
    backend.on(
        "GET", "/apiv2/internal-chat/details",
        FakeResponse::json(messagePage({messageJson(12, 1, "Hỏi @lan và @All nhé")}, false)));
    ChatStage stage({1000, 720});
    openView(stage, chatJson(1, "Sales"));
    auto backToView = [&] {
        navigator->maybePop();
        ASSERT_TRUE(waitUntil([&] { return top() == view.data(); }));
    };

    InternalChatItem *item = row(12);
    ASSERT_NE(item, nullptr);
    click(item->findChild<MyNetworkAvatar *>());
    ASSERT_TRUE(waitUntil([&] { return top() && top()->objectName() == "profilePage"; }));
    EXPECT_EQ(shell->profiles, QList<int>{7});
    backToView();

    auto *body = row(12)->findChild<QTextBrowser *>();
    ASSERT_NE(body, nullptr);
    Q_EMIT body->anchorClicked(QUrl(QStringLiteral("mention:all")));
    spin(20);
    EXPECT_EQ(top(), view.data()) << "no member is called all";
    Q_EMIT body->anchorClicked(QUrl(QStringLiteral("mention:LAN")));
    ASSERT_TRUE(waitUntil([&] { return top() && top()->objectName() == "profilePage"; }));
    EXPECT_EQ(shell->profiles, (QList<int>{7, 7}));
    backToView();

    auto *page = dynamic_cast<InternalChatInfo *>(view->openInfo());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return top() == page; }));
    const auto rows = page->findChildren<QWidget *>(QStringLiteral("InternalChatInfoMember"));
    ASSERT_EQ(rows.size(), 2);
    click(rows.at(1)); // Lan
    ASSERT_TRUE(waitUntil([&] { return top() && top()->objectName() == "profilePage"; }));
    EXPECT_EQ(shell->profiles, (QList<int>{7, 7, 7}));
}

// A long press on the user's own picture that failed to send offers "Xóa"; confirmed, the row
// goes without a request for its temporary id, and the hold's release does not resend it.
TEST_F(ViewWiringTest, AFailedOwnPictureCanBeDeleted)
{
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage({messageJson(12, 1, "Chào bạn")}, false)));
    ChatStage stage({1000, 720});
    openView(stage, chatJson(1, "Sales"));
    ChatDetail failed;
    failed.id = -77;
    failed.internalChatId = 1;
    failed.type = -2;
    failed.senderId = 42;
    failed.user.id = 42;
    failed.href = QStringLiteral("/tmp/absent-picture.png");
    failed.content = QStringLiteral("absent-picture.png");
    failed.error = true;
    QList<ChatDetail> list = view->details();
    list.prepend(failed);
    view->sender()->setDetails(list);
    spin(50);
    InternalChatItem *item = row(-77);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->failedOwnImage());
    auto *tile = item->findChild<QWidget *>(QStringLiteral("BubbleContent"));
    ASSERT_NE(tile, nullptr);
    const int sent = int(backend.requests().size());

    zara::test::sendMouse(tile, QEvent::MouseButtonPress, tile->rect().center());
    PopupAction *remove = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (remove = stage.window->findChild<PopupAction *>(
                    QStringLiteral("failedImageDelete"))) != nullptr;
    }));
    zara::test::sendMouse(tile, QEvent::MouseButtonRelease, tile->rect().center(), Qt::NoButton);
    EXPECT_EQ(remove->label(), "Xóa");
    remove->tap();
    ChatConfirmDialog *dialog = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (dialog = stage.window->findChild<ChatConfirmDialog *>()) != nullptr; }));
    EXPECT_EQ(dialog->titleLabel()->text(), "Xóa tin nhắn này?");
    click(dialog->confirmButton());
    ASSERT_TRUE(waitUntil([&] { return row(-77) == nullptr; }));
    spin(50);
    EXPECT_EQ(int(backend.requests().size()), sent) << "no delete and no resend were sent";
}

// The screenshot run's pictures of the connected view: a bubble's open menu over the
// conversation, and the information page that the header opens.
class ViewWiringShots final : public ViewWiringTest
{
public:
    void TestBody() override {}
    void run();
};

TEST(Screenshots, InternalChatViewMenuAndInfoPage)
{
    ViewWiringShots().run();
}

void ViewWiringShots::run()
{
    json own = messageJson(11, 1, "Mình gửi báo giá chiều nay nhé", 42);
    backend.on("GET", "/apiv2/internal-chat/details",
               FakeResponse::json(messagePage(
                   {own, messageJson(12, 1, "Chào bạn, cho mình xin báo giá mới")}, false)));
    backend.on("GET", "/apiv2/internal-chat/get-pin",
               FakeResponse::json(
                   {{"success", true}, {"data", {pinJson(12, 1, "Cho mình xin báo giá mới")}}}));
    ChatStage stage({1000, 720});
    openView(stage, chatJson(1, "Sales"));
    ASSERT_TRUE(waitUntil([&] { return view->pinnedBar()->isVisible(); }));
    InternalChatItem *item = row(11);
    ASSERT_NE(item, nullptr);
    const QPoint at = item->bubbleFrame()->mapTo(stage.window.get(), QPoint(30, 20));
    QMenu *menu = item->menu()->openMenu(at);
    spin(60);
    // The menu is a window of its own: it is drawn where it stands over the view.
    QImage picture = stage.window->grab().toImage();
    {
        QPainter painter(&picture);
        // A grab leaves out the menu's own white fill; it is laid under it.
        const QPoint corner = stage.window->mapFromGlobal(menu->pos());
        painter.fillRect(QRect(corner, menu->size()), Qt::white);
        painter.drawPixmap(corner, menu->grab());
    }
    EXPECT_TRUE(
        picture.save(zara::test::screenshotDir() + QStringLiteral("/internal_chat_view_menu.png")));
    menu->close();

    click(view->memberCountLabel());
    ASSERT_TRUE(waitUntil([&] { return dynamic_cast<InternalChatInfo *>(top()) != nullptr; }));
    zara::test::saveScreenshot(stage.window.get(), QStringLiteral("internal_chat_info_page"), 100);
    navigator->maybePop();
    ASSERT_TRUE(waitUntil([&] { return top() == view.data(); }));

    // The user's picture that failed to send, held down: its delete sheet.
    QTemporaryDir dir;
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(QColor(0x5C, 0x7C, 0xFA));
    const QString png = dir.filePath(QStringLiteral("bao_gia.png"));
    ASSERT_TRUE(image.save(png));
    ChatDetail failed;
    failed.id = -77;
    failed.internalChatId = 1;
    failed.type = -2;
    failed.senderId = 42;
    failed.user.id = 42;
    failed.href = png;
    failed.content = QStringLiteral("bao_gia.png");
    failed.error = true;
    failed.createdAtTimestamp = QDateTime::currentSecsSinceEpoch();
    QList<ChatDetail> list = view->details();
    list.prepend(failed);
    view->sender()->setDetails(list);
    spin(50);
    QWidget *tile = row(-77)->findChild<QWidget *>(QStringLiteral("BubbleContent"));
    zara::test::sendMouse(tile, QEvent::MouseButtonPress, tile->rect().center());
    ASSERT_TRUE(waitUntil([&] {
        return stage.window->findChild<PopupAction *>(QStringLiteral("failedImageDelete"));
    }));
    zara::test::sendMouse(tile, QEvent::MouseButtonRelease, tile->rect().center(), Qt::NoButton);
    zara::test::saveScreenshot(stage.window.get(),
                               QStringLiteral("internal_chat_failed_image_sheet"), 400);
}

} // namespace zara::chatting::test
