// The social conversation screen and its bubbles: the bubble's forms, corners, status lines and
// long press; the screen against the fake backend (quota banner, reply strip, switching,
// placeholders, a failed message sent again by a tap); and its pictures for the screenshot run.
#include "chat_screens_support.h"
#include "chatting/screens/social_detail/social_bubble_look.h"
#include "chatting/screens/social_detail/social_chat_detail.h"
#include "chatting/screens/social_detail/social_chat_item.h"
#include "chatting/social_chat/social_chat_bloc.h"
#include "chatting/social_chat/social_chat_calls.h"
#include "chatting/social_chat_detail/video_thumb_loader.h"
#include "chatting/social_chat_detail_fake_shell.h"
#include "chatting/social_chat_fixture.h"
#include "platform/files/private_file_area.h"
#include "support/screenshots.h"
#include "ui/image_test_support.h"
#include "ui/l10n/ui_kit_texts.h"
#include "ui/lists/lazy_list_view.h"
#include "ui/viewer/multi_image_view.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace zara;
using namespace zara::chatting;
using namespace zara::chatting::test;
using namespace zara::test;
using nlohmann::json;
using Look = SocialBubbleLook;

namespace {

// Fixed current time handed to Look::of, so the date rules give the same result whatever day the
// tests run.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0));

// Builds a message of conversation 5. The sender decides the side: "staff" gives isMsgIn false,
// another sender counts as the customer. BubbleStage::add reads that flag, while the look cases
// pass their own flag separately and must keep the two in agreement.
ConversationDetail msg(qint64 id, const QString &sender, qint64 type, const QDateTime &at,
                       const QString &content = QStringLiteral("xin chào"))
{
    ConversationDetail m;
    m.id = id;
    m.conversationId = 5;
    m.senderId = sender;
    m.senderName = QStringLiteral("Người %1").arg(sender);
    m.type = type;
    m.content = content;
    // The text form and the timestamp both come from the same moment, so a case can't disagree
    // with itself about when the message was written.
    m.createdAt = at.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"));
    m.createdAtTimestamp = at.toSecsSinceEpoch();
    m.isMsgIn = sender != QLatin1String("staff");
    return m;
}

// Runs a table of messages with their neighbours through Look::of and compares the whole look,
// then checks the two flags the table leaves false: the date toggled on, and the date announcement
// coming from the bubble below.
TEST(SocialBubbleLook, FormsGroupsCornersStatusAndLongPress)
{
    // One hour before kNow is 09:00 on the same day. The earliest offset in the table, -31
    // minutes, is 08:29, so a break there comes from the gap and not from a change of date.
    const QDateTime t = kNow.addSecs(-3600);
    auto at = [&](int minutes) { return t.addSecs(minutes * 60); };
    struct Case
    {
        const char *name;
        ConversationDetail message;
        // The newer neighbour sits below the bubble and the older one above it; nullopt means
        // there is no neighbour on that side.
        std::optional<ConversationDetail> newer, older;
        bool own;
        Look::Form form;
        // The sender's side carries the grouping: the left corners for a customer, the right ones
        // for staff. A top corner of 8 joins an older bubble and 10 starts a group; at the bottom,
        // 8 joins a newer bubble and 0 ends the group. A customer's bubble in the middle is
        // therefore {8, 10, 10, 8}.
        std::array<double, 4> corners; // top left, top right, bottom right, bottom left
        bool breakAbove;
        // Expected only for a customer's message of the bubble form that has a break above it. Own
        // messages, notices and update records expect false even when they start a group.
        bool innerName;
        Look::Status status;
        bool longPressCopies;
    };
    // The send status separates two kinds of own failure: with an empty one the row offers a tap
    // to resend, with "FAILED" it shows an error message instead. A customer's failed message gets
    // the plain error status.
    auto failed = [](ConversationDetail m, const QString &sendStatus = {}) {
        m.error = true;
        m.sendStatus = sendStatus;
        return m;
    };
    // Sets only the loading flag. The case using it also has a newer staff message one minute
    // later, yet still expects a bottom right corner of 0.
    auto sending = [](ConversationDetail m) {
        m.loading = true;
        return m;
    };
    // The grouping limit is pinned from both sides: a gap of 30 minutes keeps the top left corner
    // at 8, and 31 minutes makes it 10 with a break and a name. Type 0 neighbours break a group
    // from above and end it from below, even one minute away. The rows of type 2 and 4 expect a
    // long press that doesn't copy; the others copy.
    const std::vector<Case> cases{
        {"own newest ends its group",
         msg(2, "staff", 1, at(0)),
         std::nullopt,
         msg(1, "staff", 1, at(-1)),
         true,
         Look::Form::bubble,
         {10, 8, 0, 10},
         false,
         false,
         Look::Status::none,
         true},
        {"customer in the middle of a group",
         msg(2, "c", 1, at(0)),
         msg(3, "c", 1, at(1)),
         msg(1, "c", 1, at(-1)),
         false,
         Look::Form::bubble,
         {8, 10, 10, 8},
         false,
         false,
         Look::Status::none,
         true},
        {"30 minutes keep the group",
         msg(2, "c", 1, at(0)),
         std::nullopt,
         msg(1, "c", 1, at(-30)),
         false,
         Look::Form::bubble,
         {8, 10, 10, 0},
         false,
         false,
         Look::Status::none,
         true},
        {"31 minutes break it",
         msg(2, "c", 1, at(0)),
         std::nullopt,
         msg(1, "c", 1, at(-31)),
         false,
         Look::Form::bubble,
         {10, 10, 10, 0},
         true,
         true,
         Look::Status::none,
         true},
        {"an update record above breaks",
         msg(2, "c", 1, at(0)),
         std::nullopt,
         msg(1, "c", 0, at(-1)),
         false,
         Look::Form::bubble,
         {10, 10, 10, 0},
         true,
         true,
         Look::Status::none,
         true},
        {"an update record below ends the group",
         msg(2, "c", 1, at(0)),
         msg(3, "c", 0, at(1)),
         std::nullopt,
         false,
         Look::Form::bubble,
         {10, 10, 10, 0},
         true,
         true,
         Look::Status::none,
         true},
        {"own sending",
         sending(msg(-1, "staff", 1, at(0))),
         msg(3, "staff", 1, at(1)),
         std::nullopt,
         true,
         Look::Form::bubble,
         {10, 10, 0, 10},
         true,
         false,
         Look::Status::sending,
         true},
        {"own failed text",
         failed(msg(-1, "staff", 1, at(0))),
         std::nullopt,
         std::nullopt,
         true,
         Look::Form::bubble,
         {10, 10, 0, 10},
         true,
         false,
         Look::Status::tapToResend,
         true},
        {"own failed image from the server",
         failed(msg(4, "staff", 2, at(0)), "FAILED"),
         std::nullopt,
         msg(1, "staff", 2, at(-1)),
         true,
         Look::Form::bubble,
         {10, 8, 0, 10},
         false,
         false,
         Look::Status::errorMessage,
         false},
        {"customer failed",
         failed(msg(4, "c", 1, at(0))),
         std::nullopt,
         std::nullopt,
         false,
         Look::Form::bubble,
         {10, 10, 10, 0},
         true,
         true,
         Look::Status::error,
         true},
        {"file inside a group toggles the date",
         msg(2, "c", 4, at(0)),
         std::nullopt,
         msg(1, "c", 4, at(-1)),
         false,
         Look::Form::bubble,
         {8, 10, 10, 0},
         false,
         false,
         Look::Status::none,
         false},
        {"highlighted text is a bubble",
         msg(2, "c", 5, at(0)),
         std::nullopt,
         std::nullopt,
         false,
         Look::Form::bubble,
         {10, 10, 10, 0},
         true,
         true,
         Look::Status::none,
         true},
        {"unknown type is text",
         msg(2, "c", 99, at(0)),
         std::nullopt,
         std::nullopt,
         false,
         Look::Form::bubble,
         {10, 10, 10, 0},
         true,
         true,
         Look::Status::none,
         true},
        {"notice",
         msg(2, "c", 11, at(0)),
         std::nullopt,
         std::nullopt,
         false,
         Look::Form::notice,
         {10, 10, 10, 0},
         true,
         false,
         Look::Status::none,
         true},
        {"update record",
         msg(2, "c", 0, at(0)),
         std::nullopt,
         std::nullopt,
         false,
         Look::Form::updateRecord,
         {10, 10, 10, 0},
         true,
         false,
         Look::Status::none,
         true},
    };
    for (const Case &c : cases) {
        // Adds the row's name to a failure message, since the checks below share the same lines
        // for every row.
        SCOPED_TRACE(c.name);
        const Look look = Look::of(c.message, c.newer, c.older, c.own, false, false, kNow);
        EXPECT_EQ(look.form, c.form);
        // The extra parentheses are needed: without them the preprocessor would split the braced
        // list at its commas and see too many macro arguments.
        EXPECT_EQ(
            (std::array<double, 4>{look.topLeft, look.topRight, look.bottomRight, look.bottomLeft}),
            c.corners);
        // Has no column of its own in the table, because it must follow the side of the message:
        // true for own bubbles, false for the customer's.
        EXPECT_EQ(look.bottomLeftUnscaled, c.own);
        EXPECT_EQ(look.breakAbove, c.breakAbove);
        EXPECT_EQ(look.innerName, c.innerName);
        EXPECT_EQ(look.status, c.status);
        EXPECT_EQ(look.longPressCopies, c.longPressCopies);
    }

    // A past day whose older neighbour is from the day before, 20 minutes earlier: no chip until
    // the date is toggled on.
    const QDateTime pastMidnight(QDate(2026, 12, 10), QTime(0, 10));
    const auto past = msg(2, "c", 2, pastMidnight);
    // Twenty minutes back from 00:10 on 10 December is 23:50 on the 9th, so the calendar day
    // changes while the gap stays under the 30 minutes that keep a group together.
    const auto before = msg(1, "c", 2, pastMidnight.addSecs(-20 * 60));
    EXPECT_FALSE(Look::of(past, std::nullopt, before, false, false, false, kNow).dateChip);
    EXPECT_TRUE(Look::of(past, std::nullopt, before, false, true, false, kNow).dateChip);
    // The announcement of the bubble below squares the corner of the bubble above it.
    const auto above = msg(1, "c", 1, kNow.addSecs(-60));
    const auto below = msg(2, "c", 1, kNow);
    // Both calls get the same pair, one minute apart; only the sixth argument differs. Normally
    // the upper bubble joins the lower one with an 8, and the announced date between them turns
    // that into the 0 of a group's end.
    EXPECT_EQ(Look::of(above, below, std::nullopt, false, false, false, kNow).bottomLeft, 8);
    EXPECT_EQ(Look::of(above, below, std::nullopt, false, false, true, kNow).bottomLeft, 0);
}

// One bubble on a stage, with the shell and the actions it calls.
struct BubbleStage
{
    ChatStage stage;
    FakeDetailShell shell;
    // One context is passed to every bubble added to the stage, so a test replaces a callback
    // here, such as openPage or cached, instead of setting it on a bubble.
    std::shared_ptr<SocialBubbleContext> context = std::make_shared<SocialBubbleContext>();
    // Messages handed to the resend action, in order. Nothing is sent; tests read this list to see
    // which taps asked for a resend.
    QList<ConversationDetail> resent;

