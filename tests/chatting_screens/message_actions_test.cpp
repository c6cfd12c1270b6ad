// The actions on one internal chat message against the fake backend: copying text and
// pictures, saving with hostile names and existing files, recalls of sent and local rows,
// the pin toggle by the open conversation's pins, and which links may leave the program.
#include "chat_screens_support.h"
#include "chatting/chat_media_downloads.h"
#include "chatting/internal_chat/internal_chat_repository_imp.h"
#include "chatting/local_files/chat_local_files.h"
#include "chatting/pin_chat/pin_chat_bloc.h"
#include "chatting/screens/message_actions/message_actions.h"
#include "platform/channels/messenger_link.h"
#include "platform/channels/method_channel.h"
#include "platform/http/http_client.h"
#include "platform/http/plain_http_client.h"
#include "platform/images/network_image_loader.h"
#include "platform/state_storage.h"
#include "platform/widgets/images/image_cache.h"
#include "support/async.h"
#include "support/fake_backend.h"
#include "ui/pickers/file_dialog_port.h"
#include "ui/viewer/viewer_source.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zara::chatting::test {
namespace {

using zara::test::FakeBackend;
using zara::test::FakeResponse;
using zara::test::spin;
using zara::test::waitUntil;

// Runs a coroutine to its end from a plain test body: the callback stores the value when the task
// finishes, and waitUntil keeps checking for it. If the task does not finish in time, the failure
// is recorded and a default T comes back, so callers then compare with false or an empty string
// and never read an empty optional. T must therefore be default constructible.
template <typename T> T awaitAction(QCoro::Task<T> task)
{
    // The optional tells "not finished yet" apart from a task that finished with false or an empty
    // string.
    std::optional<T> result;
    QCoro::connect(std::move(task), qApp, [&](T value) { result = std::move(value); });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
    return result.value_or(T{});
}

// The save dialog: the folder the test gives, the proposed name accepted as it is.
class ActionFolderDialogs final : public FileDialogPort
{
public:
    QString folder;
    // When true, saveFile still notes the proposed name but answers as if the user had closed the
    // dialog.
    bool cancel = false;
    QStringList proposed;
    QStringList openImages(QWidget *, const QString &, const QStringList &) override { return {}; }
    bool canOpenFiles() const override { return false; }
    std::optional<QStringList> openFiles(QWidget *, const QStringList &) override { return {}; }
    std::optional<QString> saveFile(QWidget *, const QString &, const QString &name) override
    {
        // Noted before the cancel check, so a test can read the name that a cancelled dialog was
        // offered.
        proposed << name;
        if (cancel)
            return std::nullopt;
        // The folder and name are joined without a look at the disk, so the same name twice gives
        // the same path twice. Avoiding an existing file is left to the code under test.
        return folder + QLatin1Char('/') + name;
    }
};

// Builds a message of conversation 5. The pin test depends on that number: pins loaded for
// conversation 5 apply to these messages, pins loaded for 9 do not.
ChatDetail message(qint64 id, int type, const QString &content, const QString &href = {})
{
    ChatDetail detail;
    detail.id = id;
    detail.internalChatId = 5;
    detail.type = type;
    detail.content = content;
    detail.href = href;
    return detail;
}

// Wires MessageActions to the fake backend, a fake host clipboard and a fake save dialog. What the
// actions do outwardly ends up in the lists below (hostCalls, toasts, deleted), which keep growing
// through a whole test unless the test clears them.
class MessageActionsTest : public ::testing::Test
{
protected:
    MessageActionsTest()
    {
        // The store is global to the process, so the destructor sets it back to null and the next
        // test starts without this one's state.
        StateStorage::setGlobal(std::make_shared<MemoryStateStorage>());
        HttpClientOptions options;
        // The backend is reached over https, as url() shows, so both clients made from these
        // options need its certificates.
        options.caCertificates = backend.caCertificates();
        options.receiveTimeout = std::chrono::seconds(10);
        repository = std::make_shared<InternalChatRepositoryImp>(
            std::make_shared<HttpClient>(options),
            [this] { return std::optional<QString>(backend.address()); });
        media = std::make_shared<PlainHttpClient>(options);
        // The image cache loads through the same plain client that ports() wraps for downloads,
        // and its disk part lives in a temporary folder, apart from the one that receives saved
        // files.
        cache = std::make_unique<ImageCache>(std::make_shared<NetworkImageLoader>(
            media, ImageDiskCache(cacheDir.filePath(QStringLiteral("cache")))));
        // The dialogs object already exists here, because default member initializers run before
        // the constructor body.
        dialogs->folder = saveDir.path();
        // The handler is set on the host side of the link, while ports() hands the actions the app
        // side. A clipboard call from the actions therefore arrives here, is recorded and is
        // answered with an empty success.
        MethodChannel(QStringLiteral("clipboard_plugin"), &link.hostSide())
            .setMethodCallHandler([this](MethodCall call) -> QCoro::Task<MethodResult> {
                hostCalls << call.method;
                hostArguments << call.arguments.toMap();
                co_return MethodResult::success({});
            });
        stage.show();
    }
    ~MessageActionsTest() override { StateStorage::setGlobal(nullptr); }

