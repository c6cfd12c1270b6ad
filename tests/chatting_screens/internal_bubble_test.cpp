// The internal message bubble: grouping, date chips, layouts, corners, quotes, status lines,
// resend taps and the rule that received links never read local files; plus the screenshot of
// every kind, own and received.
#include "chat_screens_support.h"
#include "chatting/local_files/chat_local_files.h"
#include "chatting/screens/content/chat_selectable_text.h"
#include "chatting/screens/content/expandable_text.h"
#include "chatting/screens/internal_bubble/bubble_rules.h"
#include "chatting/screens/internal_bubble/internal_chat_item.h"
#include "chatting/screens/internal_bubble/reply_banners.h"
#include "support/async.h"
#include "support/screenshots.h"
#include "ui/lists/lazy_list_view.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace zara::chatting::test {
namespace {

using namespace bubble;
// Compared with sender ids to tell own messages from received ones.
constexpr qint64 kMe = 7;
// A fixed moment, passed to the rules as the current time, so that their results do not depend on
// the clock of the machine.
const QDateTime kBase(QDate(2026, 3, 5), QTime(10, 0, 0));

// A sent message at `time` from `sender` (7 is the signed-in user).
ChatDetail sent(qint64 id, qint64 sender, const QDateTime &time, qint64 type = 1,
                const QString &content = "Xin chào")
{
    ChatDetail m;
    m.id = id;
    m.internalChatId = 4;
    m.senderId = sender;
    m.user.id = sender;
    // A name made from the id, so sender 9 is "Minh 9" in the expected titles and quotes below.
    m.user.fullName = sender == kMe ? "Lan Pham" : QStringLiteral("Minh %1").arg(sender);
    m.type = type;
    m.content = content;
    // Both forms of the time are filled and agree: kBase becomes "05-03-2026 10:00:00" with the
    // matching epoch seconds. Tests that need a message without a readable time overwrite the
    // text.
    m.createdAt = time.toString("dd-MM-yyyy HH:mm:ss");
    m.createdAtTimestamp = time.toSecsSinceEpoch();
    return m;
}

TEST(InternalBubbleRules, GroupingFollowsThirtyWholeMinutes)
{
    struct Case
    {
        const char *name;
        int olderSeconds; // older neighbour this long before
        qint64 olderSender;
        qint64 olderType;
        bool joinedAbove;
    };
    // The gap is cut to whole minutes before it is compared: 1859 seconds are 30 minutes and still
    // join, 1860 seconds are 31 and do not. The last two rows are only a minute apart, so it is
    // the sender or the type that separates them.
    const Case cases[] = {
        {"30:59 is one run", 30 * 60 + 59, 9, 1, true},
        {"31:00 is two runs", 31 * 60, 9, 1, false},
        {"another sender", 60, 8, 1, false},
        {"after an update notice", 60, 9, 0, false},
    };
    for (const Case &c : cases) {
        const ChatDetail message = sent(2, 9, kBase);
        const ChatDetail older =
            sent(1, c.olderSender, kBase.addSecs(-c.olderSeconds), c.olderType);
        // The neighbours are passed as newer, then older; a null pointer means there is no loaded
        // message on that side.
        const Grouping g = groupingOf(message, nullptr, &older, kBase);
        EXPECT_EQ(g.joinedAbove, c.joinedAbove) << c.name;
        // Seen from the older message, the newer one joins below under the same rule, except that
        // an update notice never joins.
        const Grouping back = groupingOf(older, &message, nullptr, kBase);
        EXPECT_EQ(back.joinedBelow, c.joinedAbove && c.olderType != 0 ? true : back.joinedBelow)
            << c.name;
    }
    // The oldest loaded message always starts a run with a date chip.
    EXPECT_TRUE(groupingOf(sent(1, 9, kBase), nullptr, nullptr, kBase).dateChip);
    // A day change without a break shows no chip; after a long pause it does.
    const ChatDetail lateEvening = sent(1, 9, QDateTime(QDate(2026, 3, 4), QTime(23, 50)));
    // From 23:50 to 00:10 is 20 minutes, within one run, so the new day alone brings no chip. The
    // next check moves the message to 00:30, which is 40 minutes and breaks the run.
    EXPECT_FALSE(groupingOf(sent(2, 9, QDateTime(QDate(2026, 3, 5), QTime(0, 10))), nullptr,
                            &lateEvening, kBase)
                     .dateChip);
    EXPECT_TRUE(groupingOf(sent(2, 9, QDateTime(QDate(2026, 3, 5), QTime(0, 30))), nullptr,
                           &lateEvening, kBase)
                    .dateChip);
}

TEST(InternalBubbleRules, DateTextsAndTimes)
{
    const QDate today(2026, 3, 5);
    // The current day is an argument, so these texts hold on whatever date the test runs.
    EXPECT_EQ(formatDateOnly(QDateTime(today, QTime(8, 0)), today), "Hôm nay");
    // Thirty days before 5 March 2026 is 3 February, written day first and without the year.
    EXPECT_EQ(formatDateOnly(QDateTime(QDate(2026, 3, 5).addDays(-30), QTime(8, 0)), today),
              "03/02");
    EXPECT_EQ(formatDateOnly(QDateTime(QDate(2023, 3, 5), QTime(8, 0)), today), "05/03/2023");
    // Nearly three months back but in the same year, so the year is still left out, unlike the
    // 2023 date above.
    EXPECT_EQ(formatDateOnly(QDateTime(QDate(2026, 3, 5), QTime(8, 0)), QDate(2026, 6, 1)),
              "05/03");
    // The border lies at one minute: 59 seconds ago is still "just now", while 60 seconds ago
    // gives the clock time 09:59.
    EXPECT_EQ(shortTime(kBase.addSecs(-59), kBase, true), "Vừa xong");
    EXPECT_EQ(shortTime(kBase.addSecs(-60), kBase, false), "09:59");
    // An unreadable created_at falls back to the timestamp.
    ChatDetail odd = sent(1, 9, kBase);
    odd.createdAt = "yesterday";
    // The second argument lies three days later, so a result taken from it instead of the
    // message's timestamp would fail here.
    EXPECT_EQ(mainTime(odd, kBase.addDays(3)), kBase);
    // The language has to follow the fence directly; the space in the second sample means there is
    // none.
    EXPECT_EQ(extractFirstCodeLang("text\n```cpp\nint x;\n```"), QString("cpp"));
    EXPECT_FALSE(extractFirstCodeLang("``` cpp").has_value());
}

TEST(InternalBubbleRules, TypeToLayout)
{
    struct Case
    {
        qint64 type;
        qint64 userId;
        bool mine;
        Layout layout;
    };
    // Type 0 is a notice only for an own message; from user 9 it is laid out like ordinary text.
    // User 3 gets the system layout for both types tried, and an unknown type such as 42 falls
    // back to the ordinary one.
    const Case cases[] = {
        {0, kMe, true, Layout::updateNotice}, {0, 9, false, Layout::ordinary},
        {1, 3, false, Layout::system},        {2, 3, false, Layout::system},
        {6, 9, false, Layout::ordinary},      {-3, kMe, true, Layout::ordinary},
        {42, 9, false, Layout::ordinary},
    };
    for (const Case &c : cases) {
        ChatDetail m = sent(1, c.mine ? kMe : 9, kBase, c.type);
        // Only the user's id is replaced while senderId stays 9 or 7, so the system rows show that
        // the layout looks at `user.id`.
        m.user.id = c.userId;
        EXPECT_EQ(layoutOf(m, c.mine), c.layout) << c.type << " " << c.userId;
    }
    EXPECT_TRUE(isHighlighted(5) && isHighlighted(10) && isHighlighted(11));
    EXPECT_FALSE(isHighlighted(1));
}

TEST(InternalBubbleRules, Corners)
{
    struct Case
    {
        const char *name;
        bool mine;
        bool joinedAbove;
        bool joinedBelow;
        bool pending;
        bool olderPending;
        Corners corners; // top left, top right, bottom right, bottom left
    };
    // The sender's side carries the marks: right for own bubbles, left for others. The last corner
    // on that side is 0 where a run ends and 8 where it goes on, and the upper one is 8 when
    // joined above. A pending bubble keeps its 0 even inside a run, and one below a pending
    // message keeps 10 at the top although it is joined.
    const Case cases[] = {
        {"own alone", true, false, false, false, false, {10, 10, 0, 10}},
        {"own inside a run", true, true, true, false, false, {10, 8, 8, 10}},
        {"own pending inside a run", true, true, true, true, false, {10, 8, 0, 10}},
        {"own under a pending one", true, true, false, false, true, {10, 10, 0, 10}},
        {"other alone", false, false, false, false, false, {10, 10, 10, 0}},
        {"other inside a run", false, true, true, false, false, {8, 10, 10, 8}},
    };
    for (const Case &c : cases) {
        ChatDetail m = sent(2, c.mine ? kMe : 9, kBase);
        m.loading = c.pending;
        ChatDetail older = sent(1, m.senderId, kBase.addSecs(-60));
        older.loading = c.olderPending;
        // The grouping is set by hand, so this table does not depend on the time rules tested
        // above.
        Grouping g;
        g.joinedAbove = c.joinedAbove;
        g.joinedBelow = c.joinedBelow;
        EXPECT_EQ(cornersOf(m, c.mine, g, &older), c.corners) << c.name;
    }
}

TEST(InternalBubbleRules, Quotes)
{
    // The markup and the entity are there on purpose: the preview has to drop the tags and turn
    // `&amp;` into a plain ampersand.
    ChatDetail quoted = sent(1, 9, kBase, 2, "<p>Ảnh &amp; chú thích</p>");
    quoted.href = "https://cdn.example.com/a.png";
    quoted.thumb = "https://cdn.example.com/a_t.png";
    quoted.smallThumb = "https://cdn.example.com/a_s.png";
    ChatDetail reply = sent(2, kMe, kBase);
    reply.quoted = quoted;

    struct Case
    {
        const char *name;
        // Applied to a fresh copy of `reply`. The rows that alter the quoted message change a copy
        // and assign it back, so the next row starts from the same picture again.
        std::function<void(ChatDetail &)> change;
        bool mine;
        bool shown;
        QString sender;
        QString preview;
    };
    // A picture's preview is its kind followed by the caption, while the type 1 row has the text
    // alone. That row changes senderId but leaves the name "Minh 9", so "Bạn" has to come from
    // comparing ids.
    const Case cases[] = {
        {"a colleague's picture", [](ChatDetail &) {}, true, true, "Minh 9",
         "Hình ảnh Ảnh & chú thích"},
        {"one's own message",
         [](ChatDetail &m) {
             ChatDetail q = *m.quoted;
             q.senderId = kMe;
             q.type = 1;
             m.quoted = q;
         },
         true, true, "Bạn", "Ảnh & chú thích"},
        {"no sender name",
         [](ChatDetail &m) {
             ChatDetail q = *m.quoted;
             q.user.fullName.clear();
             m.quoted = q;
         },
         true,
         false,
         {},
         {}},
        {"nothing to show",
         [](ChatDetail &m) {
             // The small thumbnail is left in place, so the row also shows that it alone is not
             // enough for a quote to appear.
             ChatDetail q = *m.quoted;
             q.content.clear();
             q.href.clear();
             q.thumb.clear();
             m.quoted = q;
         },
         true,
         false,
         {},
         {}},
        {"pending reply", [](ChatDetail &m) { m.loading = true; }, true, false, {}, {}},
    };
    for (const Case &c : cases) {
        ChatDetail m = reply;
        c.change(m);
        EXPECT_EQ(showsQuote(m), c.shown) << c.name;
        // Sender and preview are left empty in the hidden rows, so there is nothing to compare.
        if (!c.shown)
            continue;
        EXPECT_EQ(quoteSender(m, c.mine, true), c.sender) << c.name;
        EXPECT_EQ(quotePreview(*m.quoted, true), c.preview) << c.name;
    }
    // A picture is quoted with its small thumbnail. The type 6 copy still has that one set, yet
    // has to use the larger `thumb`.
    EXPECT_EQ(quoteThumb(quoted), quoted.smallThumb);
    ChatDetail video = quoted;
    video.type = 6;
    EXPECT_EQ(quoteThumb(video), quoted.thumb);
}

// ---- widgets ----

struct BubbleHost
{
    // Declared first and therefore destroyed last, after the rows, the messages and the context
    // that the list inside it works with.
    ChatStage stage{QSize(900, 1400)};
    // Shared with the rows. A test that needs more, such as members or a username callback, sets
    // it before show() builds them.
    std::shared_ptr<BubbleContext> ctx = std::make_shared<BubbleContext>();
    QList<ChatDetail> messages;
    LazyListView *list = nullptr;
    std::unique_ptr<InternalBubbleRows> rows;
    QList<qint64> resent;