    BubbleStage()
    {
        context->sy = unit();
        context->sx = unit();
        context->texts = ChatTexts::of(stage.window.get());
        context->kitTexts = ui::UiKitTexts::of(stage.window.get());
        context->shell = &shell;
        // The callback captures this, and the context also holds the address of the shell member,
        // so a stage must not be copied or moved while its bubbles are in use.
        context->resend = [this](const ConversationDetail &m) { resent.append(m); };
        context->windowWidth = 500;
    }

    SocialChatItem *add(ConversationDetail m, std::optional<ConversationDetail> newer = {},
                        std::optional<ConversationDetail> older = {})
    {
        // The side is derived from the message, so a message made by msg() for "staff" is shown as
        // an own bubble without the caller saying so.
        const bool own = !m.isMsgIn;
        return stage.hold(new SocialChatItem(m, newer, older, own, context));
    }
};

// Drives real bubble widgets by tap and long press, and watches the effects through the resend
// list, the clipboard and the date listener.
TEST(SocialChatItem, StatusLinesTapToResendAndLongPress)
{
    BubbleStage s;
    auto ownFailed = msg(-1, "staff", 1, kNow);
    ownFailed.error = true;
    auto customerFailed = msg(8, "c", 1, kNow);
    customerFailed.error = true;
    auto ownSending = msg(-1, "staff", 1, kNow, QStringLiteral("đang đi"));
    ownSending.loading = true;
    auto *failedBubble = s.add(ownFailed);
    auto *customerBubble = s.add(customerFailed);
    auto *sendingBubble = s.add(ownSending);
    auto *html = s.add(msg(9, "c", 1, kNow, QStringLiteral("<p>Giá <b>100</b> đồng</p>")));
    // One minute older and from the same customer, so the picture below it belongs to a group.
    // That is the situation in which its long press toggles the date.
    const auto older = msg(1, "c", 2, kNow.addSecs(-60));
    auto imageMessage = msg(2, "c", 2, kNow);
    auto *image = s.add(imageMessage, std::nullopt, older);
    s.stage.addStretch();
    s.stage.show();

    EXPECT_TRUE(failedBubble->shownTexts().contains("Nhấn để gửi lại"));
    EXPECT_TRUE(customerBubble->shownTexts().contains("Lỗi"));
    EXPECT_TRUE(sendingBubble->shownTexts().contains("Đang gửi..."));

    failedBubble->tap();
    customerBubble->tap(); // a customer's message is not ours to resend
    // One entry after two taps means the customer's bubble added nothing. The check is fatal
    // because the next line reads the first entry.
    ASSERT_EQ(s.resent.size(), 1);
    EXPECT_EQ(s.resent[0], ownFailed);

    // A long press copies text (without its markup) ...
    EXPECT_EQ(html->copyToClipboard(), QString("Giá 100 đồng"));
    html->longPress();
    EXPECT_EQ(QApplication::clipboard()->text(), "Giá 100 đồng");
    // Copying and toggling the date exclude each other: the text bubble copied, so its date stays
    // hidden.
    EXPECT_FALSE(html->dateShown());
    // ... and toggles the date of a picture inside a group, telling the bubble above.
    QList<QPair<ConversationDetail, bool>> announced;
    s.shell.dateListeners.push_back(
        {s.stage.window.get(), [&](const ConversationDetail &chat, bool show) {
             announced.append({chat, show});
         }});
    // The text copied from the previous bubble is still on the clipboard; without clearing it the
    // emptiness check below would fail even if the picture copied nothing.
    QApplication::clipboard()->clear();
    image->longPress();
    EXPECT_TRUE(image->dateShown());
    EXPECT_TRUE(QApplication::clipboard()->text().isEmpty());
    ASSERT_EQ(announced.size(), 1);
    // The announcement carries the older neighbour given to add(), not the picture itself, because
    // it is the bubble above that has to change its corner.
    EXPECT_EQ(announced[0].first, older);
    EXPECT_TRUE(announced[0].second);
}

// Launches attachments and checks where they go: pictures to a gallery page through openPage,
// files to the shell as a link.
TEST(SocialChatItem, AttachmentsOpenTheirGalleryOrTheirLink)
{
    BubbleStage s;
    QList<QWidget *> pages;
    // Records the page instead of showing it, which leaves the test to inspect and delete it.
    s.context->openPage = [&](QWidget *page) { pages.append(page); };
    auto image = [](qint64 id, const QString &href) {
        ConversationDetail m = msg(id, "c", 2, kNow);
        m.href = href;
        m.thumb = href;
        return m;
    };
    // The text message between the two pictures must not become a gallery page. Picture 3 is at
    // position 2 in this list but at index 1 in the gallery, which has 2 pages.
    const QList<ConversationDetail> cached{image(1, "https://x.test/1.png"), msg(2, "c", 1, kNow),
                                           image(3, "https://x.test/3.png")};
    s.context->cached = [&] { return cached; };
    struct Case
    {
        const char *name;
        ConversationDetail message;
        int pages;
        int index;
    };
    // Picture 9 is not in the cached list, so its gallery holds that picture alone: 1 page, index
    // 0.
    for (const Case &c : {Case{"in the cached gallery", image(3, "https://x.test/3.png"), 2, 1},
                          Case{"not cached: alone", image(9, "https://x.test/9.png"), 1, 0}}) {
        SCOPED_TRACE(c.name);
        // Drops the pointer left by the previous round, whose gallery has been deleted, and lets
        // the size check count this launch only.
        pages.clear();
        auto *bubble = s.add(c.message);
        bubble->launchFile();
        ASSERT_EQ(pages.size(), 1);
        auto *gallery = qobject_cast<MultiImageView *>(pages[0]);
        ASSERT_NE(gallery, nullptr);
        EXPECT_EQ(gallery->pageCount(), c.pages);
        EXPECT_EQ(gallery->currentIndex(), c.index);
        delete gallery;
    }

    // Files go to the shell's launcher; an image that failed to load opens nothing.
    auto file = msg(5, "c", 4, kNow);
    file.href = QStringLiteral("https://x.test/bao_gia.pdf");
    file.fileName = QStringLiteral("bao_gia.pdf");
    s.add(file)->launchFile();
    // Compares the whole list, so it also shows that the galleries opened above did not go through
    // the shell.
    EXPECT_EQ(s.shell.opened, QList<QUrl>{QUrl("https://x.test/bao_gia.pdf")});
    pages.clear();
    // Same id and link as a cached picture, so a working one would open the gallery; the missing
    // thumb is what stops it.
    ConversationDetail unreadable = image(1, "https://x.test/1.png");
    unreadable.thumb.clear(); // its picture cannot be loaded
    auto *broken = s.add(unreadable);
    broken->launchFile();
    EXPECT_TRUE(broken->imageFailed());
    EXPECT_TRUE(pages.isEmpty());
}

// A message as the backend sends it. The time is counted from the real clock and grows with the id
// by a minute: id 1 is 59 minutes old and id 8 is 52. Higher ids are therefore newer, and
// neighbours stay close enough to group.
json wireMessage(qint64 id, bool fromCustomer, const char *content, qint64 type = 1)
{
    return {{"conversation_detail_id", id},
            {"conversation_id", 5},
            {"type", type},
            {"content", content},
            {"is_msg_in", fromCustomer},
            {"sender_id", fromCustomer ? "c" : "staff"},
            {"sender_name", fromCustomer ? "Minh Anh" : "Lan"},
            {"created_at_timestamp", QDateTime::currentSecsSinceEpoch() - 3600 + 60 * id}};
}

// Wraps messages in the answer of one page. The total is fixed at 99 and doesn't follow the number
// of messages given.
json wirePage(json messages, int totalPage = 1)
{
    return {{"meta", {{"total", 99}, {"totalPage", totalPage}}}, {"data", std::move(messages)}};
}

// A conversation screen over the fake backend, in a window of its own.
struct ScreenStage : SocialChatFixture
{
    // The object is created by hand inside a test, so the test framework doesn't run its set-up
    // steps; the constructor calls setUp() itself, before a screen can send a request.
    explicit ScreenStage(QSize size = {520, 760})
        : stage(size)
    {
        setUp();
    }
    // The test framework declares this body pure virtual, so an empty one is needed to create the
    // fixture as an ordinary object.
    void TestBody() override {}
    using SocialChatFixture::backend;
    using SocialChatFixture::requestsTo;