    // Makes a new set of ports on each call, so a test can add onEdit or pins to its own copy
    // without changing the others. The toast and onDeleted callbacks point into the fixture and
    // must not run after it is gone.
    MessageActionPorts ports()
    {
        MessageActionPorts made;
        // The shared pointer is captured by value, so the repository lives as long as a copy of
        // this port does.
        made.recall = [repository = repository](int messageId) {
            return repository->detailChatDelete(messageId);
        };
        made.dialogs = dialogs;
        made.media = chatting::ChatMediaDownloads::over(media);
        made.images = cache.get();
        made.messenger = &link.appSide();
        made.toast = [this](const QString &text, bool) { toasts << text; };
        // The clock stands still, which makes the name chosen for an already taken file
        // predictable: a.png becomes a_1700000000000.png.
        made.now = [] { return qint64(1700000000000); };
        made.onDeleted = [this](qint64 id) { deleted << id; };
        return made;
    }

    MessageActions *actionsFor(const ChatDetail &detail, bool own = true)
    {
        return new MessageActions(detail, own, ports(), stage.window.get());
    }

    // The path must begin with a slash, since nothing is put between it and the address.
    QString url(const char *path) const
    {
        return QStringLiteral("https://") + backend.address() + QLatin1String(path);
    }

    ChatStage stage;
    FakeBackend backend;
    std::shared_ptr<InternalChatRepositoryImp> repository;
    std::shared_ptr<PlainHttpClient> media;
    QTemporaryDir cacheDir;
    QTemporaryDir saveDir;
    std::unique_ptr<ImageCache> cache;
    std::shared_ptr<ActionFolderDialogs> dialogs = std::make_shared<ActionFolderDialogs>();
    MessengerLink link;
    QStringList hostCalls;
    // Filled together with hostCalls, so the same index in both lists belongs to the same call.
    QList<QVariantMap> hostArguments;
    QStringList toasts;
    QList<qint64> deleted;
};

TEST_F(MessageActionsTest, CopyingTextGivesPlainTextAndAPictureGoesToTheHost)
{
    EXPECT_TRUE(awaitAction(actionsFor(message(1, 1, "<p>Xin &amp; <b>chào</b></p>"))->copy()));
    // The tags are dropped and the entity is decoded: "<p>Xin &amp; <b>chào</b></p>" is copied as
    // "Xin & chào".
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Xin & chào");
    // Text goes to Qt's own clipboard; the host channel is used for the picture further down.
    EXPECT_TRUE(hostCalls.isEmpty());

    // The body is not a real PNG. That it arrives unchanged as pngData shows the bytes are passed
    // on without being decoded first.
    backend.on("GET", "/media/a.png", FakeResponse::text("PNGBYTES"));
    EXPECT_TRUE(awaitAction(actionsFor(message(2, 2, "a.png", url("/media/a.png")))->copy()));
    EXPECT_EQ(hostCalls, QStringList{"setImageToClipboard"});
    EXPECT_EQ(hostArguments.first().value("pngData").toByteArray(), QByteArray("PNGBYTES"));
    EXPECT_EQ(toasts, (QStringList{"Đã sao chép tin nhắn.", "Đã sao chép tin nhắn."}));

    // A picture that cannot be fetched is not copied.
    backend.on("GET", "/media/gone.png", FakeResponse::empty(404));
    EXPECT_FALSE(awaitAction(actionsFor(message(3, 2, "g.png", url("/media/gone.png")))->copy()));
    EXPECT_EQ(toasts.last(), "Không thể sao chép tin nhắn.");
}

TEST_F(MessageActionsTest, SavingStaysInTheChosenFolderAndNeverOverwrites)
{
    backend.on("GET", "/media/pic", FakeResponse::text("BYTES"));
    // The content mixes both kinds of separator. Only what follows the last one is used as the
    // name, so "..\x/..//a.png" is proposed as "a.png".
    const ChatDetail hostile = message(7, 2, QStringLiteral("..\\x/..//a.png"), url("/media/pic"));
    const QString first = awaitAction(actionsFor(hostile)->save());
    EXPECT_EQ(dialogs->proposed, QStringList{"a.png"});
    EXPECT_EQ(first, QDir(saveDir.path()).filePath("a.png"));
    QFile written(first);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("BYTES"));