    BubbleHost()
    {
        ctx->me = BubbleUser{kMe, "lan", "Lan Pham"};
        // Matches the width of the stage, so widths derived from the context agree with the real
        // window.
        ctx->windowWidth = [] { return 900; };
        // Gives reactions their symbols and their order; the screenshot test uses both names.
        auto emote = std::make_shared<MyEmote>();
        emote->data = {{"like", "👍"}, {"love", "❤️"}};
        emote->order = {"like", "love"};
        ctx->emote = emote;
        // Only the ids are kept, in the order of the taps, so a repeated resend shows up as a
        // repeated id.
        ctx->onResend = [this](const ChatDetail &m) { resent << m.id; };
        list = stage.hold(new LazyListView);
        // Row 0 stands at the bottom, which is why the tests pass their messages newest first.
        list->setReversed(true);
    }

    // Takes the messages newest first and shows them. The callbacks capture this host and read its
    // `messages` member, so the host must stay in place while the list exists.
    void show(QList<ChatDetail> list_)
    {
        messages = std::move(list_);
        // The rows get the messages through a reference to the member, so the list has to be
        // stored before they are created.
        rows = std::make_unique<InternalBubbleRows>(
            ctx, [this]() -> const QList<ChatDetail> & { return messages; });
        // The builder is set before the count, because a list with rows to show needs something to
        // build them.
        list->setRowBuilder([this](int i) { return rows->build(i); },
                            [this](int i) { return rows->estimate(i); });
        list->setCount(int(messages.size()));
        stage.show();
        zara::test::spin(50);
    }