    FakeDetailShell shell; // outlives the screen, which tells it of its closing
    ChatStage stage;
    std::shared_ptr<SocialChatBloc> list;
    // Handed to the thumbnail loader in open(), so a test that wants another extractor must
    // replace it before opening the screen.
    std::shared_ptr<FrameExtractor> extractor = std::make_shared<NoFrameExtractor>();
    // Read again for each quota request, so changing it in the middle of a test changes the next
    // answer.
    json quota = {{"success", true},
                  {"data", {{"quota", 3}, {"message", "Còn <strong>3</strong> tin miễn phí"}}}};
    // Answers keyed by the exact query string, including the order of its parameters:
    // "page=1&conversation_id=5" is found, the same parameters swapped are not. A query without an
    // entry gets an empty list with 0 pages.
    std::map<QByteArray, FakeResponse> pages;

    void setUp()
    {
        backend.on("GET", "/apiv2/conversation-detail", [this](const CapturedRequest &request) {
            auto it = pages.find(request.rawQuery);
            return it != pages.end() ? it->second : FakeResponse::json(wirePage(json::array(), 0));
        });
        backend.on("GET", "/apiv2/conversation/get-zalo-quota",
                   [this](const CapturedRequest &) { return FakeResponse::json(quota); });
        backend.on("GET", "/apiv2/chat-group", FakeResponse::json({{"data", json::array()}}));
        // Sending is answered with status 500, which gives the tests their failed messages without
        // further set-up.
        backend.on("POST", "/apiv2/conversation/send-msg",
                   FakeResponse::json({{"success", false}}, 500));
        list = std::make_shared<SocialChatBloc>(social);
    }