    // The same name again: a new file beside it, the first untouched.
    backend.on("GET", "/media/pic", FakeResponse::text("OTHER"));
    // The dialog answers with the path of the first save, which now exists, so the clock's value
    // goes between the base name and the extension.
    const QString second = awaitAction(actionsFor(hostile)->save());
    EXPECT_EQ(second, QDir(saveDir.path()).filePath("a_1700000000000.png"));
    // The first file is opened afresh because the earlier handle has already been read to its end.
    // It must still hold BYTES although the server now answers OTHER.
    QFile again(first);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("BYTES"));
    EXPECT_EQ(toasts, (QStringList{"Thành công", "Thành công"}));

    // A link that is not a web address is never fetched; a cancelled dialog writes nothing.
    EXPECT_TRUE(
        awaitAction(actionsFor(message(8, 2, "b.png", "file:///etc/passwd"))->save()).isEmpty());
    // Only the start of the text is compared, so the wording after "Invalid URL" may change.
    EXPECT_TRUE(toasts.last().startsWith("Thất bại: Invalid URL")) << toasts.last().toStdString();
    // Stays set for the rest of the test, so the video save below ends at the dialog.
    dialogs->cancel = true;
    EXPECT_TRUE(
        awaitAction(actionsFor(message(9, 6, "clip.mov", url("/media/pic")))->save()).isEmpty());
    EXPECT_EQ(toasts.last(), "Hủy bỏ video");
    // The extension is changed before the dialog opens: clip.mov is offered as clip.mp4 even
    // though the user then cancels.
    EXPECT_EQ(dialogs->proposed.last(), "clip.mp4");
}

TEST(MessageActionRules, ProposedNames)
{
    // The picture rows keep JPG, png and jpeg as written, while tiff is replaced by png. A video
    // name is cut at its first dot and given mp4, so "clip.v1.mov" becomes "clip.mp4". Empty
    // content falls back to the kind and the message id, and folder parts with either separator
    // are dropped.
    const struct
    {
        int type;
        const char *content;
        const char *proposed;
    } cases[] = {{2, "photo.JPG", "photo.JPG"},
                 {2, "scan.tiff", "scan.png"},
                 {2, "", "image_4.png"},
                 {6, "", "video_4.mp4"},
                 {6, "clip.v1.mov", "clip.mp4"},
                 {2, "../../etc/x.png", "x.png"},
                 {2, "..\\..\\win.jpeg", "win.jpeg"}};
    for (const auto &c : cases) {
        ChatDetail detail;
        // This id is the 4 in "image_4.png" and "video_4.mp4".
        detail.id = 4;
        detail.type = c.type;
        detail.content = QString::fromUtf8(c.content);
        EXPECT_EQ(MessageActions::proposedName(detail), QString::fromUtf8(c.proposed)) << c.content;
    }
}