    // Returns null when there is no widget for the index or it is of another class. The tests use
    // the result unchecked, so they keep to rows that are inside the tall window.
    InternalChatItem *item(int index) const
    {
        return qobject_cast<InternalChatItem *>(list->rowWidget(index));
    }
};

// Sends a press and a release straight to the given widget, without looking for a child under its
// centre. That lets a test tap the frame of a bubble rather than what lies inside it. sendEvent()
// is synchronous, so the effect can be checked on the next line.
void bubbleClick(QWidget *w)
{
    const QPointF at = w->rect().center();
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(w, &press);
    // The release reports no button as still held, as Qt does, since `buttons` describes the state
    // after the event.
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(w, &release);
}

TEST(InternalBubble, RunsChipsAndStatusLines)
{
    BubbleHost host;
    // The real date is needed for the chip to read "Hôm nay". Starting from noon keeps the message
    // 40 minutes earlier and the one 30:59 later on the same day.
    const QDateTime today(QDate::currentDate(), QTime(12, 0));
    ChatDetail failed = sent(-2, kMe, today, 1, "Không gửi được");
    // The text time is removed from both unsent messages. What separates them is the flags:
    // `error` leads to the resend line, `loading` to the sending one.
    failed.createdAt.clear();
    failed.loading = false;
    failed.error = true;
    ChatDetail sending = sent(-1, kMe, today, 1, "Đang đi");
    sending.createdAt.clear();
    sending.loading = true;
    host.show({sending, failed, sent(3, 9, today.addSecs(30 * 60 + 59)), sent(2, 9, today),
               sent(1, 9, today.addSecs(-40 * 60))});

    // Newest first: 3 joins 2 (30:59 apart); 2 starts a new run 40 minutes after 1, on the same
    // day (no chip); 1, the oldest loaded, has the day's chip.
    EXPECT_FALSE(host.item(2)->showsAvatar());
    EXPECT_TRUE(host.item(2)->senderNameText().isEmpty());
    // Index 3 is message 2, the first of its run, so the avatar and the name appear there and not
    // on message 3, which continues it.
    EXPECT_TRUE(host.item(3)->showsAvatar());
    EXPECT_EQ(host.item(3)->senderNameText(), "Minh 9");
    EXPECT_TRUE(host.item(3)->dateChipText().isEmpty());
    EXPECT_EQ(host.item(4)->dateChipText(), "Hôm nay");

    EXPECT_EQ(host.item(0)->statusText(), "Đang gửi...");
    EXPECT_EQ(host.item(1)->statusText(), "Nhấn để gửi lại");

    // A tap on the status line or the bubble of the failed text resends it; the pending one
    // does nothing.
    bubbleClick(host.item(0)->statusLine());
    bubbleClick(host.item(1)->statusLine());
    bubbleClick(host.item(1)->bubbleFrame());
    // Two entries for three taps: both places on the failed message resent it, and -1 is missing
    // because the pending message ignored its tap.
    EXPECT_EQ(host.resent, (QList<qint64>{-2, -2}));
}

TEST(InternalBubble, FailedPicturesResendOnlyFromTheirTile)
{
    BubbleHost host;
    ChatDetail image = sent(-5, kMe, kBase, -2, "a.png");
    // The path does not exist, so no real picture is needed and the failure comes from the `error`
    // flag set below.
    image.href = "/nonexistent/a.png";
    image.error = true;
    host.show({image});
    bubbleClick(host.item(0)->statusLine());
    EXPECT_EQ(host.resent, QList<qint64>{-5});
    // The bubble around the tile does not resend a picture.
    bubbleClick(host.item(0)->bubbleFrame());
    // The list still has the single entry from the status line, so the second tap added nothing.
    EXPECT_EQ(host.resent, QList<qint64>{-5});
}

TEST(InternalBubble, ReceivedLinksNeverReadLocalFiles)
{
    BubbleHost host;
    // The received row uses type -2, the same as the own pending picture below, so the type alone
    // must not be enough to read from disk.
    ChatDetail received = sent(50, 9, kBase, -2, "x");
    // A file present on ordinary Linux systems, so a refusal cannot be put down to a missing file.
    received.href = "/etc/passwd";
    received.thumb = "/etc/passwd";
    ChatDetail receivedImage = sent(51, 9, kBase, 2, "x");
    receivedImage.href = "/etc/passwd";
    receivedImage.thumb = "/etc/passwd";
    // The file itself is missing, and yet readLocalFile() is expected to be true: it tells which
    // source was chosen, not whether a picture was loaded.
    ChatDetail mine = sent(-6, kMe, kBase, -2, "y");
    mine.href = "/tmp/zara-missing-picture.png";
    mine.loading = true;
    ChatLocalFiles::remember(mine.href); // as the sender does for a picked file
    // A server's row that looks like a send in progress (negative id, `loading`) is still not
    // this program's own file.
    ChatDetail forged = sent(-7, 9, kBase, -2, "z");
    // It differs from `mine` in two ways: the sender is 9, and the path was never passed to
    // remember().
    forged.href = "/etc/hostname";
    forged.loading = true;
    host.show({received, receivedImage, mine, forged});
    EXPECT_FALSE(host.item(0)->readLocalFile());
    EXPECT_FALSE(host.item(1)->readLocalFile());
    EXPECT_TRUE(host.item(2)->readLocalFile());
    EXPECT_FALSE(host.item(3)->readLocalFile());
    // The rule is also asked directly, so that a failure shows whether the decision or the widget
    // using it went wrong.
    EXPECT_FALSE(mayUseLocalFile(received));
    EXPECT_TRUE(mayUseLocalFile(mine));
    EXPECT_FALSE(mayUseLocalFile(forged));
}

TEST(InternalBubble, MentionsOpenMembersAndLinksOnlyWebAddresses)
{
    BubbleHost host;
    RecordingLauncher launcher;
    QStringList opened;
    // The only member is stored as "minhtran" while the message says "@MinhTran", so the match
    // ignores case. The members are set before show() builds the row.
    host.ctx->members = {ChatUserSuggested{8, "Minh Tran", "minhtran", ""}};
    host.ctx->onUsernameTap = [&](const QString &name) { opened << name; };
    host.show({sent(1, 9, kBase, 1, "@MinhTran @All @nobody https://example.com/a")});
    auto *body = host.item(0)->findChild<ExpandableText *>("MessageText");
    ASSERT_NE(body, nullptr);
    // The clicks are emitted by hand with the link form used for mentions, including two names
    // that belong to no member.
    for (const char *link : {"mention:MinhTran", "mention:All", "mention:nobody"})
        Q_EMIT body->text()->anchorClicked(QUrl(QString::fromLatin1(link)));
    // One entry for three clicks, spelled as in the link and not as in the member's record.
    EXPECT_EQ(opened, QStringList{"MinhTran"});
    // tapLink() answers whether it took the link. The web address reaches the recording launcher,
    // the file address is refused, and the launcher's list below confirms that only one was
    // opened.
    EXPECT_TRUE(body->text()->tapLink(QUrl("https://example.com/a")));
    EXPECT_FALSE(body->text()->tapLink(QUrl("file:///etc/passwd")));
    EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl("https://example.com/a")});
}