    // Builds the screen with its dependencies and shows it. It returns without waiting for the
    // first page, so callers go on with settled().
    SocialChatDetail *open(qint64 id = 5)
    {
        SocialChatDetailDeps deps;
        deps.calls = RepositorySocialChatCalls::over(social);
        deps.list = list;
        // The shell is a member of this stage, so the shared pointer gets a deleter that does
        // nothing; deleting it there would destroy the member twice.
        deps.shell = std::shared_ptr<SocialChatDetailShell>(&shell, [](auto *) {});
        HttpClientOptions options;
        // The thumbnail loader has an HTTP client of its own, which needs the backend's
        // certificates to fetch files such as the video clip from it.
        options.caCertificates = backend.caCertificates();
        deps.thumbs =
            std::make_shared<VideoThumbLoader>(std::make_shared<PlainHttpClient>(options),
                                               extractor, std::make_shared<PrivateFileArea>());
        ConversationInfo info;
        info.id = id;
        info.name = QStringLiteral("Minh Anh");
        info.phones = {"0912345678", "0287654321"};
        info.unreadCount = 1;
        auto *screen = stage.hold(new SocialChatDetail(info, deps));
        stage.show();
        return screen;
    }
};

// Waits for the end of loading, not for success: it also holds after an answer of 500, which the
// placeholder tests rely on.
bool settled(SocialChatDetail *screen)
{
    return waitUntil([&] { return !screen->model()->data().loading; });
}

TEST(SocialChatDetailScreen, QuotaBannerReplyStripAndSwitching)
{
    ScreenStage s;
    // The newest message comes first, and row 0 of the screen is that message, here id 3.
    s.pages["page=1&conversation_id=5"] = FakeResponse::json(
        wirePage({wireMessage(3, true, "Cho tôi hỏi giá"), wireMessage(2, false, "Chào anh")}));
    auto *screen = s.open();
    ASSERT_TRUE(settled(screen));
    // The quota has a request of its own, so the banner may still be missing when the messages
    // have settled.
    ASSERT_TRUE(waitUntil([&] { return screen->quotaBanner()->isVisible(); }));
    EXPECT_TRUE(screen->quotaBanner()->styleSheet().contains("#DCF6E8"));
    // The backend's <strong> tags arrive in the label as <b>.
    EXPECT_EQ(screen->quotaText()->text(), "Còn <b>3</b> tin miễn phí");
    // The first of the two phones is selected, with its middle digits masked: 0912345678 keeps 091
    // and 678, and four stars stand for 2345.
    EXPECT_EQ(screen->phoneSelector()->currentText(), "091****678");
    ASSERT_TRUE(waitUntil([&] { return screen->bubbleAt(0) != nullptr; }));
    EXPECT_TRUE(screen->bubbleAt(0)->shownTexts().contains("Cho tôi hỏi giá"));

    screen->model()->reply(screen->model()->data().messages.first());
    EXPECT_TRUE(screen->replyStrip()->isVisible());
    EXPECT_EQ(screen->replyTitle()->text(), "Đang trả lời Minh Anh");
    EXPECT_EQ(screen->replyBody()->text(), "Cho tôi hỏi giá");
    EXPECT_EQ(screen->replyThumbnail(), nullptr);

    // A picture being answered shows its kind and its picture; without a link, no picture.
    PictureServer pictures;
    ConversationDetail picture;
    picture.id = 9;
    picture.type = 2;
    picture.senderName = QStringLiteral("Minh Anh");
    picture.thumb = pictures.serve("/p.png");
    picture.href = picture.thumb;
    screen->model()->reply(picture);
    EXPECT_EQ(screen->replyBody()->text(), "Hình ảnh: ");
    ASSERT_NE(screen->replyThumbnail(), nullptr);
    // The thumbnail label exists at once but its pixmap arrives later over the network, so the
    // size is checked only after the wait.
    ASSERT_TRUE(waitUntil([&] { return !screen->replyThumbnail()->pixmap().isNull(); }));
    EXPECT_EQ(screen->replyThumbnail()->pixmap().size(), QSize(32, 32));
    // Only the link is cleared and the thumb stays set: a picture without its link gets no
    // thumbnail in the strip.
    picture.href.clear();
    screen->model()->reply(picture);
    EXPECT_EQ(screen->replyThumbnail(), nullptr);

    // A quota of 0 is red; an answer with success false shows no banner.
    s.quota["data"]["quota"] = 0;
    await(screen->model()->getZaloQuote(5));
    EXPECT_TRUE(screen->quotaBanner()->styleSheet().contains("#FDDCDC"));

    // Set before the switch, so a quota request made for the new conversation already gets this
    // answer.
    s.quota = {{"success", false}};
    ConversationInfo other;
    other.id = 6;
    other.name = QStringLiteral("Bảo");
    screen->reloadWithNewChat(other);
    // Checked straight after the switch, without waiting: the strip and the banner of the previous
    // conversation must be gone before new answers arrive.
    EXPECT_FALSE(screen->replyStrip()->isVisible());
    EXPECT_FALSE(screen->quotaBanner()->isVisible());
    ASSERT_TRUE(settled(screen));
    // Leaves time for a late quota answer, which must not bring the banner back.
    spin(100);
    EXPECT_FALSE(screen->quotaBanner()->isVisible());
    EXPECT_EQ(screen->nameLabel()->text(), "Bảo");
    // The new conversation has no phones, so the two entries of the previous one must have been
    // removed.
    EXPECT_EQ(screen->phoneSelector()->count(), 0);
}

TEST(SocialChatDetailScreen, PlaceholdersAndAFailedMessageSentAgain)
{
    ScreenStage s;
    s.pages["page=1&conversation_id=5"] = FakeResponse::json({}, 500);
    auto *screen = s.open();
    ASSERT_TRUE(settled(screen));
    ASSERT_NE(screen->placeholder(), nullptr);
    auto *reload = screen->placeholder()->findChild<QPushButton *>("reload");
    ASSERT_NE(reload, nullptr);
    EXPECT_EQ(reload->text(), "Tải lại");

    // Swapped before the click, so the retry of the same query now succeeds.
    s.pages["page=1&conversation_id=5"] =
        FakeResponse::json(wirePage({wireMessage(3, true, "Alo")}));
    reload->click();
    // Waits for the message rather than for settled(), which already held before the click and
    // could return before the retry has started.
    ASSERT_TRUE(waitUntil([&] { return screen->model()->data().messages.size() == 1; }));
    EXPECT_EQ(screen->placeholder(), nullptr);

    // The send fails: the row says so and a tap sends it again.
    await(screen->model()->sendMessage(QStringLiteral("Báo giá gửi anh")));
    ASSERT_TRUE(waitUntil([&] {
        auto *row = screen->bubbleAt(0);
        // The row may not exist yet on the first rounds of the wait, hence the null check. The
        // failed message is the newest, so it becomes row 0.
        return row && row->message().error;
    }));
    EXPECT_TRUE(screen->bubbleAt(0)->shownTexts().contains("Nhấn để gửi lại"));
    // Counted before the tap, so the check below needs one more request and doesn't depend on how
    // many the first attempt made.
    const int sends = s.requestsTo("/apiv2/conversation/send-msg");
    screen->bubbleAt(0)->tap();
    ASSERT_TRUE(waitUntil([&] { return s.requestsTo("/apiv2/conversation/send-msg") > sends; }));
}

TEST(Screenshots, SocialChatDetail)
{
    ScreenStage s(QSize(520, 1100));
    PictureServer pictures;
    const QString photo = pictures.serve("/photo.png", {180, 120}, QColor(0x4F, 0x9D, 0xDE));
    // The video's picture: a still frame from the extractor.
    struct StillFrames final : FrameExtractor
    {
        // Ignores the request and returns the same green JPG, so the short text served as the clip
        // never has to be a real video.
        QCoro::Task<std::optional<QByteArray>> extract(FrameRequest) override
        {
            co_return PictureServer::encoded({320, 180}, "JPG", QColor(0x2E, 0x7D, 0x32));
        }
    };
    // Must come before open(), which passes the extractor on to the thumbnail loader.
    s.extractor = std::make_shared<StillFrames>();
    s.backend.on("GET", "/clip.mp4", FakeResponse::text("head", 206, "video/mp4"));

    json video = wireMessage(6, true, "");
    video["type"] = 6;
    video["href"] = s.backend.url("/clip.mp4").toStdString();
    video["thumb"] = "t";
    json image = wireMessage(5, false, "");
    image["type"] = 2;
    image["thumb"] = photo.toStdString();
    image["href"] = photo.toStdString();
    json file = wireMessage(4, true, "");
    file["type"] = 4;
    file["file_name"] = "bao_gia.pdf";
    file["href"] = "https://example.invalid/bao_gia.pdf";
    json quoted = wireMessage(7, false, "Dạ, bên em gửi báo giá ạ");
    quoted["quoted"] = wireMessage(3, true, "Cho tôi hỏi giá");
    json notice = wireMessage(8, true, "Khách hàng đã chia sẻ vị trí", 11);
    json update = wireMessage(1, false, "", 0);
    update["user"] = {{"id", 2}, {"full_name", "Lan"}};
    // Newest first, from id 8 down to id 1, with a row for each kind of message: notice, quoted
    // reply, video, image, file, plain text, highlighted text and update record.
    s.pages["page=1&conversation_id=5"] = FakeResponse::json(wirePage(
        {notice, quoted, video, image, file, wireMessage(3, true, "Cho tôi hỏi giá"),
         wireMessage(2, true, "Xin chào shop, <b>sản phẩm</b> này còn không?", 5), update}));
    auto *screen = s.open();
    ASSERT_TRUE(settled(screen));
    ASSERT_TRUE(waitUntil([&] { return screen->quotaBanner()->isVisible(); }));
    // Index 5 is message 3, the plain question. It is picked before the send below adds a newer
    // message to the conversation and could move the positions.
    screen->model()->reply(screen->model()->data().messages[5]);
    await(screen->model()->sendMessage(QStringLiteral("Anh xem giúp em nhé"))); // it fails
    spin(600); // the pictures arrive
    saveScreenshot(s.stage.window.get(), QStringLiteral("social_chat_detail"));

    s.quota["data"]["quota"] = 0;
    s.quota["data"]["message"] = "Đã hết <strong>lượt gửi</strong> tin trong hôm nay";
    await(screen->model()->getZaloQuote(5));
    // Closes the reply strip, so the second picture differs from the first by the red banner and
    // the missing strip.
    screen->model()->cancelReply();
    saveScreenshot(s.stage.window.get(), QStringLiteral("social_chat_detail_quota_red"));
}

// Pictures the screen after its first page failed with status 500, when the placeholder with the
// reload button stands in for the messages.
TEST(Screenshots, SocialChatDetailPlaceholders)
{
    ScreenStage s;
    s.pages["page=1&conversation_id=5"] = FakeResponse::json({}, 500);
    auto *screen = s.open();
    ASSERT_TRUE(settled(screen));
    saveScreenshot(s.stage.window.get(), QStringLiteral("social_chat_detail_error"));
}

} // namespace