TEST_F(MessageActionsTest, RecallPostsTheDeleteAndALocalRowGoesWithoutRequest)
{
    backend.on("POST", "/apiv2/internal-chat/detail-delete",
               FakeResponse::json({{"success", true}, {"message", "ok"}}));
    EXPECT_TRUE(awaitAction(actionsFor(message(31, 1, "hi"))->recall()));
    // An assertion, because the next line reads the last request and there has to be one.
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.lastRequest().json(), (nlohmann::json{{"internal_chat_detail_id", 31}}));
    EXPECT_EQ(deleted, QList<qint64>{31});

    // Registering the route again replaces its earlier answer, so the same call is now refused.
    backend.on("POST", "/apiv2/internal-chat/detail-delete",
               FakeResponse::json({{"success", false}, {"message", "no"}}));
    // The refusal stands in the body's success field, and recall must look there to return false
    // and leave onDeleted uncalled.
    EXPECT_FALSE(awaitAction(actionsFor(message(32, 1, "hi"))->recall()));
    EXPECT_EQ(deleted, QList<qint64>{31}) << "refused: the row stays";
    // One toast in all: the refused recall shows it, and the successful recall before it added
    // none.
    EXPECT_EQ(toasts, QStringList{"Thất bại"});

    // The menu of an own text runs the same recall, and edits with the plain text.
    std::optional<std::pair<qint64, QString>> edited;
    MessageActionPorts withEdit = ports();
    withEdit.onEdit = [&](qint64 id, const QString &text) { edited = {id, text}; };
    backend.on("POST", "/apiv2/internal-chat/detail-delete",
               FakeResponse::json({{"success", true}, {"message", "ok"}}));
    // Built by hand rather than through actionsFor, which would use fresh ports without onEdit.
    auto *own =
        new MessageActions(message(33, 1, "<p>a &lt; b</p>"), true, withEdit, stage.window.get());
    auto *menuHost =
        stage.hold(new RightClickCopyText(new QLabel("x"), own->menuActions(), 1, true));
    stage.show();
    QMenu *menu = menuHost->openMenu(QPoint(5, 5));
    // The entries are found by their labels, so the test does not depend on their order in the
    // menu.
    for (QAction *entry : menu->actions()) {
        if (entry->text() == QStringLiteral("Chỉnh sửa") ||
            entry->text() == QStringLiteral("Thu hồi"))
            entry->trigger();
    }
    menu->close();
    // The recall started from the menu finishes later. The list held only 31, since 32 was
    // refused, so a size of two means that 33 has gone through.
    ASSERT_TRUE(waitUntil([&] { return deleted.size() == 2; }));
    EXPECT_EQ(deleted.last(), 33);
    ASSERT_TRUE(edited.has_value());
    // The editor receives the decoded text: "<p>a &lt; b</p>" arrives as "a < b".
    EXPECT_EQ(*edited, std::make_pair(qint64(33), QStringLiteral("a < b")));
    toasts.clear();

    // The two kinds of local row: a picture still being sent and a text whose sending failed. Both
    // have negative ids, which the server does not know, so a recall only has to report them as
    // deleted.
    ChatDetail pending = message(-1700, -2, "a.png", "/tmp/a.png");
    pending.loading = true;
    ChatDetail failed = message(-1701, 1, "hi");
    failed.error = true;
    for (const ChatDetail &local : {pending, failed})
        EXPECT_TRUE(awaitAction(actionsFor(local)->recall()));
    EXPECT_EQ(deleted, (QList<qint64>{31, 33, -1700, -1701}));
    // The three requests are the recalls of 31, 32 and 33.
    EXPECT_EQ(backend.requests().size(), 3) << "no request for a local row";
}