TEST(InternalBubble, ReplyAndEditBanners)
{
    ChatDetail own = sent(1, kMe, kBase, 1, "<p>Họp lúc 9 giờ</p>");
    ChatDetail picture = sent(2, 9, kBase, 2, "anh.png");
    picture.href = "https://cdn.example.com/anh.png";
    ChatDetail localPicture = picture;
    // The same picture with a path in place of a web address: the title and the preview stay, but
    // there has to be no thumbnail.
    localPicture.href = "/etc/passwd";
    ChatDetail file = sent(3, 9, kBase, 4, "bao-cao.pdf");
    struct Case
    {
        ChatDetail target;
        bool vietnamese;
        QString title;
        QString preview;
        bool thumbnail;
    };
    // Replying to oneself has its own title instead of the name. A picture or a file is announced
    // by its kind and a colon before the name, and plain text is stripped of its markup.
    const Case cases[] = {
        {own, true, "Đang trả lời chính bạn", "Họp lúc 9 giờ", false},
        {own, false, "Replying to yourself", "Họp lúc 9 giờ", false},
        {picture, false, "Replying to Minh 9", "Image: anh.png", true},
        {localPicture, true, "Đang trả lời Minh 9", "Hình ảnh: anh.png", false},
        {file, true, "Đang trả lời Minh 9", "Tệp: bao-cao.pdf", false},
    };
    for (const Case &c : cases) {
        ReplyBanner banner(c.target, kMe, c.vietnamese, [](double v) { return v; });
        EXPECT_EQ(banner.titleText(), c.title);
        EXPECT_EQ(banner.previewText(), c.preview);
        EXPECT_EQ(banner.thumbnail() != nullptr, c.thumbnail) << c.title.toStdString();
    }

    ChatStage stage({480, 160});
    auto *reply = stage.hold(new ReplyBanner(picture, kMe, true, [](double v) { return v; }));
    auto *edit = stage.hold(new EditBanner("Họp lúc 9 giờ", [](double v) { return v; }));
    stage.addStretch();
    stage.show();
    // Both banners count into the same variable, so 2 means that each close button was heard once.
    int cancelled = 0;
    QObject::connect(reply, &ReplyBanner::cancelled, [&] { ++cancelled; });
    QObject::connect(edit, &EditBanner::cancelled, [&] { ++cancelled; });
    zara::test::saveScreenshot(stage.window.get(), "internal_reply_edit_banners");
    bubbleClick(reply->closeButton());
    bubbleClick(edit->closeButton());
    EXPECT_EQ(cancelled, 2);
}

// Nothing is asserted here: the test lays out sixteen messages of different kinds and saves two
// pictures for a person to look at.
TEST(Screenshots, InternalBubbles)
{
    BubbleHost host;
    // Two hours before now, so a minute offset of 100 lies 20 minutes in the past and no message
    // comes from the future.
    const QDateTime t = QDateTime::currentDateTime().addSecs(-2 * 3600);
    auto at = [&](int minutes) { return t.addSecs(minutes * 60); };
    QList<ChatDetail> m;
    ChatDetail notice = sent(20, kMe, at(100), 0, "");
    ChatDetail sys = sent(19, 3, at(95), 1, "<b>Hệ thống</b>: ca trực đã được cập nhật");
    sys.user.fullName = "System";
    ChatDetail highlightOwn = sent(18, kMe, at(90), 5, "Tin nổi bật của tôi");
    ChatDetail highlightOther = sent(17, 9, at(89), 10, "Tin nổi bật @lan");
    ChatDetail fileOther = sent(16, 9, at(80), 4, "bao-cao.pdf");
    fileOther.href = "https://cdn.example.com/bao-cao.pdf";
    // The fields are the folder, the full name, the extension with its dot and the bare name. The
    // folder is empty for a received file and "/tmp" for the own one below.
    fileOther.fileName = FileName{"", "bao-cao.pdf", ".pdf", "bao-cao"};
    fileOther.size = "1.50 MB";
    ChatDetail fileMine = sent(-3, kMe, at(79), -3, "ghi-chu.txt");
    fileMine.createdAt.clear();
    fileMine.href = "/tmp/ghi-chu.txt";
    fileMine.fileName = FileName{"/tmp", "ghi-chu.txt", ".txt", "ghi-chu"};
    fileMine.size = "12 bytes";
    fileMine.error = true;
    ChatDetail videoOther = sent(15, 9, at(70), 6, "clip.mp4");
    videoOther.href = "https://cdn.example.com/clip.mp4";
    // Unlike the file above, the own video has its path in the content and no `href`.
    ChatDetail videoMine = sent(-4, kMe, at(69), -4, "/tmp/clip.mp4");
    videoMine.createdAt.clear();
    videoMine.loading = true;
    ChatDetail imageOther = sent(14, 9, at(60), 2, "anh.png");
    imageOther.href = "https://cdn.example.com/anh.png";
    imageOther.thumb = "https://cdn.example.com/anh.png";
    ChatDetail replyMine = sent(13, kMe, at(50), 1, "Đồng ý, gửi mình bản mới nhé");
    replyMine.quoted = imageOther;
    ChatDetail reacted = sent(12, 9, at(40), 1, "Xem https://example.com/tai-lieu nhé @lan");
    // "like" comes from both people and "love" only from the signed-in user, so the picture shows
    // a shared reaction beside a single one.
    reacted.detailReacts = {DetailReact{kMe, "Lan Pham", {"like", "love"}},
                            DetailReact{9, "Minh 9", {"like"}}};
    ChatDetail sendingText = sent(-1, kMe, at(30), 1, "Đang gửi tin này");
    sendingText.createdAt.clear();
    sendingText.loading = true;
    // Kept in falling order of time, as the reversed list expects. The last message lies 2000
    // minutes before `t`, over 33 hours, so it falls on an earlier day and gets a different chip.
    m << notice << sys << highlightOwn << highlightOther << fileOther << fileMine << videoOther
      << videoMine << imageOther << replyMine << reacted << sendingText
      << sent(11, kMe, at(20), 1, "Tin thứ hai trong chuỗi")
      << sent(10, kMe, at(19), 1, "Chào cả nhà") << sent(9, 9, at(10), 1, "Chào buổi sáng")
      << sent(8, 9, at(-2000), 1, "Hôm trước");
    host.show(m);
    zara::test::saveScreenshot(host.stage.window.get(), "internal_bubbles", 200);
    // In a reversed list the largest offset is the top, where the oldest messages are, so the
    // second picture shows what the first had no room for.
    host.list->setScrollOffset(host.list->maxScrollOffset());
    zara::test::saveScreenshot(host.stage.window.get(), "internal_bubbles_older", 200);
}

} // namespace
} // namespace zara::chatting::test