TEST_F(MessageActionsTest, PinToggleReadsOnlyThisConversationsPins)
{
    auto pins = std::make_shared<PinChatBloc>(repository);
    // The list names message 40 whichever conversation it is for, so only the conversation id can
    // make a difference to the toggle.
    const auto pinList = [](int chatId) {
        return nlohmann::json{
            {"success", true},
            {"data", {{{"internal_chat_detail_id", 40}, {"internal_chat_id", chatId}}}}};
    };
    backend.on("POST", "/apiv2/internal-chat/add-pin", FakeResponse::json({{"success", true}}));
    backend.on("POST", "/apiv2/internal-chat/remove-pin", FakeResponse::json({{"success", true}}));
    // With the pins of conversation 5 loaded, 40 is pinned and gets removed, while 41 is not and
    // gets added. With the pins of conversation 9 loaded, 40 is listed too, but the message
    // belongs to 5, so it counts as not pinned and is added.
    const struct
    {
        int loadedChat;
        qint64 messageId;
        const char *request;
    } cases[] = {{5, 40, "/apiv2/internal-chat/remove-pin"},
                 {5, 41, "/apiv2/internal-chat/add-pin"},
                 {9, 40, "/apiv2/internal-chat/add-pin"}};
    for (const auto &c : cases) {
        backend.on("GET", "/apiv2/internal-chat/get-pin",
                   FakeResponse::json(pinList(c.loadedChat)));
        pins->add(GetPinListEvent{c.loadedChat});
        // Both the kind and the conversation are checked, because the state may still be Loaded
        // from the round before with another conversation's pins.
        ASSERT_TRUE(waitUntil([&] {
            return pins->state().kind == PinChatKind::Loaded &&
                   pins->state().internalChatId == c.loadedChat;
        }));
        // Requests from earlier rounds stay in the backend's list, so the search below starts at
        // this index.
        const int before = int(backend.requests().size());
        MessageActionPorts made = ports();
        // Set before the actions are built, since they are given the ports in their constructor.
        made.pins = pins;
        MessageActions actions(message(c.messageId, 1, "x"), false, made, stage.window.get());
        actions.menuActions().pin();
        // Finds the first request of this round that is not a get-pin. Loading the list may also
        // add requests after the index was taken, and those say nothing about the toggle.
        const auto change = [&]() -> std::optional<zara::test::CapturedRequest> {
            for (int i = before; i < int(backend.requests().size()); ++i) {
                if (!backend.requests().at(i).path.endsWith(QLatin1String("get-pin")))
                    return backend.requests().at(i);
            }
            return std::nullopt;
        };
        ASSERT_TRUE(waitUntil([&] { return change().has_value(); }));
        EXPECT_EQ(change()->path, c.request) << c.loadedChat << " " << c.messageId;
        EXPECT_EQ(change()->json()["internal_chat_detail_id"], c.messageId);
        // The round ends only when the bloc has left Loading and late events have had a moment to
        // run, so they do not mix with the next round's list.
        ASSERT_TRUE(waitUntil([&] { return pins->state().kind != PinChatKind::Loading; }));
        spin(50);
    }
}

TEST(MessageActionRules, GalleryTakesEachPicturesOwnKind)
{
    ChatDetail sent = message(10, 2, "a.png", "https://cdn.example.com/a.png");
    ChatDetail text = message(11, 1, "hi");
    ChatDetail pending = message(-12, -2, "b.png", "/home/u/b.png");
    // The picture's kind depends on this call: a path that was never remembered is given as
    // network, as the next test shows.
    ChatLocalFiles::remember(pending.href); // the sender made it from a picked file
    ChatDetail noLink = message(13, 2, "c.png");
    ChatDetail later = message(14, 2, "d.png", "https://cdn.example.com/d.png");
    const QList<ChatDetail> cached{sent, text, pending, noLink, later};

    // The text and the picture without a link are left out, and the index counts what remains:
    // pending is third in the cached list but second in the gallery, so its index is 1.
    const auto gallery = MessageActions::galleryOf(pending, cached);
    EXPECT_EQ(gallery.links, (QStringList{"https://cdn.example.com/a.png", "/home/u/b.png",
                                          "https://cdn.example.com/d.png"}));
    EXPECT_EQ(gallery.types,
              (std::vector<ImageViewType>{ImageViewType::network, ImageViewType::file,
                                          ImageViewType::network}));
    EXPECT_EQ(gallery.index, 1);

    // The opened picture is not in the list given here, so the gallery holds it alone, and the
    // other picture in that list is not added.
    const auto alone = MessageActions::galleryOf(later, {text, pending});
    EXPECT_EQ(alone.links, QStringList{"https://cdn.example.com/d.png"});
    EXPECT_EQ(alone.types, std::vector<ImageViewType>{ImageViewType::network});
    EXPECT_EQ(alone.index, 0);
}

// A message of the server's that says it is a picture being sent (type -2, `loading`) names no
// file of this computer: only files the program itself handed to a message are read, and a read
// never passes a regular file of the picture limit.
TEST(MessageActionRules, OnlyOwnFilesAreLocalAndReadsAreBounded)
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.png"));
    {
        // The inner block closes the file before anything tries to read it.
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte past the limit is the smallest size that has to be refused.
        ASSERT_TRUE(file.resize(ViewerSource::MaxFileBytes + 1)); // sparse
    }
    for (const QString &path : {QStringLiteral("/etc/passwd"), QStringLiteral("/dev/zero")}) {
        ChatDetail forged = message(20, -2, "x.png", path);
        forged.loading = true;
        const auto gallery = MessageActions::galleryOf(forged, {forged});
        // The path is treated as a web link and not as a file, although the message claims to be a
        // picture on its way out.
        EXPECT_EQ(gallery.types, std::vector<ImageViewType>{ImageViewType::network})
            << path.toStdString();
        EXPECT_FALSE(ChatLocalFiles::isOwn(path));
        EXPECT_FALSE(ChatLocalFiles::mayRead(path));
    }
    // From here on both paths count as the program's own, so a refusal can only come from the size
    // or from the kind of file. This has to follow the loop above, which expects /dev/zero to be
    // unknown.
    ChatLocalFiles::remember(big);
    ChatLocalFiles::remember(QStringLiteral("/dev/zero"));
    EXPECT_FALSE(ChatLocalFiles::mayRead(big)) << "past the limit";
    // The device reports a size of zero and yet never ends, so a check of the size alone would let
    // it through.
    EXPECT_FALSE(ChatLocalFiles::mayRead(QStringLiteral("/dev/zero"))) << "not a regular file";
    // The viewer reads neither a device nor a file past its limit.
    for (const QString &path : {QStringLiteral("/dev/zero"), big}) {
        // A refused file comes back as an empty picture, with neither encoded bytes nor a decoded
        // image.
        const ViewerSource::Picture picture =
            awaitAction(ViewerSource::load(ImageViewType::file, path, {}));
        EXPECT_TRUE(picture.encoded.isEmpty()) << path.toStdString();
        EXPECT_TRUE(picture.decoded.isNull());
    }
}

TEST(MessageActionRules, OnlyWebLinksLeaveTheProgram)
{
    RecordingLauncher launcher;
    // Only http and https pass. Another scheme, a bare path and an empty link are refused.
    const struct
    {
        const char *link;
        bool opened;
    } cases[] = {{"https://files.example.com/a.pdf", true},
                 {"http://files.example.com/a.pdf", true},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false},
                 {"/tmp/local.pdf", false},
                 {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(MessageActions::openLink(QString::fromUtf8(c.link), &launcher), c.opened)
            << c.link;
    // Counts what reached the launcher, so a refused link was really held back and did not just
    // return false.
    EXPECT_EQ(launcher.opened.size(), 2);
}

} // namespace
} // namespace zara::chatting::test
